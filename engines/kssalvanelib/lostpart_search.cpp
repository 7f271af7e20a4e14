#include "lostpart_search.h"

#include "lostpart_filesystems.h"

#include <algorithm>
#include <tuple>

namespace {
constexpr uint64_t kSector = 512;
constexpr int kConfirmed = 2;
// Inside a partition already found only the sectors about each 1 MiB boundary are read, where
// partitioning tools start partitions, so that one made over an old one is still seen.
constexpr uint64_t kProbeStep = 2048 * kSector;
constexpr uint64_t kProbeBefore = 2 * kSector;   // an alternate header or backup boot sector ending the one before
constexpr uint64_t kProbeAfter = 13 * kSector;   // boot sector, superblock, backup boot sectors at +6 and +12

// The end (in bytes) of the farthest-reaching confirmed partition among guesses[from...] that
// holds byte position at; 0 when none does.
uint64_t endOfConfirmed(const std::vector<PartitionGuess>& guesses, size_t from, uint64_t at)
{
    uint64_t end = 0;
    for (size_t i = from; i < guesses.size(); ++i) {
        const PartitionGuess& g = guesses[i];
        const uint64_t start = g.startSector * kSector, stop = start + g.sectorCount * kSector;
        if (g.score >= kConfirmed && start <= at && at < stop)
            end = std::max(end, stop);
    }
    return end;
}

// Tests every sector of [from, to) with one read of at most kProbeBefore + kProbeAfter bytes.
bool testSectors(const ByteSource& drive, uint64_t from, uint64_t to, std::vector<PartitionGuess>* guesses)
{
    uint8_t sectors[kProbeBefore + kProbeAfter];
    const size_t length = static_cast<size_t>(to - from);
    if (drive.read(from, sectors, length) != static_cast<ssize_t>(length))
        return false;
    for (size_t s = 0; s < length; s += kSector)
        guessFromSector(drive, from + s, sectors + s, guesses);
    return true;
}

// The inside [from, to) of a partition found: the sectors of its own backups up to
// headEnd, and those about each 1 MiB boundary.
bool probeInside(const ByteSource& drive, uint64_t from, uint64_t headEnd, uint64_t to, std::vector<PartitionGuess>* guesses)
{
    if (from < headEnd && !testSectors(drive, from, headEnd, guesses))
        return false;
    for (uint64_t at = (std::max(from, headEnd) + kProbeBefore + kProbeStep - 1) / kProbeStep * kProbeStep; at + kProbeAfter <= to; at += kProbeStep)
        if (!testSectors(drive, at - kProbeBefore, at + kProbeAfter, guesses))
            return false;
    return true;
}

} // namespace

std::vector<LostPartition> reconcileGuesses(std::vector<PartitionGuess> guesses)
{
    auto key = [](const PartitionGuess& g) { return std::tie(g.startSector, g.sectorCount, g.fileSystem); };
    std::sort(guesses.begin(), guesses.end(), [&](const PartitionGuess& a, const PartitionGuess& b) {
        return key(a) != key(b) ? key(a) < key(b) : a.score > b.score;
    });
    guesses.erase(std::unique(guesses.begin(), guesses.end(), [&](const PartitionGuess& a, const PartitionGuess& b) { return key(a) == key(b); }),
                  guesses.end());
    std::erase_if(guesses, [](const PartitionGuess& g) { return g.score < kConfirmed; });
    std::stable_sort(guesses.begin(), guesses.end(), [](const PartitionGuess& a, const PartitionGuess& b) { return a.score > b.score; });
    std::vector<LostPartition> kept;
    for (const PartitionGuess& g : guesses) {
        const bool overlaps = std::any_of(kept.begin(), kept.end(), [&](const LostPartition& k) {
            return g.startSector < k.startSector + k.sectorCount && k.startSector < g.startSector + g.sectorCount;
        });
        if (!overlaps)
            kept.push_back({g.startSector, g.sectorCount, g.fileSystem});
    }
    std::sort(kept.begin(), kept.end(), [](const LostPartition& a, const LostPartition& b) { return a.startSector < b.startSector; });
    return kept;
}

LostSearchResult searchLostPartitions(const ByteSource& drive, const std::function<bool(int)>& progress,
                                      std::vector<LostPartition>* found, size_t bufferBytes)
{
    bufferBytes = std::max<size_t>(bufferBytes / kSector * kSector, kSector);
    const ReadBuffer buffer = makeReadBuffer(bufferBytes);
    std::vector<PartitionGuess> guesses;
    const uint64_t size = drive.size() / kSector * kSector;
    LostSearchResult result = LostSearchResult::Finished;
    int percent = -1;
    for (uint64_t pos = 0; pos < size;) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(bufferBytes, size - pos));
        const ssize_t got = drive.read(pos, buffer.get(), wanted);
        if (got <= 0) {
            result = LostSearchResult::ReadError;
            break;
        }
        const uint64_t readEnd = pos + static_cast<uint64_t>(got);
        // The rest of a partition found is its own content: the search goes on after it, once
        // the backups in its first sectors have been seen.
        uint64_t skipTo = 0, headEnd = readEnd, at = pos;
        for (; at + kSector <= readEnd && at < headEnd; at += kSector) {
            const size_t before = guesses.size();
            guessFromSector(drive, at, buffer.get() + (at - pos), &guesses);
            const uint64_t end = endOfConfirmed(guesses, before, at);
            if (end > at + kSector) {
                if (skipTo == 0)
                    headEnd = std::min(end, at + kProbeAfter);
                skipTo = std::max(skipTo, end);
            }
        }
        if (skipTo && !probeInside(drive, at, headEnd, skipTo, &guesses)) {
            result = LostSearchResult::ReadError;
            break;
        }
        pos = skipTo ? skipTo : readEnd;
        const int now = static_cast<int>(pos * 100 / size);
        if (now != percent) {
            percent = now;
            if (!progress(percent)) {
                result = LostSearchResult::Stopped;
                break;
            }
        }
    }
    *found = reconcileGuesses(std::move(guesses));
    return result;
}
