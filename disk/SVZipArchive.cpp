/*
 * Reads a zip archive from its end: entries finds the end record, follows it to the central
 * directory and turns each header there into an Entry. listing returns just the names, while
 * member picks an entry, goes on to its local header and copies or inflates the data behind it.
 * Nothing is kept between calls, so each one parses the directory again. A header that fails a
 * check makes the whole parse give nullopt rather than a partial list.
 */
#include "disk/SVZipArchive.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace SVZipArchive {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;
constexpr qsizetype kMaxComment = 0xFFFF;

// Assembles the little-endian value byte by byte, so neither alignment nor the machine's byte
// order matters. The caller must have checked that both bytes exist.
uint16_t u16(const QByteArray &b, qsizetype at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

uint32_t u32(const QByteArray &b, qsizetype at)
{
    return uint32_t(u16(b, at)) | uint32_t(u16(b, at + 2)) << 16;
}

bool fits(const QByteArray &b, qsizetype at, qsizetype length)
{
    // Compares length with the bytes left instead of adding it to at, as that sum could overflow
    // with lengths taken from the archive.
    return at >= 0 && length >= 0 && at <= b.size() && length <= b.size() - at;
}

struct Entry
{
    QString name;
    uint16_t method = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localOffset = 0;
};

std::optional<std::vector<Entry>> entries(const QByteArray &b)
{
    if (b.size() < kEndSize)
        return std::nullopt;
    // The end record is followed by a comment of up to 65535 bytes, so its place has to be
    // searched for. This bound is negative for small archives, which is why the loop also tests at
    // >= 0.
    const qsizetype lowest = b.size() - kEndSize - kMaxComment;
    qsizetype end = -1;
    // Searches backwards and accepts a signature only if its comment length leads exactly to the
    // end of the data: in 122 bytes, a record at 90 must state a comment of 10. This rejects most
    // chance matches inside a comment.
    for (qsizetype at = b.size() - kEndSize; at >= 0 && at >= lowest; --at)
        if (u32(b, at) == kEndSignature && at + kEndSize + u16(b, at + 20) == b.size()) {
            end = at;
            break;
        }
    if (end < 0)
        return std::nullopt;
    const uint16_t count = u16(b, end + 10);
    const qsizetype directorySize = u32(b, end + 12);
    qsizetype at = u32(b, end + 16);
    // The directory must also end before the end record, not merely inside the archive.
    if (!fits(b, at, directorySize) || at + directorySize > end)
        return std::nullopt;
    const qsizetype directoryEnd = at + directorySize;
    std::vector<Entry> found;
    found.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        if (!fits(b, at, kCentralSize) || at + kCentralSize > directoryEnd || u32(b, at) != kCentralSignature)
            return std::nullopt;
        const qsizetype nameLength = u16(b, at + 28);
        const qsizetype extra = qsizetype(u16(b, at + 30)) + u16(b, at + 32);
        // The fixed part was checked above; the name, extra field and entry comment have lengths
        // of their own and must stay within the directory too.
        if (at + kCentralSize + nameLength + extra > directoryEnd)
            return std::nullopt;
        const QByteArray raw = b.mid(at + kCentralSize, nameLength);
        const bool utf8 = u16(b, at + 8) & 0x0800;
        found.push_back({utf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw), u16(b, at + 10), u32(b, at + 20),
                         u32(b, at + 24), u32(b, at + 42)});
        at += kCentralSize + nameLength + extra;
    }
    return found;
}

std::optional<QByteArray> inflateRaw(const char *data, qsizetype length, uint32_t size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits select raw deflate data, as zip members carry no zlib header or
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(length);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(size);
    const int status = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    // The buffer has exactly the stated size, so a longer stream cannot reach Z_STREAM_END and a
    // shorter one fails the count.
    if (status != Z_STREAM_END || produced != size)
        return std::nullopt;
    return out;
}
}

std::optional<QStringList> listing(const QByteArray &archive)
{
    const auto found = entries(archive);
    if (!found)
        return std::nullopt;
    QStringList names;
    for (const Entry &entry : *found)
        names << entry.name;
    return names;
}

std::optional<QByteArray> member(const QByteArray &archive, const QString &name, qsizetype maxSize)
{
    const auto found = entries(archive);
    if (!found)
        return std::nullopt;
    for (const Entry &entry : *found) {
        if (entry.name != name)
            continue;
        // Tested before inflateRaw allocates its buffer from the size the archive states. The
        // first entry of that name decides; later duplicates are not tried.
        if (qsizetype(entry.size) > maxSize)
            return std::nullopt;
        const qsizetype local = entry.localOffset;
        if (!fits(archive, local, kLocalSize) || u32(archive, local) != kLocalSignature)
            return std::nullopt;
        // The name and extra lengths are read again here because the local header's extra field
        // can differ from the central one. A header at 100 with a 9 byte name and 28 extra bytes
        // puts the data at 167.
        const qsizetype data = local + kLocalSize + u16(archive, local + 26) + u16(archive, local + 28);
        if (!fits(archive, data, entry.compressedSize))
            return std::nullopt;
        if (entry.method == 0)
            return entry.compressedSize == entry.size ? std::optional(archive.mid(data, entry.size)) : std::nullopt;
        if (entry.method == 8)
            return inflateRaw(archive.constData() + data, entry.compressedSize, entry.size);
        return std::nullopt;
    }
    return std::nullopt;
}
}
