/*
 * Finds the end of pictures and camera raw files that start at the beginning of the window.
 * imageSignatures links each magic to a carve function. JPEG, PNG and GIF are walked piece by
 * piece to their end marker; BMP, PSD and RAF compute the size from header fields. TIFF has no end
 * mark, so TiffWalk follows its directories and remembers the farthest byte they refer to, and
 * tiffSuffix then names the camera format. Formats without such a walk share carveBounded. Walks
 * that break off after real picture data give a Truncated hit.
 */
#include "carve_format.h"

#include <zlib.h>

#include <cstring>
#include <set>

namespace {

constexpr uint64_t kImageMaxBytes = 1ull << 30;

// The three values left out lie in the same range but are not frame headers: C4 holds Huffman
// tables, C8 is reserved and CC sets arithmetic coding.
bool isJpegSof(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Segments by their lengths, entropy-coded data up to the next marker, until EOI.
bool carveJpeg(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 4);
    // The byte after the third FF must be a marker that can follow the start of an image, since
    // three magic bytes alone match too much.
    if (!p || !(p[3] >= 0xE0 || p[3] == 0xDB || p[3] == 0xFE || p[3] == 0xC4 || isJpegSof(p[3])))
        return false;
    hit->suffix = "JPG";
    uint64_t pos = 2;
    bool sof = false, sos = false;
    const uint64_t end = boundedSize(w, kImageMaxBytes);
    while (pos < end) {
        p = w.view(pos, 4);
        if (!p || p[0] != 0xFF)
            break;
        const uint8_t marker = p[1];
        if (marker == 0xD9) {
            hit->size = pos + 2;
            // An end marker without any scan data before it gives a Truncated hit, and without a
            // frame header there is no hit at all.
            hit->end = sos ? CarveEnd::Complete : CarveEnd::Truncated;
            return sof;
        }
        // Markers may be preceded by fill bytes of FF. Stepping one byte lets the next FF be read
        // as the start of the marker.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // Restart markers and 01 stand alone with no length field.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        if (marker == 0x00 || marker == 0xD8)
            break;
        const uint16_t length = be16(p + 2);
        if (length < 2)
            break;
        sof = sof || isJpegSof(marker);
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18. A
        // thumbnail inside an application segment is skipped this way, so its end marker does not
        // end the file.
        pos += 2 + length;
        if (marker != 0xDA)
            continue;
        sos = true;
        // Entropy-coded data: FF is followed by 00 (stuffing), a restart marker or a real marker.
        for (;;) {
            const uint64_t ff = w.findByte(pos, end, 0xFF);
            const uint8_t* q = ff == CarveWindow::npos ? nullptr : w.view(ff, 2);
            if (!q)
                return sof && boundedHit(w, end, "JPG", CarveEnd::Truncated, hit);
            // For FF FF the search resumes at the second FF, which may begin the real marker.
            if (q[1] == 0x00 || (q[1] >= 0xD0 && q[1] <= 0xD7) || q[1] == 0xFF) {
                pos = ff + 1;
                continue;
            }
            // The outer loop takes over at this marker, so a progressive file's further tables and
            // scans are walked in the same way.
            pos = ff;
            break;
        }
    }
    // Reached when the segments break off. Both a frame header and a scan are needed before the
    // bytes up to pos count as a picture.
    if (!sof || !sos)
        return false;
    hit->size = pos < w.limit() ? pos : w.limit();
    hit->end = CarveEnd::Truncated;
    return true;
}

bool isChunkType(const uint8_t* t)
{
    for (int i = 0; i < 4; ++i)
        if (!((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z')))
            return false;
    return true;
}

// Chunks with their CRCs, until IEND.
bool carvePng(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(8, 8);
    // The first chunk must be a header chunk with exactly 13 bytes of data.
    if (!p || be32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0)
        return false;
    hit->suffix = "PNG";
    uint64_t pos = 8;
    bool crcOk = true;
    while (pos < kImageMaxBytes) {
        p = w.view(pos, 8);
        if (!p || !isChunkType(p + 4))
            break;
        const uint32_t length = be32(p);
        if (length > 0x7fffffffu)
            break;
        const bool last = std::memcmp(p + 4, "IEND", 4) == 0;
        // The CRC covers the chunk's type and data but not its length. It is seeded with the type,
        // then fed the data in pieces no larger than a view.
        uLong crc = crc32(0L, p + 4, 4);
        uint64_t at = pos + 8;
        uint64_t left = length;
        bool readable = true;
        while (left > 0) {
            const size_t n = left > CarveWindow::kMaxView ? CarveWindow::kMaxView : static_cast<size_t>(left);
            const uint8_t* d = w.view(at, n);
            if (!d) {
                readable = false;
                break;
            }
            crc = crc32(crc, d, static_cast<uInt>(n));
            at += n;
            left -= n;
        }
        const uint8_t* c = readable ? w.view(at, 4) : nullptr;
        if (!c)
            break;
        // A wrong CRC does not stop the walk, since the lengths may still lead to IEND; it just
        // lowers the rating.
        crcOk = crcOk && be32(c) == crc;
        // Moved on after a whole chunk has been read, so a break leaves pos at the end of the last
        // complete chunk.
        pos = at + 4;
        if (last) {
            hit->size = pos;
            hit->end = crcOk ? CarveEnd::Complete : CarveEnd::Truncated;
            return true;
        }
    }
    hit->size = pos < w.limit() ? pos : w.limit();
    hit->end = CarveEnd::Truncated;
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25; a file with nothing
    // beyond these is refused.
    return pos > 8 + 25;
}

// Header, colour tables, extension and image blocks with their sub-blocks, until the trailer.
bool carveGif(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 13);
    if (!p || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0) || le16(p + 6) == 0 || le16(p + 8) == 0)
        return false;
    hit->suffix = "GIF";
    // A set top bit announces a colour table of 3 bytes per colour. The low three bits n give
    // 2^(n+1) colours: n = 7 makes 768 bytes.
    uint64_t pos = 13 + ((p[10] & 0x80) ? 3u << ((p[10] & 7) + 1) : 0);
    bool image = false;
    // Moves pos over blocks that begin with their length, up to and including the empty one that
    // ends the list; false when the range ends first.
    auto skipSubBlocks = [&]() {
        for (;;) {
            const uint8_t* b = w.view(pos, 1);
            if (!b)
                return false;
            ++pos;
            if (b[0] == 0)
                return true;
            pos += b[0];
        }
    };
    while (pos < kImageMaxBytes) {
        p = w.view(pos, 1);
        if (!p)
            break;
        if (p[0] == 0x3B) {
            hit->size = pos + 1;
            hit->end = CarveEnd::Complete;
            return image;
        }
        if (p[0] == 0x21) {
            // Steps over the introducer and the label; the extension's contents are ordinary
            // sub-blocks.
            pos += 2;
        } else if (p[0] == 0x2C) {
            const uint8_t* d = w.view(pos, 10);
            if (!d)
                break;
            // The descriptor's 10 bytes, an optional local colour table and the one byte of LZW
            // code size come before the image's sub-blocks.
            pos += 10 + ((d[9] & 0x80) ? 3u << ((d[9] & 7) + 1) : 0) + 1;
            image = true;
        } else {
            break;
        }
        if (!skipSubBlocks())
            break;
    }
    if (!image)
        return false;
    hit->size = pos < w.limit() ? pos : w.limit();
    hit->end = CarveEnd::Truncated;
    return true;
}

// The file header gives the size; the info header must agree with it.
bool carveBmp(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 54);
    if (!p)
        return false;
    const uint32_t size = le32(p + 2), dataOffset = le32(p + 10), dibSize = le32(p + 14);
    // With a magic of just two letters, the reserved zero and the known info header sizes do most
    // of the work of refusing chance matches.
    if (le32(p + 6) != 0 || !(dibSize == 12 || dibSize == 40 || dibSize == 52 || dibSize == 56 || dibSize == 64 || dibSize == 108 || dibSize == 124))
        return false;
    if (dataOffset < 14 + dibSize || dataOffset >= size || size > kImageMaxBytes)
        return false;
    // The 12-byte info header has a shorter layout, so these offsets do not apply to it.
    if (dibSize >= 40) {
        const int32_t width = static_cast<int32_t>(le32(p + 18));
        const int32_t height = static_cast<int32_t>(le32(p + 22));
        const uint16_t bpp = le16(p + 28);
        const uint32_t compression = le32(p + 30);
        if (width <= 0 || height == 0 || le16(p + 26) != 1 || compression > 6)
            return false;
        if (!(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32))
            return false;
        if (compression == 0 || compression == 3) {
            // A negative height means rows stored from the top down. It is negated in 64 bits
            // because the smallest 32-bit value has no positive counterpart.
            const uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t(height) : height);
            // Rows are padded to 4 bytes: 101 pixels of 24 bits are 303 bytes, stored as 304. The
            // size in the header must leave room for all of them.
            const uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
            if (dataOffset + stride * rows > size)
                return false;
        }
    }
    return sizedHit(w, size, "BMP", hit);
}

