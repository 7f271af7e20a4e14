#pragma once

#include "carve_source.h"

#include <cstdint>
#include <string_view>
#include <vector>

inline uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
inline uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }
inline uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
inline uint64_t be64(const uint8_t* p) { return uint64_t(be32(p)) << 32 | be32(p + 4); }

// The bytes a format may look at while it finds a file's end: from the candidate's start up
// to a limit (the end of the scanned range), taken from the scan's buffer where it holds
// them and read from the source otherwise. Positions are relative to the candidate's start.
class CarveWindow {
public:
    static constexpr uint64_t npos = ~uint64_t(0);
    static constexpr size_t kMaxView = 1 << 16;

    CarveWindow(const ByteSource& source, uint64_t start, uint64_t limit, const uint8_t* buffer, uint64_t bufferStart, size_t bufferLength)
        : source_(source), start_(start), limit_(limit), buffer_(buffer), bufferStart_(bufferStart), bufferLength_(bufferLength)
    {
    }

    uint64_t limit() const { return limit_; }
    uint64_t start() const { return start_; }
    // [pos, pos + length) or nullptr past the limit or on a read error; length <= kMaxView.
    // The pointer is good until the next call.
    const uint8_t* view(uint64_t pos, size_t length);
    // First position in [pos, end) where pattern starts, npos when none.
    uint64_t find(uint64_t pos, uint64_t end, std::string_view pattern);
    // First position in [pos, end) holding byte, npos when none.
    uint64_t findByte(uint64_t pos, uint64_t end, uint8_t byte);

private:
    const ByteSource& source_;
    const uint64_t start_;
    const uint64_t limit_;
    const uint8_t* buffer_;
    const uint64_t bufferStart_;
    const size_t bufferLength_;
    std::vector<uint8_t> cache_;
    uint64_t cacheStart_ = 0;
    size_t cacheLength_ = 0;
};
