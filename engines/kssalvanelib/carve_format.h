#pragma once

#include "carve_window.h"

#include <cstdint>
#include <string_view>
#include <vector>

// How a format found the end of a file.
enum class CarveEnd {
    Complete,   // its end structure was found and its checks passed
    Estimated,  // the format has no end structure here: the size is a bound
    Truncated,  // the structure runs past the scanned range or breaks off, or a check failed
};

struct CarveHit {
    uint64_t size = 0;
    CarveEnd end = CarveEnd::Estimated;
    // One of the signature's suffixes, upper case; nullptr: a file of the family that no
    // suffix names, skipped without a report.
    const char* suffix = nullptr;
    // The size is only an upper bound: a file found inside it cuts it, and the scan looks
    // for headers inside it. Otherwise the bytes belong to this file and the scan goes on
    // after them.
    bool bounded = false;
};

// Looks at a candidate whose first sector matched the signature's magic; false when it is
// not a file of this format after all.
using CarveFunction = bool (*)(CarveWindow& window, CarveHit* hit);

struct CarveSignature {
    uint16_t offset;             // where the magic stands in the first sector
    std::string_view magic;      // bytes that must stand there; empty: firstBytes decide
    std::string_view firstBytes; // the byte values at offset that are worth a look when magic is empty
    std::string_view suffixes;   // blank-separated suffixes the function may give
    CarveFunction carve;
    std::string_view secondBytes; // when magic is empty: the values the next byte may take; empty: any
};

// Upper bound of the size of a file whose format gives no end.
constexpr uint64_t kEstimatedMaxBytes = 8ull << 20;

// One table per format family.
std::vector<CarveSignature> imageSignatures();
std::vector<CarveSignature> documentSignatures();
std::vector<CarveSignature> mediaSignatures();
std::vector<CarveSignature> archiveSignatures();
std::vector<CarveSignature> textSignatures();

std::vector<CarveSignature> allSignatures();

// Helpers shared by the families.
// Size of a file of bounded size from its start: up to the bound or the limit.
inline uint64_t boundedSize(const CarveWindow& w, uint64_t bound) { return bound < w.limit() ? bound : w.limit(); }
// A hit for a file whose structure says it holds size bytes.
bool sizedHit(const CarveWindow& w, uint64_t size, const char* suffix, CarveHit* hit);
// A hit for a file whose structure runs past the limit: bounded by the limit.
bool truncatedHit(const CarveWindow& w, const char* suffix, CarveHit* hit);
// The end of a text file after its closing at end: the blanks (space, tab, line ends) that
// follow up to the first other character, within the sector that holds end. Characters are
// unit bytes (1, or 2 for UTF-16 in the given byte order).
uint64_t endAfterBlanks(CarveWindow& w, uint64_t end, unsigned unit, bool bigEndian);
// A hit for a file whose end the format cannot tell: bounded, rated by end.
bool boundedHit(const CarveWindow& w, uint64_t bound, const char* suffix, CarveEnd end, CarveHit* hit);