// TIFF and the camera raw files built on it: the file ends with the last byte an IFD,
// a tag value or an image strip refers to.
struct TiffWalk {
    TiffWalk(CarveWindow& window, bool littleEndian) : w(window), little(littleEndian) {}

    CarveWindow& w;
    bool little;
    // The 8-byte header is covered from the start; cover can only raise this value.
    uint64_t end = 8;
    // Set when a reference cannot be read or makes no sense. The loops stop on it, but end keeps
    // what was covered before.
    bool broken = false;
    bool dng = false;
    std::string make;
    // Offsets of the directories already visited, shared by the whole recursion, so directories
    // that point to each other cannot loop.
    std::set<uint32_t> seen;

    uint16_t u16(const uint8_t* p) const { return little ? le16(p) : be16(p); }
    uint32_t u32(const uint8_t* p) const { return little ? le32(p) : be32(p); }

    void cover(uint64_t to)
    {
        // An end beyond the size limit marks the walk as broken and leaves the last believable end
        // in place.
        if (to > kImageMaxBytes)
            broken = true;
        else if (to > end)
            end = to;
    }

    // Reads one element of a tag's value, 16 bits for type 3 and 32 bits otherwise. On failure it
    // returns 0 and sets broken, which callers must look at to tell it from a stored 0.
    uint32_t value(uint16_t type, uint64_t at)
    {
        const uint8_t* p = w.view(at, 4);
        if (!p) {
            broken = true;
            return 0;
        }
        return type == 3 ? u16(p) : u32(p);
    }

