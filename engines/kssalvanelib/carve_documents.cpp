/*
 * Finds the end and the kind of office documents, PDF files and mail stores that start at the
 * beginning of the window. documentSignatures ties each magic to its carve function. Zip and
 * compound files are containers, so their functions also read the member or directory names to
 * choose the suffix. PDF and zip search for an end mark and test whether it closes this file, RTF
 * counts braces, PST states its size, and DBX gets a fixed bound. When no end is found, a bounded
 * hit is given in place of an exact size.
 */
#include "carve_format.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr uint64_t kDocumentMaxBytes = 2ull << 30;

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// The kind of a zip from its member names: office packages and open documents.
const char* zipSuffix(CarveWindow& w, uint64_t cdOffset, uint64_t cdSize, uint64_t entries)
{
    const uint8_t* first = w.view(0, 38);
    // Open documents store an uncompressed member named mimetype first, so its content can be read
    // directly after the name and extra field. Longer texts than the types below are not read.
    if (first && le16(first + 26) == 8 && le16(first + 8) == 0 && std::memcmp(first + 30, "mimetype", 8) == 0) {
        const uint32_t dataLength = le32(first + 18);
        const uint8_t* data = dataLength < 80 ? w.view(30 + 8 + le16(first + 28), dataLength) : nullptr;
        if (data) {
            const std::string type(reinterpret_cast<const char*>(data), dataLength);
            if (type == "application/vnd.oasis.opendocument.text") return "ODT";
            if (type == "application/vnd.oasis.opendocument.spreadsheet") return "ODS";
            if (type == "application/vnd.oasis.opendocument.presentation") return "ODP";
            if (type == "application/vnd.oasis.opendocument.graphics") return "ODG";
            if (type == "application/vnd.oasis.opendocument.formula") return "ODF";
        }
    }
    // Office packages need both the content type list and a known folder. The two may come in
    // either order, so the walk does not stop at the first one found.
    bool contentTypes = false;
    const char* office = nullptr;
    uint64_t pos = cdOffset;
    for (uint64_t i = 0; i < entries && i < 65536 && pos + 46 <= cdOffset + cdSize; ++i) {
        const uint8_t* e = w.view(pos, 46);
        if (!e || std::memcmp(e, "PK\1\2", 4) != 0)
            break;
        const uint16_t nameLength = le16(e + 28);
        const uint8_t* n = w.view(pos + 46, nameLength);
        if (!n)
            break;
        const std::string name(reinterpret_cast<const char*>(n), nameLength);
        contentTypes = contentTypes || name == "[Content_Types].xml";
        if (!office) {
            if (startsWith(name, "word/")) office = "DOCX";
            else if (startsWith(name, "xl/")) office = "XLSX";
            else if (startsWith(name, "ppt/")) office = "PPTX";
        }
        // The name, extra field and comment follow the 46 fixed bytes of an entry and all vary in
        // length.
        pos += 46 + nameLength + le16(e + 30) + le16(e + 32);
    }
    return contentTypes && office ? office : "ZIP";
}

// A zip ends with the end record whose central directory lies right before it.
bool carveZip(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 30);
    // The magic is just four bytes long, so the version, name length and compression method of the
    // first member must be plausible as well.
    if (!p || le16(p + 4) > 63 || le16(p + 26) == 0 || le16(p + 26) > 1024)
        return false;
    const uint16_t method = le16(p + 8);
    if (!(method == 0 || method == 8 || method == 9 || method == 12 || method == 14 || method == 93 || method == 95 || method == 99))
        return false;
    uint64_t pos = 30;
    for (;;) {
        const uint64_t e = w.find(pos, kDocumentMaxBytes, "PK\5\6");
        if (e == CarveWindow::npos)
            return boundedHit(w, kEstimatedMaxBytes, "ZIP", CarveEnd::Truncated, hit);
        // Moved on before the checks, so each continue below searches behind this record and does
        // not find it again.
        pos = e + 4;
        const uint8_t* r = w.view(e, 22);
        if (!r)
            continue;
        uint64_t cdSize = le32(r + 12), cdOffset = le32(r + 16), entries = le16(r + 10);
        const uint64_t end = e + 22 + le16(r + 20);
        // All ones in the offset field point to the zip64 records: the locator in the 20 bytes
        // before this record gives the position of the zip64 end record, whose 64-bit values
        // replace the short ones.
        if (cdOffset == 0xFFFFFFFFu && e >= 20) {
            const uint8_t* loc = w.view(e - 20, 20);
            if (!loc || std::memcmp(loc, "PK\6\7", 4) != 0)
                continue;
            const uint64_t z = le64(loc + 8);
            const uint8_t* z64 = w.view(z, 56);
            if (!z64 || std::memcmp(z64, "PK\6\6", 4) != 0)
                continue;
            entries = le64(z64 + 32);
            cdSize = le64(z64 + 40);
            cdOffset = le64(z64 + 48);
            if (cdOffset + cdSize != z)
                continue;
        } else if (cdOffset + cdSize != e) {
            continue;
        }
        const uint8_t* cd = w.view(cdOffset, 4);
        // An empty directory has no entry to check.
        if (entries > 0 && (!cd || std::memcmp(cd, "PK\1\2", 4) != 0))
            continue;
        return sizedHit(w, end, zipSuffix(w, cdOffset, cdSize, entries), hit);
    }
}

