#include "NoteBody.h"

#include <zlib.h>

#include <cstdint>
#include <optional>

namespace brenholt {

namespace {

constexpr size_t kMaxDocument = 32u << 20;  // a note larger than this is not a note

std::optional<std::string> gunzip(const std::vector<unsigned char> &in)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK)  // gzip or zlib header
        return std::nullopt;
    z.next_in = const_cast<Bytef *>(in.data());
    z.avail_in = uInt(in.size());
    std::string out;
    unsigned char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(reinterpret_cast<char *>(chunk), sizeof chunk - z.avail_out);
        if (out.size() > kMaxDocument || (rc == Z_BUF_ERROR && z.avail_in == 0))
            break;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

bool varint(const std::string &buf, size_t &pos, uint64_t &value)
{
    value = 0;
    for (int shift = 0; shift < 64 && pos < buf.size(); shift += 7) {
        const unsigned char b = static_cast<unsigned char>(buf[pos++]);
        value |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// The first length-delimited field with the number wanted in one protobuf message.
std::optional<std::string> field(const std::string &message, uint64_t wanted)
{
    size_t pos = 0;
    while (pos < message.size()) {
        uint64_t key = 0;
        if (!varint(message, pos, key))
            return std::nullopt;
        const uint64_t number = key >> 3;
        uint64_t skip = 0;
        switch (key & 7) {
        case 0:
            if (!varint(message, pos, skip))
                return std::nullopt;
            continue;
        case 1: skip = 8; break;
        case 5: skip = 4; break;
        case 2:
            if (!varint(message, pos, skip) || skip > message.size() - pos)
                return std::nullopt;
            if (number == wanted)
                return message.substr(pos, skip);
            break;
        default: return std::nullopt;
        }
        if (skip > message.size() - pos)
            return std::nullopt;
        pos += skip;
    }
    return std::nullopt;
}

}  // namespace

std::string noteDocumentText(const std::vector<unsigned char> &compressed)
{
    // Document (field 2) -> note (field 3) -> text (field 2).
    const auto raw = gunzip(compressed);
    const auto document = raw ? field(*raw, 2) : std::nullopt;
    const auto note = document ? field(*document, 3) : std::nullopt;
    const auto text = note ? field(*note, 2) : std::nullopt;
    return text.value_or(std::string());
}

}  // namespace brenholt
