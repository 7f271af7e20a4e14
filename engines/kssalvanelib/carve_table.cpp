#include "carve_format.h"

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

std::vector<CarveSignature> allSignatures()
{
    std::vector<CarveSignature> all;
    for (auto family : {imageSignatures, documentSignatures, mediaSignatures, archiveSignatures, textSignatures}) {
        std::vector<CarveSignature> part = family();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