// %%EOF with its line end; an incremental update after it continues the file.
bool carvePdf(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 8);
    if (!p || p[5] < '1' || p[5] > '2' || p[6] != '.')
        return false;
    uint64_t pos = 8;
    for (;;) {
        const uint64_t e = w.find(pos, kDocumentMaxBytes, "%%EOF");
        if (e == CarveWindow::npos)
            return boundedHit(w, kEstimatedMaxBytes, "PDF", CarveEnd::Truncated, hit);
        uint64_t end = e + 5;
        const uint8_t* t = w.view(end, 2);
        if (t && t[0] == '\r' && t[1] == '\n')
            end += 2;
        else if (t && (t[0] == '\n' || t[0] == '\r'))
            end += 1;
        const uint8_t* next = w.view(end, 16);
        // Skipping at most 8 of the 16 bytes leaves at least 8 characters in rest, so rest[0]
        // exists. After "%%EOF", a line end and "12 0 obj" the search goes on; when fewer than 16
        // bytes can be read, the mark is taken as the last.
        if (next) {
            size_t i = 0;
            while (i < 8 && (next[i] == '\r' || next[i] == '\n' || next[i] == ' '))
                ++i;
            const std::string_view rest(reinterpret_cast<const char*>(next + i), 16 - i);
            const bool update = rest.starts_with("xref") || (rest[0] >= '1' && rest[0] <= '9' && rest.find(" obj") != std::string_view::npos);
            if (update) {
                pos = end;
                continue;
            }
        }
        return sizedHit(w, end, "PDF", hit);
    }
}

// Compound file: the file ends after the highest sector its allocation table uses.
bool carveOle(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* head = w.view(0, 512);
    if (!head)
        return false;
    // The header is copied because its fields are still needed after other sectors have been
    // viewed.
    uint8_t h[512];
    std::memcpy(h, head, sizeof h);
    if (le16(h + 28) != 0xFFFE)
        return false;
    const uint16_t shift = le16(h + 30);
    // Sectors are 512 or 4096 bytes, and the small-sector shift must be 6.
    if ((shift != 9 && shift != 12) || le16(h + 32) != 6)
        return false;
    const uint64_t sector = 1ull << shift;
    const uint32_t fatSectors = le32(h + 44);
    if (fatSectors == 0 || fatSectors > (1u << 20))
        return false;
    std::vector<uint32_t> fatList;
    // The header lists up to 109 allocation table sectors; larger files continue the list in a
    // chain of extra sectors.
    for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
        fatList.push_back(le32(h + 76 + 4 * i));
    uint32_t difat = le32(h + 68);
    for (uint32_t d = 0; d < le32(h + 72) && fatList.size() < fatSectors && difat < 0xFFFFFFFAu; ++d) {
        // Sector numbers start after the header, which fills one sector's place: sector 0 is at
        // 512 when sectors are 512 bytes.
        const uint8_t* s = w.view((uint64_t(difat) + 1) * sector, static_cast<size_t>(sector));
        if (!s)
            return truncatedHit(w, nullptr, hit);
        // The last 4 bytes of a list sector link to the next one, so a 512-byte sector holds 127
        // entries and not 128.
        for (uint64_t i = 0; i + 1 < sector / 4 && fatList.size() < fatSectors; ++i)
            fatList.push_back(le32(s + 4 * i));
        difat = le32(s + sector - 4);
    }
    std::vector<uint32_t> fat;
    int64_t highest = -1;
    for (uint32_t f : fatList) {
        // Values from here up are marks such as free or end of chain, not sector numbers, so the
        // list is damaged.
        if (f >= 0xFFFFFFFAu)
            return false;
        highest = std::max<int64_t>(highest, f);
        const uint8_t* s = w.view((uint64_t(f) + 1) * sector, static_cast<size_t>(sector));
        if (!s)
            return truncatedHit(w, nullptr, hit);
        for (uint64_t i = 0; i < sector / 4; ++i) {
            fat.push_back(le32(s + 4 * i));
            // The index of an entry is the number of the sector it describes; all ones means that
            // sector is free.
            if (fat.back() != 0xFFFFFFFFu)
                highest = std::max<int64_t>(highest, int64_t(fat.size() - 1));
        }
    }
    // The directory names the kind of document.
    const char* suffix = nullptr;
    uint32_t dir = le32(h + 48);
    // Follows the directory's chain through the table. An end mark is beyond fat.size() and stops
    // it, and the hop limit stops a chain that loops.
    for (int hops = 0; hops < 64 && dir < fat.size() && !suffix; ++hops, dir = fat[dir]) {
        const uint8_t* s = w.view((uint64_t(dir) + 1) * sector, static_cast<size_t>(sector));
        if (!s)
            break;
        for (uint64_t e = 0; e + 128 <= sector && !suffix; e += 128) {
            std::string name;
            const uint16_t bytes = le16(s + e + 64);
            // Names are UTF-16 with their length in bytes at 64; dropping the zero bytes turns the
            // plain Latin names looked for into char text.
            for (uint16_t i = 0; i + 2 <= bytes && i < 64; i += 2)
                if (s[e + i])
                    name.push_back(static_cast<char>(s[e + i]));
            if (name == "WordDocument") suffix = "DOC";
            else if (name == "Workbook" || name == "Book") suffix = "XLS";
            else if (name == "PowerPoint Document") suffix = "PPT";
            else if (name == "VisioDocument") suffix = "VSD";
            else if (startsWith(name, "__substg1.0_") || name == "__properties_version1.0") suffix = "MSG";
        }
    }
    // The header and sectors 0 to highest make highest + 2 sectors: 40 as the highest with
    // 512-byte sectors gives 21504 bytes. A null suffix marks a compound file of another kind.
    return sizedHit(w, (uint64_t(highest) + 2) * sector, suffix, hit);
}

