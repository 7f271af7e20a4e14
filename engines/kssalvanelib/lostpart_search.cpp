#include "lostpart_search.h"

#include "lostpart_filesystems.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {
constexpr uint64_t kSector = 512;
constexpr int kConfirmed = 2;
constexpr uint64_t kMiB = 2048 * kSector;
// Inside a partition already found only the sectors about the boundaries where partitioning
// tools start partitions are read, so that one made over an old one is still seen.
struct Grid {
    uint64_t step, before, after;   // bytes
};
// 1 MiB, and cylinders of 255 x 63 sectors: the alternate header or NTFS backup ending the one
// before; boot sector, superblock, backup boot sectors at +6 and +12.
constexpr Grid kBoundaries[] = {{kMiB, 2 * kSector, 13 * kSector}, {255 * 63 * kSector, 2 * kSector, 13 * kSector}};
// Tracks of 63 sectors, older tools' grid: boot sector, superblock and the FAT32 backup at +6,
// which also holds the group 1 ext backup of 1 KiB blocks (+1 that of 4 KiB blocks).
constexpr uint64_t kTrack = 63 * kSector;
constexpr uint64_t kTrackWindow = 7 * kSector;
constexpr uint64_t kWindow = 15 * kSector;   // the widest before + after
constexpr uint64_t kHead = 13 * kSector;     // a partition's own backup boot sectors at +6 and +12

uint64_t startOf(const PartitionGuess& g) { return g.startSector * kSector; }
uint64_t endOf(const PartitionGuess& g) { return (g.startSector + g.sectorCount) * kSector; }
auto keyOf(const PartitionGuess& g) { return std::tie(g.startSector, g.sectorCount, g.fileSystem); }

// The order in which reconcileGuesses keeps guesses: a guess is dropped only for one that
// overlaps it and comes before it.
bool keptBefore(const PartitionGuess& a, const PartitionGuess& b)
{
    return a.score != b.score ? a.score > b.score : keyOf(a) < keyOf(b);
}

bool confirmedAt(const PartitionGuess& g, uint64_t at) { return g.score >= kConfirmed && startOf(g) <= at && at < endOf(g); }

// The end (in bytes) of the farthest-reaching confirmed partition among guesses[from...] that
// holds byte position at; 0 when none does.
uint64_t endOfConfirmed(const std::vector<PartitionGuess>& guesses, size_t from, uint64_t at)
{
    uint64_t end = 0;
    for (size_t i = from; i < guesses.size(); ++i)
        if (confirmedAt(guesses[i], at))
            end = std::max(end, endOf(guesses[i]));
    return end;
}

// The confirmed guess holding byte position at that comes first in keeping order: inside it
// only a partition that scores higher could be kept in its place.
PartitionGuess ownerAt(const std::vector<PartitionGuess>& guesses, uint64_t at)
{
    const PartitionGuess* first = nullptr;
    for (const PartitionGuess& g : guesses)
        if (confirmedAt(g, at) && (!first || keptBefore(g, *first)))
            first = &g;
    return first ? *first : PartitionGuess{};
}

// Tests every sector of [from, to) with one read of at most kWindow bytes.
bool testSectors(const ByteSource& drive, uint64_t from, uint64_t to, std::vector<PartitionGuess>* guesses)
{
    uint8_t sectors[kWindow];
    const size_t length = static_cast<size_t>(to - from);
    if (drive.read(from, sectors, length) != static_cast<ssize_t>(length))
        return false;
    for (size_t s = 0; s < length; s += kSector)
        guessFromSector(drive, from + s, sectors + s, guesses);
    return true;
}

// Tests, in order and each sector once, the windows in [from, to) of the boundary grids (when
// boundaries) and trackBytes from each track start (none when 0).
bool probeGrids(const ByteSource& drive, uint64_t from, uint64_t to, bool boundaries, uint64_t trackBytes, std::vector<PartitionGuess>* guesses)
{
    std::vector<Grid> grids;
    if (boundaries)
        grids.assign(std::begin(kBoundaries), std::end(kBoundaries));
    if (trackBytes)
        grids.push_back({kTrack, 0, trackBytes});
    for (uint64_t done = from; done < to;) {
        uint64_t first = to, end = to;
        for (const Grid& g : grids) {
            // The first point of the grid whose window reaches beyond done.
            const uint64_t at = (done + g.step - g.after) / g.step * g.step;
            const uint64_t begin = std::max(at, done + g.before) - g.before;
            if (begin < first || (begin == first && at + g.after > end)) {
                first = begin;
                end = at + g.after;
            }
        }
        end = std::min(end, to);
        if (first < end && !testSectors(drive, first, end, guesses))
            return false;
        done = end;
    }
    return true;
}

