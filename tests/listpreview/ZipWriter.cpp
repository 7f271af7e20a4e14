/*
 * Builds a ZIP archive in memory, with its numbers in little-endian order. Each member adds a
 * local header, name and data to the body and a matching entry to the directory; the two are then
 * joined and closed by the end record. Sizes and offsets have 32 bits and counts 16, so archives
 * must stay within those limits.
 */
#include "ZipWriter.h"

#include <zlib.h>

namespace {

// Low byte first: 0x1234 becomes 34 12.
void put16(QByteArray &b, uint16_t v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

void put32(QByteArray &b, uint32_t v)
{
    put16(b, uint16_t(v & 0xFFFF));
    put16(b, uint16_t(v >> 16));
}

QByteArray deflateRaw(const QByteArray &data)
{
    z_stream s{};
    // Negative window bits give raw deflate data without the zlib header, as ZIP requires.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&s, uLong(data.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    // One call is enough, because the buffer has the size from deflateBound.
    deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}
}

QByteArray makeZip(const QList<QPair<QByteArray, QByteArray>> &members, bool deflated)
{
    QByteArray body;
    QByteArray directory;
    for (const auto &[name, data] : members) {
        const QByteArray packed = deflated ? deflateRaw(data) : data;
        // Taken over the unpacked data, for deflated members too.
        const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
        // Read before the local header is appended, so it is where that header starts: 0 for the
        // first member.
        const uint32_t offset = uint32_t(body.size());
        put32(body, 0x04034b50);
        put16(body, 20);
        put16(body, 0);
        put16(body, deflated ? 8 : 0);
        put32(body, 0);
        put32(body, crc);
        put32(body, uint32_t(packed.size()));
        put32(body, uint32_t(data.size()));
        put16(body, uint16_t(name.size()));
        put16(body, 0);
        body += name + packed;
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, deflated ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, uint32_t(packed.size()));
        put32(directory, uint32_t(data.size()));
        put16(directory, uint16_t(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    QByteArray zip = body + directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, uint16_t(members.size()));
    put16(zip, uint16_t(members.size()));
    put32(zip, uint32_t(directory.size()));
    // The directory follows the body directly, so the body's size is the directory's offset.
    put32(zip, uint32_t(body.size()));
    put16(zip, 0);
    return zip;
}
