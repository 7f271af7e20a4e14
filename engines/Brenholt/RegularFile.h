// Whole-file reads of a backup's own files. Only regular files are read: a FIFO or a device
// named like a backup file would block the reading thread forever.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brenholt {

// The file's bytes; nothing when it is not a regular file, is larger than maxBytes or cannot
// be read whole.
std::optional<std::vector<unsigned char>> readRegularFile(const std::string &path, size_t maxBytes);

}  // namespace brenholt
