#pragma once

#include <string>

// Opens an image file or block device read-only; anything else (a pipe, a folder) is refused
// with EINVAL so that it can neither block the engine nor pose as a disk. -1 with errno set.
int openSource(const std::string& path);
