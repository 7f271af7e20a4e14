#include "lostpart_search.h"

#include "lostpart_filesystems.h"

#include <algorithm>
#include <tuple>

namespace {
constexpr uint64_t kSector = 512;
constexpr int kConfirmed = 2;
}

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
        for (size_t s = 0; s + kSector <= static_cast<size_t>(got); s += kSector)
            guessFromSector(drive, pos + s, buffer.get() + s, &guesses);
        pos += static_cast<uint64_t>(got);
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
