#pragma once

#include "carve_source.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file found by its content: a run of bytes of the source.
struct CarvedFile {
    std::string suffix;   // upper case, e.g. "JPG"
    uint64_t offset = 0;  // from the source's start
    uint64_t size = 0;
    int validity = 0;     // 100 end found and checked, 50 size estimated, 0 truncated
};

struct CarveRequest {
    uint64_t startByte = 0;
    uint64_t endByte = 0;                 // exclusive; 0 = the source's end
    std::vector<std::string> suffixes;    // as the application names the types; empty = all
    size_t bufferBytes = 8u << 20;
};

enum class CarveResult { Finished, Stopped, ReadError };

// found answers false to stop; progress gets bytes done and bytes in all, false to stop.
// Headers are looked for at every 512-byte boundary of the source inside the range; a file
// whose end was found is skipped over, so files inside it are not reported again.
CarveResult carveSource(const ByteSource& source, const CarveRequest& request,
                        const std::function<bool(const CarvedFile&)>& found,
                        const std::function<bool(uint64_t done, uint64_t total)>& progress);

// The suffix the scan reports for a type the application names: "HTM/HTML" and "HTML"
// give "HTM", "JPEG" gives "JPG"; upper case.
std::string canonicalSuffix(std::string suffix);