// The inside [from, to) of a partition found at byte position start: the sectors of its own
// backups up to headEnd, then the windows of the grids. Within the first kept guess there,
// only one scoring higher could be kept instead, and such a one has its boot sector at its
// start: the track starts give just that sector (none under the top score) unless one turns
// up, beyond that guess their whole window.
bool probeInside(const ByteSource& drive, uint64_t start, uint64_t from, uint64_t headEnd, uint64_t to, std::vector<PartitionGuess>* guesses)
{
    if (from < headEnd && !testSectors(drive, from, headEnd, guesses))
        return false;
    from = std::max(from, headEnd);
    const PartitionGuess owner = ownerAt(*guesses, start);
    const uint64_t ownerEnd = std::min(std::max(endOf(owner), from), to);
    const size_t before = guesses->size();
    if (!probeGrids(drive, from, ownerEnd, true, owner.score >= kTopScore ? 0 : kSector, guesses)
        || !probeGrids(drive, ownerEnd, to, true, kTrackWindow, guesses))
        return false;
    const bool displaced = std::any_of(guesses->begin() + static_cast<ptrdiff_t>(before), guesses->end(), [&](const PartitionGuess& g) {
        return g.score > owner.score && startOf(g) < ownerEnd && endOf(g) > start;
    });
    return !displaced || probeGrids(drive, from, ownerEnd, false, kTrackWindow, guesses);
}

} // namespace

std::vector<LostPartition> reconcileGuesses(std::vector<PartitionGuess> guesses)
{
    std::sort(guesses.begin(), guesses.end(), [](const PartitionGuess& a, const PartitionGuess& b) {
        return keyOf(a) != keyOf(b) ? keyOf(a) < keyOf(b) : a.score > b.score;
    });
    guesses.erase(std::unique(guesses.begin(), guesses.end(), [](const PartitionGuess& a, const PartitionGuess& b) { return keyOf(a) == keyOf(b); }),
                  guesses.end());
    std::erase_if(guesses, [](const PartitionGuess& g) { return g.score < kConfirmed; });
    std::sort(guesses.begin(), guesses.end(), keptBefore);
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
    size_t readBytes = bufferBytes;
    for (uint64_t pos = 0; pos < size;) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(readBytes, size - pos));
        const ssize_t got = drive.read(pos, buffer.get(), wanted);
        if (got <= 0) {
            result = LostSearchResult::ReadError;
            break;
        }
        const uint64_t readEnd = pos + static_cast<uint64_t>(got);
        // The rest of a partition found is its own content: the search goes on after it, once
        // the backups in its first sectors have been seen.
        uint64_t skipFrom = 0, skipTo = 0, headEnd = readEnd, at = pos;
        for (; at + kSector <= readEnd && at < headEnd; at += kSector) {
            const size_t before = guesses.size();
            guessFromSector(drive, at, buffer.get() + (at - pos), &guesses);
            const uint64_t end = endOfConfirmed(guesses, before, at);
            if (end > at + kSector) {
                if (skipTo == 0) {
                    skipFrom = at;
                    headEnd = std::min(end, at + kHead);
                }
                skipTo = std::max(skipTo, end);
            }
        }
        if (skipTo && !probeInside(drive, skipFrom, at, headEnd, skipTo, &guesses)) {
            result = LostSearchResult::ReadError;
            break;
        }
        pos = skipTo ? skipTo : readEnd;
        // After a jump the next partition often starts at once: reads begin at 1 MiB and
        // double up to the buffer, so that little is read past its start.
        readBytes = skipTo ? std::min<size_t>(bufferBytes, kMiB) : std::min(bufferBytes, readBytes * 2);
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