    // The largest offset + count of a pair of offset and byte-count arrays.
    void coverArrays(uint16_t offType, uint32_t count, uint64_t offAt, uint16_t lenType, uint64_t lenAt)
    {
        const unsigned os = offType == 3 ? 2 : 4, ls = lenType == 3 ? 2 : 4;
        // A strip at 5000 with 1200 bytes covers up to 6200. Offsets and lengths may differ in
        // width, so each array has its own step.
        for (uint32_t i = 0; i < count && !broken; ++i)
            cover(uint64_t(value(offType, offAt + i * os)) + value(lenType, lenAt + i * ls));
    }

    // Walks a chain of directories and, one level deeper, the child directories that their tags
    // name. Positions are collected first and resolved after the entries, because an offset tag
    // and its length tag are separate entries.
    void ifd(uint32_t offset, int depth)
    {
        while (offset != 0 && !broken && depth < 8) {
            if (offset < 8 || !seen.insert(offset).second || seen.size() > 256) {
                // An offset inside the header is damage, whereas a repeated directory or too many
                // of them just ends the walk without marking it broken.
                broken = offset < 8;
                return;
            }
            const uint8_t* p = w.view(offset, 2);
            if (!p) {
                broken = true;
                return;
            }
            const uint16_t n = u16(p);
            if (n == 0 || n > 1000) {
                broken = true;
                return;
            }
            // Two bytes of count, 12 for each entry and a 4-byte link: 10 entries take 126 bytes.
            cover(uint64_t(offset) + 2 + 12u * n + 4);
            struct Ref { uint16_t type; uint32_t count; uint64_t at; };
            Ref strips{}, stripBytes{}, tiles{}, tileBytes{}, jpeg{}, jpegBytes{};
            std::vector<uint32_t> children;
            for (uint16_t i = 0; i < n && !broken; ++i) {
                const uint64_t at = uint64_t(offset) + 2 + 12u * i;
                const uint8_t* e = w.view(at, 12);
                if (!e) {
                    broken = true;
                    return;
                }
                const uint16_t tag = u16(e), type = u16(e + 2);
                const uint32_t count = u32(e + 4);
                static const uint8_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
                if (type == 0 || type >= sizeof sizes || sizes[type] == 0) {
                    broken = true;
                    return;
                }
                // Values of up to 4 bytes sit in the entry itself, at its offset 8; larger ones
                // are stored elsewhere and the entry gives their position. One 16-bit value is
                // inline, three of them (6 bytes) are not.
                const uint64_t bytes = uint64_t(count) * sizes[type];
                const uint64_t valueAt = bytes > 4 ? u32(e + 8) : at + 8;
                if (bytes > 4)
                    cover(valueAt + bytes);
                const Ref ref{type, count, valueAt};
                switch (tag) {
                case 273: strips = ref; break;
                case 279: stripBytes = ref; break;
                case 324: tiles = ref; break;
                case 325: tileBytes = ref; break;
                case 513: jpeg = ref; break;
                case 514: jpegBytes = ref; break;
                case 50706: dng = true; break;
                case 271:
                    // The first maker text wins, so one in a later directory does not replace it.
                    if (make.empty() && type == 2 && count < 64) {
                        const uint8_t* s = w.view(valueAt, count);
                        if (s)
                            make.assign(reinterpret_cast<const char*>(s), strnlen(reinterpret_cast<const char*>(s), count));
                    }
                    break;
                case 330: case 34665: case 34853:
                    for (uint32_t k = 0; k < count && k < 16; ++k)
                        children.push_back(value(type == 3 ? 3 : 4, valueAt + k * (type == 3 ? 2 : 4)));
                    break;
                default: break;
                }
            }
            // Offsets and lengths belong together by index, so arrays with different counts are
            // not followed.
            if (strips.count && strips.count == stripBytes.count)
                coverArrays(strips.type, strips.count, strips.at, stripBytes.type, stripBytes.at);
            if (tiles.count && tiles.count == tileBytes.count)
                coverArrays(tiles.type, tiles.count, tiles.at, tileBytes.type, tileBytes.at);
            if (jpeg.count == 1 && jpegBytes.count == 1)
                cover(uint64_t(value(jpeg.type, jpeg.at)) + value(jpegBytes.type, jpegBytes.at));
            for (uint32_t child : children)
                ifd(child, depth + 1);
            const uint8_t* next = w.view(uint64_t(offset) + 2 + 12u * n, 4);
            if (!next) {
                broken = true;
                return;
            }
            offset = u32(next);
        }
    }
};

