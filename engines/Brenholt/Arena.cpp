#include "Arena.h"

namespace brenholt {

namespace {

constexpr size_t kBlockSize = size_t(1) << 18;
// Anything larger gets a block of its own, so little of a block is left unused.
constexpr size_t kOwnBlockSize = kBlockSize / 8;

}  // namespace

unsigned char *Arena::allocate(size_t size)
{
    if (size > kOwnBlockSize) {
        blocks_.emplace_back(new unsigned char[size]);
        return blocks_.back().get();
    }
    if (size > left_) {
        blocks_.emplace_back(new unsigned char[kBlockSize]);
        free_ = blocks_.back().get();
        left_ = kBlockSize;
    }
    unsigned char *p = free_;
    free_ += size;
    left_ -= size;
    return p;
}

void Arena::clear()
{
    blocks_.clear();
    free_ = nullptr;
    left_ = 0;
}

}  // namespace brenholt
