/*
 * Finds where an archive that starts at the beginning of the window ends. archiveSignatures pairs
 * each magic with a carve function, which reads the candidate through the window and fills in the
 * hit. 7z and StuffIt 1.5 take their length from a header, RAR is walked block by block, gzip is
 * inflated, bzip2 is searched bit by bit, and the later StuffIt forms get a fixed bound. A false
 * return rejects the candidate, while a structure that breaks off after a convincing start can
 * still give a hit rated Truncated.
 */
#include "carve_format.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr uint64_t kArchiveMaxBytes = 4ull << 30;

// 7z: the start header names where the header database ends the archive.
bool carve7z(CarveWindow& w, CarveHit* hit)
{
    // The CRC at 8 covers the 20 bytes from 12, which hold the offset, size and CRC of the header
    // database.
    const uint8_t* p = w.view(0, 32);
    if (!p || p[6] != 0 || crc32(0L, p + 12, 20) != le32(p + 8))
        return false;
    const uint64_t offset = le64(p + 12), size = le64(p + 20);
    // Both values are limited before they are added, so the sum cannot wrap. The offset counts
    // from the end of the 32-byte header: offset 1000 and size 200 give a file of 1232 bytes.
    if (offset > kArchiveMaxBytes || size > kArchiveMaxBytes)
        return false;
    return sizedHit(w, 32 + offset + size, "7Z", hit);
}

// RAR 1.5-4: blocks with their header and data sizes, until the end-of-archive block.
bool carveRar4(CarveWindow& w, CarveHit* hit)
{
    // The walk starts right after the 7-byte signature.
    uint64_t pos = 7;
    bool archiveHeader = false;
    while (pos < kArchiveMaxBytes) {
        const uint8_t* b = w.view(pos, 11);
        // A block without a data size may be just 7 bytes long and stand at the very end of the
        // range, where 11 bytes can no longer be read.
        if (!b && !(b = w.view(pos, 7)))
            break;
        const uint8_t type = b[2];
        const uint16_t flags = le16(b + 3), headSize = le16(b + 5);
        // A header size below 7 cannot hold the fields just read, and a size of 0 would keep the
        // walk on the same block.
        if (type < 0x72 || type > 0x7B || headSize < 7)
            break;
        archiveHeader = archiveHeader || type == 0x73;
        if (type == 0x7B)
            return archiveHeader && sizedHit(w, pos + headSize, "RAR", hit);
        uint64_t add = 0;
        // File blocks (0x74) carry a data size in any case, other blocks when flag 0x8000 is set.
        // A 45-byte header with 1000 bytes of data moves the walk on by 1045.
        if ((flags & 0x8000) || type == 0x74) {
            const uint8_t* sized = w.view(pos, 11);
            if (!sized)
                break;
            add = le32(sized + 7);
        }
        pos += headSize + add;
    }
    if (!archiveHeader)
        return false;
    // Two kinds of break: a block that claims more than the range holds is bounded by the limit,
    // while damage inside the range ends the file after the last block that made sense.
    if (pos > w.limit())
        return truncatedHit(w, "RAR", hit);
    hit->suffix = "RAR";
    hit->size = pos;
    hit->end = CarveEnd::Truncated;
    return true;
}

// Reads a number stored in groups of 7 bits, lowest first, where a set top bit means that another
// byte follows: AC 02 is 44 + (2 << 7) = 300. A length of 0 reports that no end was found within
// max or 10 bytes; callers must test the length, since 0 is also a valid value.
uint64_t vint(const uint8_t* p, size_t max, size_t* length)
{
    uint64_t v = 0;
    for (size_t i = 0; i < max && i < 10; ++i) {
        v |= uint64_t(p[i] & 0x7F) << (7 * i);
        if (!(p[i] & 0x80)) {
            *length = i + 1;
            return v;
        }
    }
    *length = 0;
    return 0;
}

