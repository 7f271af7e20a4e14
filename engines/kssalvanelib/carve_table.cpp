/*
 * Fills in hits for the format carvers and joins the signatures of the five families into one
 * list. A size given by a carver counts as complete only if it fits in the window; otherwise the
 * hit becomes a truncated one reaching to the limit.
 */
#include "carve_format.h"

#include <algorithm>

// Its bytes up to the limit are still looked at: a wrong size in a damaged header must not
// hide the files after it.
bool truncatedHit(const CarveWindow& w, const char* suffix, CarveHit* hit)
{
    hit->suffix = suffix;
    hit->size = w.limit();
    hit->end = CarveEnd::Truncated;
    hit->bounded = true;
    return true;
}

bool sizedHit(const CarveWindow& w, uint64_t size, const char* suffix, CarveHit* hit)
{
    if (size > w.limit())
        return truncatedHit(w, suffix, hit);
    hit->suffix = suffix;
    hit->size = size;
    hit->end = CarveEnd::Complete;
    return true;
}

bool boundedHit(const CarveWindow& w, uint64_t bound, const char* suffix, CarveEnd end, CarveHit* hit)
{
    hit->suffix = suffix;
    hit->size = boundedSize(w, bound);
    hit->end = end;
    hit->bounded = true;
    return true;
}

uint64_t endAfterBlanks(CarveWindow& w, uint64_t end, unsigned unit, bool bigEndian)
{
    constexpr uint64_t kSector = 512;
    // Blanks are taken only up to the next 512-byte boundary, where another file may start: an end
    // at 1000 looks at the 24 bytes up to 1024, an end at 1024 at none.
    const uint64_t sectorEnd = std::min(w.limit(), (end + kSector - 1) / kSector * kSector);
    const uint8_t* p = end < sectorEnd ? w.view(end, static_cast<size_t>(sectorEnd - end)) : nullptr;
    if (!p)
        return end;
    // With unit 2, an odd byte left before the boundary is not read.
    for (const uint8_t* c = p; end + unit <= sectorEnd; c += unit, end += unit) {
        const unsigned ch = unit == 1 ? *c : bigEndian ? be16(c) : le16(c);
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
            break;
    }
    return end;
}

std::vector<CarveSignature> allSignatures()
{
    std::vector<CarveSignature> all;
    for (auto family : {imageSignatures, documentSignatures, mediaSignatures, archiveSignatures, textSignatures}) {
        std::vector<CarveSignature> part = family();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
