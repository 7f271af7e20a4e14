/*
 * Serves a candidate's bytes as pointers, first from the scan's buffer, then from a cache of its
 * own, and last by refilling that cache from the source. Both searches go through the same view in
 * steps of at most kMaxView, so a read that fails ends them with npos, as if nothing matched.
 */
#include "carve_window.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCacheBytes = 1 << 20;
}

const uint8_t* CarveWindow::view(uint64_t pos, size_t length)
{
    if (length > kMaxView || pos > limit_ || length > limit_ - pos)
        return nullptr;
    const uint64_t at = start_ + pos;
    if (at >= bufferStart_ && at + length <= bufferStart_ + bufferLength_)
        return buffer_ + (at - bufferStart_);
    if (at >= cacheStart_ && at + length <= cacheStart_ + cacheLength_)
        return cache_.data() + (at - cacheStart_);
    cache_.resize(kCacheBytes);
    // Reads ahead from the position asked for, so that views a little further on need no read.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(kCacheBytes, start_ + limit_ - at));
    const ssize_t n = source_.read(at, cache_.data(), wanted);
    if (n < 0) {
        // The failed read may have overwritten the cache, so its old range must not be served
        // again.
        cacheLength_ = 0;
        return nullptr;
    }
    cacheStart_ = at;
    cacheLength_ = static_cast<size_t>(n);
    return cacheLength_ >= length ? cache_.data() : nullptr;
}

uint64_t CarveWindow::find(uint64_t pos, uint64_t end, std::string_view pattern)
{
    end = std::min(end, limit_);
    const size_t step = kMaxView - pattern.size();
    while (pos + pattern.size() <= end) {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(kMaxView, end - pos));
        const uint8_t* p = view(pos, length);
        if (!p)
            return npos;
        const void* hit = memmem(p, length, pattern.data(), pattern.size());
        if (hit)
            return pos + static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - p);
        if (length < kMaxView)
            return npos;
        // Overlaps the last view by pattern.size() - 1 bytes to find a match split between two
        // views: a pattern of 8 advances by 65529, not 65536.
        pos += step + 1;
    }
    return npos;
}

uint64_t CarveWindow::findByte(uint64_t pos, uint64_t end, uint8_t byte)
{
    end = std::min(end, limit_);
    while (pos < end) {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(kMaxView, end - pos));
        const uint8_t* p = view(pos, length);
        if (!p)
            return npos;
        const void* hit = std::memchr(p, byte, length);
        if (hit)
            return pos + static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - p);
        pos += length;
    }
    return npos;
}
