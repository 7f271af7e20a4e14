#pragma once

#include "carve_source.h"

#include <cstdint>
#include <vector>

// A file system that might start at startSector: what a boot sector or superblock says,
// and how much else on the drive agrees with it.
struct PartitionGuess {
    uint64_t startSector = 0;   // 512-byte sectors from the drive's start
    uint64_t sectorCount = 0;
    int32_t fileSystem = 218;   // PartitionInfoRecord type code
    int score = 0;              // 1 for the structure itself, +1 for each agreeing one elsewhere
};

// The most a guess scores: its structure, its backup and its table agree.
constexpr int kTopScore = 3;

// Guesses from the sector at byte position pos of the drive (sector holds its 512 bytes):
// a primary or backup boot sector (FAT, NTFS, exFAT), an ext2/3/4 superblock or an HFS+/HFSX
// volume header. Each guess is checked against the structures it predicts elsewhere.
void guessFromSector(const ByteSource& drive, uint64_t pos, const uint8_t* sector, std::vector<PartitionGuess>* out);