// Picks the suffix from the strongest evidence down: marks in the file header, then the DNG tag,
// then the maker's name. The DNG test must come before the makers, since a DNG file may name a
// camera maker too.
const char* tiffSuffix(const TiffWalk& t, const uint8_t* head)
{
    if (head[2] == 'R' && head[3] == 'O')
        return "ORF";
    if (head[8] == 'C' && head[9] == 'R')
        return "CR2";
    if (t.dng)
        return "DNG";
    // Compares just the beginning and ignores case, so "NIKON CORPORATION" counts as NIKON.
    auto has = [&](const char* word) { return strncasecmp(t.make.c_str(), word, std::strlen(word)) == 0; };
    if (has("NIKON"))
        return "NEF";
    if (has("SONY"))
        return "ARW";
    if (has("EASTMAN KODAK") || has("KODAK"))
        return "DCR";
    if (has("SEIKO EPSON") || has("EPSON"))
        return "ERF";
    if (has("Panasonic") || has("LEICA"))
        return "RAW";
    return "TIF";
}

bool carveTiff(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* head = w.view(0, 16);
    if (!head)
        return false;
    const bool little = head[0] == 'I';
    TiffWalk t(w, little);
    const uint32_t first = t.u32(head + 4);
    if (first < 8 || first > kImageMaxBytes)
        return false;
    // The header is copied before the walk takes other views, because tiffSuffix still needs its
    // bytes afterwards.
    std::string headCopy(reinterpret_cast<const char*>(head), 16);
    t.ifd(first, 0);
    // A walk that broke within the first 20 bytes found no usable directory; one that broke later
    // is kept as a Truncated hit.
    if (t.seen.empty() || (t.broken && t.end <= 8 + 12))
        return false;
    hit->suffix = tiffSuffix(t, reinterpret_cast<const uint8_t*>(headCopy.data()));
    // Directories can refer to data beyond the scanned range, as cover does not check the limit.
    if (t.end > w.limit()) {
        hit->size = w.limit();
        hit->end = CarveEnd::Truncated;
        return true;
    }
    hit->size = t.end;
    hit->end = t.broken ? CarveEnd::Truncated : CarveEnd::Complete;
    return true;
}

