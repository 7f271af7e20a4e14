// Memory for the values of one scan's records: large blocks filled one after the other and
// freed together, so a record costs its bytes and not an allocation of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace brenholt {

class Arena {
public:
    // size bytes that stay put until clear.
    unsigned char *allocate(size_t size);
    void clear();

private:
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    unsigned char *free_ = nullptr;
    size_t left_ = 0;
};

}  // namespace brenholt
