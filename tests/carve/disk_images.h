#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Runs a tool by its full path with an argument list; true on exit status 0.
bool runTool(const QString& program, const QStringList& arguments);
bool toolsPresent(const QStringList& programs);

// The tools makeLostPartitionImage needs.
QStringList lostPartitionTools();

struct PlannedPartition {
    QString kind;             // "fat32", "ntfs", "exfat", "ext4", "ext2"
    uint64_t startSector = 0;
    uint64_t sectorCount = 0;
    int32_t fileSystem = 0;   // the type code the search must give
    bool holdsFile = false;   // the planted file was copied into it
};

// A drive image with a FAT32, an NTFS, an exFAT and an ext4 partition of partitionMiB each,
// made by the file systems' own tools, with file copied into the first, second and fourth;
// its partition table is zeros. workDir holds the pieces made on the way.
bool makeLostPartitionImage(const QString& workDir, const QString& imagePath, uint64_t partitionMiB, const QByteArray& file,
                            std::vector<PlannedPartition>* plan);

// A drive image with an ext4 partition at 1 MiB, its table zeros, that covers a FAT32 and an
// ext2 partition an older tool made at track boundaries (multiples of 63 sectors, not of
// 2048). plan gets the two covered ones.
bool makeNestedPartitionImage(const QString& workDir, const QString& imagePath, std::vector<PlannedPartition>* plan);

// Overwrites 512 bytes at the sector with zeros.
bool zeroSector(const QString& imagePath, uint64_t sector);
