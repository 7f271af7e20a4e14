#pragma once

#include "carve_source.h"

#include <cstdint>
#include <functional>
#include <vector>

// A partition found by the file system it holds.
struct LostPartition {
    uint64_t startSector = 0;   // 512-byte sectors from the drive's start
    uint64_t sectorCount = 0;
    int32_t fileSystem = 218;   // PartitionInfoRecord type code
};

enum class LostSearchResult { Finished, Stopped, ReadError };

// Reads the drive once in order and looks at every sector for boot sectors, superblocks and
// volume headers and their backups; guesses that their other copies or tables confirm are
// kept, and of overlapping ones the best confirmed. The inside of a confirmed partition is
// skipped but for the sectors about each 1 MiB boundary, cylinder and track start (at track
// starts only what could still change the result). progress gets percents and answers
// false to stop; the partitions come in start order, after the read, also after a stop
// (those found so far).
LostSearchResult searchLostPartitions(const ByteSource& drive, const std::function<bool(int percent)>& progress,
                                      std::vector<LostPartition>* found, size_t bufferBytes = 8u << 20);

// Of guesses that overlap, the best confirmed ones; equal guesses count once.
std::vector<LostPartition> reconcileGuesses(std::vector<struct PartitionGuess> guesses);
