#pragma once

#include "found_file.h"
#include "scan_source.h"

// Secure erase of a found file: a deleted file by its metadata address, a file found by its
// content by the runs it occupies; only blocks the file system holds unallocated are written.
int eraseFoundFile(const ScanSource& source, const FoundFileData& file);
