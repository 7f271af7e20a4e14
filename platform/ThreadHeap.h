#pragma once

#include <cstddef>

// Grows the calling thread's allocator heap by up to bytes, once, and hands the room back to
// the allocator. A thread other than the main one gets a heap of its own that otherwise grows
// one page at a time, a system call each: a worker that fills a large tree (a backup scan
// keeps every record it reads) would pay that call for every page. The heap is grown only as
// far as it reaches; the pages are not kept.
void reserveThreadHeap(size_t bytes);

// Makes the allocator merge small freed blocks as they are freed rather than all at once on
// the next large request: after a results tree of a million files is freed, that one merge
// would hold the main thread for more than 100 ms. Process-wide; called once at start-up.
void coalesceOnFree();