// Groups balanced from the first brace to its match.
bool carveRtf(CarveWindow& w, CarveHit* hit)
{
    int64_t depth = 0;
    for (uint64_t pos = 0; pos < kEstimatedMaxBytes * 8;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(CarveWindow::kMaxView, w.limit() - pos));
        const uint8_t* p = n ? w.view(pos, n) : nullptr;
        if (!p)
            break;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t c = p[i];
            if (c == '\\') {
                // An escaped character is skipped, so \{ and \} do not change the depth.
                ++i;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                // In {\rtf1{a}} the depth goes 1, 2, 1, 0, and the last brace ends the file
                // together with the blanks that follow it.
                if (--depth == 0) {
                    return sizedHit(w, endAfterBlanks(w, pos + i + 1, 1, false), "RTF", hit);
                }
            } else if (c == 0 || (c < 0x20 && c != '\r' && c != '\n' && c != '\t')) {
                // RTF is plain text, so a control character means that other data has begun; with
                // no more than 64 bytes before it, the candidate is refused.
                return pos + i > 64 && boundedHit(w, pos + i, "RTF", CarveEnd::Truncated, hit);
            }
        }
        pos += n;
    }
    return boundedHit(w, kEstimatedMaxBytes, "RTF", CarveEnd::Truncated, hit);
}

// Personal folders: the header gives the file's end.
bool carvePst(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* h = w.view(0, 0xC0);
    if (!h || h[8] != 'S' || h[9] != 'M')
        return false;
    const uint16_t version = le16(h + 10);
    // The version decides the width and place of the size field. Unknown versions get 0, which the
    // minimum below rejects.
    const uint64_t size = version >= 23 ? le64(h + 0xB8) : (version == 14 || version == 15) ? le32(h + 0xA8) : 0;
    if (size < 0x200 || size > (64ull << 30))
        return false;
    return sizedHit(w, size, "PST", hit);
}

bool carveDbx(CarveWindow& w, CarveHit* hit)
{
    return boundedHit(w, 4 * kEstimatedMaxBytes, "DBX", CarveEnd::Estimated, hit);
}

} // namespace

// The suffix lists of the zip and compound entries must cover what zipSuffix and carveOle can
// return.
std::vector<CarveSignature> documentSignatures()
{
    using namespace std::string_view_literals;
    return {
        {0, "PK\3\4"sv, {}, "ZIP DOCX XLSX PPTX ODT ODS ODP ODG ODF", carveZip, {}},
        {0, "%PDF-"sv, {}, "PDF", carvePdf, {}},
        {0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv, {}, "DOC XLS PPT VSD MSG", carveOle, {}},
        {0, "{\\rtf"sv, {}, "RTF", carveRtf, {}},
        {0, "!BDN"sv, {}, "PST", carvePst, {}},
        {0, "\xCF\xAD\x12\xFE\xC5\xFD\x74\x6F"sv, {}, "DBX", carveDbx, {}},
    };
}