// RAR 5: headers with variable-length sizes, until the end-of-archive header.
bool carveRar5(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 8, headers = 0;
    while (pos < kArchiveMaxBytes) {
        const uint8_t* h = w.view(pos, 32);
        if (!h)
            break;
        size_t n1 = 0, n2 = 0, n3 = 0;
        const uint64_t headerSize = vint(h + 4, 28, &n1);
        if (n1 == 0 || headerSize == 0 || headerSize > (2u << 20))
            break;
        const uint32_t crc = le32(h);
        // The CRC covers the size field and the header, but not the CRC's own 4 bytes.
        const uint8_t* checked = w.view(pos + 4, static_cast<size_t>(n1 + headerSize));
        if (!checked || crc32(0L, checked, static_cast<uInt>(n1 + headerSize)) != crc)
            break;
        const uint8_t* body = checked + n1;
        const uint64_t type = vint(body, headerSize, &n2);
        const uint64_t flags = n2 ? vint(body + n2, headerSize - n2, &n3) : 0;
        if (n2 == 0 || n3 == 0 || type == 0 || type > 5)
            break;
        size_t at = n2 + n3, n = 0;
        // Flag 1 means that the size of an extra area comes first. The area itself is already part
        // of headerSize, so its size is read just to step over the field and reach the data size.
        if (flags & 1) {
            vint(body + at, headerSize - at, &n);
            at += n;
        }
        uint64_t data = 0;
        if (flags & 2)
            data = vint(body + at, headerSize - at, &n);
        ++headers;
        // A header with a 1-byte size field, headerSize 13 and no data takes 4 + 1 + 13 = 18
        // bytes.
        pos += 4 + n1 + headerSize + data;
        if (type == 5)
            return sizedHit(w, pos, "RAR", hit);
    }
    if (headers == 0)
        return false;
    if (pos > w.limit())
        return truncatedHit(w, "RAR", hit);
    hit->suffix = "RAR";
    hit->size = pos;
    hit->end = CarveEnd::Truncated;
    return true;
}

// gzip: members whose deflate data is inflated to find its end and check its CRC.
bool carveGzip(CarveWindow& w, CarveHit* hit)
{
    uint64_t pos = 0;
    bool any = false;
    for (;;) {
        const uint8_t* h = w.view(pos, 10);
        // Bytes after a complete member that are not another gzip header end the file at pos; on
        // the first round they reject the candidate.
        if (!h || h[0] != 0x1F || h[1] != 0x8B || h[2] != 8 || (h[3] & 0xE0))
            break;
        const uint8_t flags = h[3];
        uint64_t at = pos + 10;
        if (flags & 4) {
            const uint8_t* x = w.view(at, 2);
            if (!x)
                break;
            at += 2 + le16(x);
        }
        // The name and then the comment, each ended by a zero byte; the order is fixed by the
        // format.
        for (uint8_t bit : {uint8_t(8), uint8_t(16)}) {
            if (flags & bit) {
                const uint64_t z = w.findByte(at, at + 4096, 0);
                if (z == CarveWindow::npos)
                    return any && truncatedHit(w, "GZ", hit);
                at = z + 1;
            }
        }
        if (flags & 2)
            at += 2;
        z_stream s{};
        // Negative window bits select raw deflate, because the gzip header was parsed above and
        // the trailer is checked below.
        if (inflateInit2(&s, -15) != Z_OK)
            return false;
        std::vector<uint8_t> out(1 << 16);
        uLong crc = crc32(0L, nullptr, 0);
        int rc = Z_OK;
        while (rc == Z_OK && at < kArchiveMaxBytes) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(CarveWindow::kMaxView, w.limit() > at ? w.limit() - at : 0));
            const uint8_t* in = n ? w.view(at, n) : nullptr;
            if (!in)
                break;
            s.next_in = const_cast<Bytef*>(in);
            s.avail_in = static_cast<uInt>(n);
            while (s.avail_in > 0 && rc == Z_OK) {
                s.next_out = out.data();
                s.avail_out = static_cast<uInt>(out.size());
                rc = inflate(&s, Z_NO_FLUSH);
                crc = crc32(crc, out.data(), static_cast<uInt>(out.size() - s.avail_out));
            }
            // Input that inflate left unread is not counted, so after the stream's end this offset
            // stands on the 8-byte trailer.
            at += n - s.avail_in;
        }
        const uLong total = s.total_out;
        // Released before the results are judged, so that none of the returns below leaks the
        // inflate state.
        inflateEnd(&s);
        if (rc != Z_STREAM_END) {
            // A later member with bad data is not taken as part of the file, which then ends after
            // the last good member. For a first member, Z_OK means the input ran out, whereas an
            // inflate error rejects it.
            if (any)
                break;
            return rc == Z_OK && truncatedHit(w, "GZ", hit);
        }
        const uint8_t* t = w.view(at, 8);
        if (!t)
            return truncatedHit(w, "GZ", hit);
        // The trailer holds the length modulo 2^32, hence the mask on the total.
        if (le32(t) != crc || le32(t + 4) != (total & 0xFFFFFFFFu)) {
            hit->suffix = "GZ";
            hit->size = at + 8;
            hit->end = CarveEnd::Truncated;
            return true;
        }
        pos = at + 8;
        any = true;
    }
    return any && sizedHit(w, pos, "GZ", hit);
}