// Header, colour-mode data, resources, layers, then the merged image (raw or RLE).
bool carvePsd(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 26);
    if (!p)
        return false;
    const uint16_t version = be16(p + 4), channels = be16(p + 12), depth = be16(p + 22);
    const uint32_t height = be32(p + 14), width = be32(p + 18);
    if ((version != 1 && version != 2) || channels == 0 || channels > 56 || height == 0 || width == 0
        || !(depth == 1 || depth == 8 || depth == 16 || depth == 32) || be16(p + 24) > 9)
        return false;
    hit->suffix = "PSD";
    uint64_t pos = 26;
    for (int section = 0; section < 3; ++section) {
        // In version 2 the third section, the layers, has an 8-byte length; the other lengths stay
        // at 4 bytes.
        const bool wide = section == 2 && version == 2;
        const uint8_t* s = w.view(pos, wide ? 8 : 4);
        if (!s)
            return truncatedHit(w, "PSD", hit);
        pos += (wide ? 8 + be64(s) : 4 + be32(s));
    }
    const uint8_t* c = w.view(pos, 2);
    if (!c)
        return truncatedHit(w, "PSD", hit);
    const uint16_t compression = be16(c);
    pos += 2;
    // Each channel is stored as its own plane, so the row count is channels times height. Three
    // channels of 100 rows, 50 pixels wide at 8 bits, take 300 * 50 = 15000 bytes when
    // uncompressed.
    const uint64_t rows = uint64_t(channels) * height;
    if (compression == 0) {
        pos += rows * ((uint64_t(width) * depth + 7) / 8);
    } else if (compression == 1) {
        const unsigned countSize = version == 2 ? 4 : 2;
        uint64_t data = 0;
        // RLE data starts with a table of the packed length of each row; the image ends after the
        // table plus the sum of those lengths.
        for (uint64_t r = 0; r < rows; ++r) {
            const uint8_t* n = w.view(pos + r * countSize, countSize);
            if (!n)
                return truncatedHit(w, "PSD", hit);
            data += countSize == 4 ? be32(n) : be16(n);
        }
        pos += rows * countSize + data;
    } else {
        // Other compression methods give no length here, so the size can just be bounded.
        return boundedHit(w, kEstimatedMaxBytes, "PSD", CarveEnd::Estimated, hit);
    }
    return sizedHit(w, pos, "PSD", hit);
}

// Fuji raw: the header names the offsets and lengths of its three parts.
bool carveRaf(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 108);
    if (!p)
        return false;
    uint64_t end = 0;
    for (int i = 0; i < 3; ++i) {
        // Offset and length pairs stand at 84, 92 and 100. They are held in 64 bits, so their sum
        // cannot wrap, and the largest end counts because the parts may come in any order.
        const uint64_t off = be32(p + 84 + 8 * i), len = be32(p + 88 + 8 * i);
        if (off + len > end)
            end = off + len;
    }
    // A file that ends inside its own header has no usable parts.
    if (end < 108)
        return false;
    return sizedHit(w, end, "RAF", hit);
}

// Formats recognised by their header whose end the scan can only bound.
template <const char* Suffix>
bool carveBounded(CarveWindow& w, CarveHit* hit)
{
    return boundedHit(w, 4 * kEstimatedMaxBytes, Suffix, CarveEnd::Estimated, hit);
}

// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kCrw[] = "CRW", kMrw[] = "MRW", kX3f[] = "X3F", kXcf[] = "XCF", kWmf[] = "WMF", kDwg[] = "DWG";

} // namespace

// The sv suffix keeps zero bytes inside or at either end of a magic, as in the TIFF and MRW
// entries; a plain C string would be cut at the first one. Both TIFF byte orders lead to
// carveTiff, which reads the order from the first letter.
std::vector<CarveSignature> imageSignatures()
{
    using namespace std::string_view_literals;
    return {
        {0, "\xFF\xD8\xFF"sv, {}, "JPG", carveJpeg, {}},
        {0, "\x89PNG\r\n\x1A\n"sv, {}, "PNG", carvePng, {}},
        {0, "GIF8"sv, {}, "GIF", carveGif, {}},
        {0, "BM"sv, {}, "BMP", carveBmp, {}},
        {0, "II*\0"sv, {}, "TIF CR2 DNG NEF ARW DCR ERF RAW", carveTiff, {}},
        {0, "MM\0*"sv, {}, "TIF DNG NEF ARW DCR ERF RAW", carveTiff, {}},
        {0, "IIRO"sv, {}, "ORF", carveTiff, {}},
        {0, "IIRS"sv, {}, "ORF", carveTiff, {}},
        {0, "8BPS"sv, {}, "PSD", carvePsd, {}},
        {0, "FUJIFILMCCD-RAW "sv, {}, "RAF", carveRaf, {}},
        {0, "II\x1A\0\0\0HEAPCCDR"sv, {}, "CRW", carveBounded<kCrw>, {}},
        {0, "\0MRM"sv, {}, "MRW", carveBounded<kMrw>, {}},
        {0, "FOVb"sv, {}, "X3F", carveBounded<kX3f>, {}},
        {0, "gimp xcf "sv, {}, "XCF", carveBounded<kXcf>, {}},
        {0, "\xD7\xCD\xC6\x9A"sv, {}, "WMF", carveBounded<kWmf>, {}},
        {0, "AC10"sv, {}, "DWG", carveBounded<kDwg>, {}},
    };
}
