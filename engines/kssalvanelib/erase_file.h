#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EraseExtent {
    uint64_t offset = 0;   // bytes from the file system's start
    uint64_t length = 0;
};

// Secure erase, the one write the engine makes. The file system at fsOffset of sourcePath is
// read with The Sleuth Kit; only its blocks that are unallocated now are overwritten with
// zeros, so a block that a live file took over stays as it is. A mounted source is refused.
// The source is opened for writing only for the overwrite. EngineOk when at least one block
// was overwritten and every write went through; a failure code otherwise.

// The blocks of the deleted file with this metadata address.
int eraseDeletedFile(const std::string& sourcePath, uint64_t fsOffset, uint64_t inode);
// The blocks that byte runs of the file system cover (a file found by its content).
int eraseExtents(const std::string& sourcePath, uint64_t fsOffset, const std::vector<EraseExtent>& extents);