// bzip2: the end-of-stream mark stands at any bit position; a 32-bit CRC and padding follow.
bool carveBzip2(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 10);
    if (!p || p[3] < '1' || p[3] > '9' || std::memcmp(p + 4, "\x31\x41\x59\x26\x53\x59", 6) != 0)
        return false;
    constexpr uint64_t mark = 0x177245385090ull, mask = (1ull << 48) - 1;
    // The last 48 bits seen, kept across views, so a mark that straddles two of them is still
    // found.
    uint64_t bits = 0;
    for (uint64_t pos = 4; pos < 64 * kEstimatedMaxBytes;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(CarveWindow::kMaxView, w.limit() > pos ? w.limit() - pos : 0));
        const uint8_t* d = n ? w.view(pos, n) : nullptr;
        if (!d)
            break;
        for (size_t i = 0; i < n; ++i) {
            for (int b = 7; b >= 0; --b) {
                bits = ((bits << 1) | ((d[i] >> b) & 1)) & mask;
                if (bits == mark) {
                    // Bits up to and including the mark, plus 32 for the CRC, rounded up to bytes.
                    // A mark that ends at b = 5 of byte 100 gives 800 + 3 + 32 = 835 bits, so 105
                    // bytes.
                    const uint64_t endBit = (pos + i) * 8 + (8 - b) + 32;
                    return sizedHit(w, (endBit + 7) / 8, "BZ2", hit);
                }
            }
        }
        pos += n;
    }
    return boundedHit(w, kEstimatedMaxBytes, "BZ2", CarveEnd::Truncated, hit);
}

// StuffIt 1.5 gives the archive's length in its header; later versions are bounded.
bool carveStuffit(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 22);
    if (!p || std::memcmp(p + 10, "rLau", 4) != 0)
        return false;
    return sizedHit(w, be32(p + 6), "SIT", hit);
}

bool carveStuffit5(CarveWindow& w, CarveHit* hit)
{
    return boundedHit(w, 4 * kEstimatedMaxBytes, "SIT", CarveEnd::Estimated, hit);
}

bool carveStuffitX(CarveWindow& w, CarveHit* hit)
{
    return boundedHit(w, 4 * kEstimatedMaxBytes, "SITX", CarveEnd::Estimated, hit);
}

} // namespace

// The sv literals keep their full length, so the zero bytes in the RAR magics are compared too.
// The two RAR magics differ in their seventh byte, which sends a candidate to one walker or the
// other.
std::vector<CarveSignature> archiveSignatures()
{
    using namespace std::string_view_literals;
    return {
        {0, "7z\xBC\xAF\x27\x1C"sv, {}, "7Z", carve7z, {}},
        {0, "Rar!\x1A\x07\x00"sv, {}, "RAR", carveRar4, {}},
        {0, "Rar!\x1A\x07\x01\x00"sv, {}, "RAR", carveRar5, {}},
        {0, "\x1F\x8B\x08"sv, {}, "GZ", carveGzip, {}},
        {0, "BZh"sv, {}, "BZ2", carveBzip2, {}},
        {0, "SIT!"sv, {}, "SIT", carveStuffit, {}},
        {0, "StuffIt (c)1997"sv, {}, "SIT", carveStuffit5, {}},
        {0, "StuffIt!"sv, {}, "SITX", carveStuffitX, {}},
    };
}
