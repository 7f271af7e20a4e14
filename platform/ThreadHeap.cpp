#include "ThreadHeap.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Below the allocator's threshold for blocks of their own, so every piece comes from a heap.
constexpr size_t kPiece = 60 * 1024;
// A thread's heap spans at most this much and starts at a multiple of it.
constexpr uintptr_t kHeapReach = uintptr_t(64) << 20;

uintptr_t heapOf(const void *piece)
{
    return reinterpret_cast<uintptr_t>(piece) & ~(kHeapReach - 1);
}

} // namespace

void reserveThreadHeap(size_t bytes)
{
    std::vector<void *> pieces;
    pieces.reserve(bytes / kPiece + 1);
    for (size_t taken = 0; taken < bytes; taken += kPiece) {
        void *piece = std::malloc(kPiece);
        if (!piece)
            break;
        pieces.push_back(piece);
        // A piece from another heap: the first one is full.
        if (heapOf(piece) != heapOf(pieces.front()))
            break;
    }
    for (void *piece : pieces)
        std::free(piece);
}

void coalesceOnFree()
{
    mallopt(M_MXFAST, 0);
}
