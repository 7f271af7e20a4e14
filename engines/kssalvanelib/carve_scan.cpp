/*
 * Scans a range of a ByteSource sector by sector for the starts of known files and reports what it
 * finds in rising order of offset. Dispatch narrows the signatures to those a sector can match,
 * and their carvers then measure the file. A file of known size is reported at once and its
 * sectors are skipped. One with only a bound is held as pending while the scan goes on inside it,
 * and is cut where the next accepted file starts.
 */
#include "carve_scan.h"

#include "carve_format.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <optional>
#include <set>

namespace {

// Files are looked for at multiples of this only.
constexpr uint64_t kSector = 512;
constexpr uint64_t kPage = 4096;

// Lookup tables built once per scan. secondBytes runs parallel to signatures; byFirstByte and
// firstPairs run parallel to offsets.
struct Dispatch {
    std::vector<CarveSignature> signatures;
    std::set<std::string> wanted;   // empty: every suffix
    // Each distinct magic offset once, so a sector is tested per offset and not per signature.
    std::vector<uint16_t> offsets;
    std::vector<std::array<std::vector<int>, 256>> byFirstByte;
    std::vector<std::bitset<256>> secondBytes;   // per signature; all set when any byte will do
    // Indexed by first byte << 8 | second byte: "RI" is bit 0x5249.
    std::vector<std::bitset<1 << 16>> firstPairs;  // per offset: the two bytes some signature there starts with

    bool wants(const char* suffix) const { return suffix && (wanted.empty() || wanted.count(suffix)); }

    explicit Dispatch(const std::vector<std::string>& suffixes)
    {
        // An entry may name several suffixes, as in "JPG/JPEG". It is split here first, because
        // canonicalSuffix drops all after a slash. Empty pieces are ignored, so a list of empty
        // strings still means every suffix.
        for (const std::string& s : suffixes)
            for (size_t from = 0; from <= s.size();) {
                const size_t slash = std::min(s.find('/', from), s.size());
                if (slash > from)
                    wanted.insert(canonicalSuffix(s.substr(from, slash - from)));
                from = slash + 1;
            }
        for (const CarveSignature& sig : allSignatures()) {
            bool active = wanted.empty();
            // One wanted suffix among the blank-separated ones activates the signature. They are
            // compared as written, so the table must contain the canonical form.
            for (size_t from = 0; !active && from < sig.suffixes.size();) {
                const size_t blank = std::min(sig.suffixes.find(' ', from), sig.suffixes.size());
                active = wanted.count(std::string(sig.suffixes.substr(from, blank - from))) > 0;
                from = blank + 1;
            }
            if (active)
                signatures.push_back(sig);
        }
        for (size_t i = 0; i < signatures.size(); ++i) {
            const CarveSignature& sig = signatures[i];
            auto slot = std::find(offsets.begin(), offsets.end(), sig.offset);
            if (slot == offsets.end()) {
                offsets.push_back(sig.offset);
                byFirstByte.emplace_back();
                firstPairs.emplace_back();
                slot = offsets.end() - 1;
            }
            auto& table = byFirstByte[static_cast<size_t>(slot - offsets.begin())];
            // A signature without a magic is filed under each of its possible first bytes.
            const std::string_view firsts = sig.magic.empty() ? sig.firstBytes : sig.magic.substr(0, 1);
            for (char c : firsts)
                table[static_cast<uint8_t>(c)].push_back(static_cast<int>(i));
            std::bitset<256> second;
            for (char c : sig.secondBytes)
                second.set(static_cast<uint8_t>(c));
            secondBytes.push_back(sig.secondBytes.empty() ? second.set() : second);
            // The second byte comes from the magic when it is long enough, otherwise from the
            // allowed set. The pairs are only a coarse filter; candidates checks the whole magic.
            const std::bitset<256> seconds = sig.magic.size() >= 2 ? std::bitset<256>().set(static_cast<uint8_t>(sig.magic[1])) : secondBytes.back();
            for (char c : firsts)
                for (size_t b = 0; b < 256; ++b)
                    if (seconds[b])
                        firstPairs[static_cast<size_t>(slot - offsets.begin())].set(size_t(uint8_t(c)) << 8 | b);
        }
    }

    // Signatures whose magic the sector holds, in table order.
    void candidates(const uint8_t* head, size_t available, std::vector<int>* out) const
    {
        out->clear();
        for (size_t k = 0; k < offsets.size(); ++k) {
            if (offsets[k] >= available)
                continue;
            // Most sectors end here: no signature at this offset starts with their two bytes.
            if (offsets[k] + 2u > available || !firstPairs[k][size_t(head[offsets[k]]) << 8 | head[offsets[k] + 1]])
                continue;
            for (int i : byFirstByte[k][head[offsets[k]]]) {
                const CarveSignature& sig = signatures[static_cast<size_t>(i)];
                // The second byte is read even for shorter magics, so at least two bytes must be
                // available.
                if (sig.offset + std::max<size_t>(sig.magic.size(), 2) <= available && secondBytes[static_cast<size_t>(i)][head[sig.offset + 1]]
                    && (sig.magic.empty() || std::memcmp(head + sig.offset, sig.magic.data(), sig.magic.size()) == 0))
                    out->push_back(i);
            }
        }
        // Matches were gathered offset by offset; sorting the indexes restores the order in which
        // carvers are to be tried.
        if (out->size() > 1)
            std::sort(out->begin(), out->end());
    }
};

// Turns the certainty of the end into the validity score given to the caller.
int validityOf(CarveEnd end)
{
    switch (end) {
    case CarveEnd::Complete: return 100;
    case CarveEnd::Estimated: return 50;
    case CarveEnd::Truncated: return 0;
    }
    return 0;
}

} // namespace

// Requests and signature tables meet in this form: "jpeg/jpg" becomes "JPEG" and then "JPG". Names
// without an alias are just put in upper case.
std::string canonicalSuffix(std::string suffix)
{
    // toupper is undefined for negative values, hence the unsigned char.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (const size_t slash = suffix.find('/'); slash != std::string::npos)
        suffix.resize(slash);
    static const std::pair<const char*, const char*> aliases[] = {
        {"JPEG", "JPG"}, {"TIFF", "TIF"}, {"HTML", "HTM"}, {"AIFF", "AIF"}, {"MIDI", "MID"}, {"RMVB", "RM"}, {"MPEG", "MPG"}};
    for (const auto& [from, to] : aliases)
        if (suffix == from)
            return to;
    return suffix;
}

CarveResult carveSource(const ByteSource& source, const CarveRequest& request,
                        const std::function<bool(const CarvedFile&)>& found,
                        const std::function<bool(uint64_t, uint64_t)>& progress)
{
    const Dispatch dispatch(request.suffixes);
    // An endByte of 0 means up to the end of the source.
    const uint64_t end = request.endByte == 0 ? source.size() : std::min(request.endByte, source.size());
    // Rounds up to a sector: a start of 1000 becomes 1024.
    const uint64_t first = (request.startByte + kSector - 1) / kSector * kSector;
    if (first >= end)
        return progress(0, 0) ? CarveResult::Finished : CarveResult::Stopped;
    // Whole sectors, and at least 64 of them (32768 bytes) however small the request.
    const size_t bufferBytes = std::max<size_t>(request.bufferBytes / kSector * kSector, 64 * kSector);
    const ReadBuffer buffer = makeReadBuffer(bufferBytes);
    std::vector<int> candidates;
    std::optional<CarvedFile> pending;   // a file of bounded size, cut by the next file found
    // End of the last file of known size; sectors starting before it are not examined.
    uint64_t skipUntil = first;
    bool stopped = false;

    auto emitPending = [&]() {
        if (pending && !found(*pending))
            stopped = true;
        pending.reset();
    };

    for (uint64_t scanFrom = first; scanFrom < end && !stopped;) {
        // The read starts on a page of the device, where the kernel copies fastest, also
        // after a found file skipped over; the sectors before scanFrom are not looked at.
        const uint64_t lead = std::min<uint64_t>((source.base() + scanFrom) % kPage, scanFrom);
        const uint64_t bufferStart = scanFrom - lead;
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(bufferBytes, end - bufferStart));
        const ssize_t got = source.read(bufferStart, buffer.get(), wanted);
        if (got < 0)
            return CarveResult::ReadError;
        // Nothing new was read, and going on would repeat the same read for ever.
        if (static_cast<uint64_t>(got) <= lead)
            break;
        const size_t length = static_cast<size_t>(got);
        for (size_t s = static_cast<size_t>(lead); s < length && !stopped; s += kSector) {
            const uint64_t at = bufferStart + s;
            if (at < skipUntil) {
                // A file ending at 1300 resumes at 1536. One sector is taken off because the loop
                // adds it again; if the place lies outside this buffer, the outer loop moves
                // there.
                const uint64_t resume = (skipUntil + kSector - 1) / kSector * kSector;
                if (resume - bufferStart >= length)
                    break;
                s = static_cast<size_t>(resume - bufferStart) - kSector;
                continue;
            }
            // The pending file reached its bound without another file cutting it.
            if (pending && pending->offset + pending->size <= at)
                emitPending();
            dispatch.candidates(buffer.get() + s, std::min<size_t>(kSector, length - s), &candidates);
            for (int i : candidates) {
                const CarveSignature& sig = dispatch.signatures[static_cast<size_t>(i)];
                CarveWindow window(source, at, end - at, buffer.get(), bufferStart, length);
                CarveHit hit;
                // The next candidate gets its turn when a carver refuses or finds no size.
                if (!sig.carve(window, &hit) || hit.size == 0)
                    continue;
                // An unwanted guess must not cut the pending file, so it is dropped before that
                // step.
                if (hit.bounded && !dispatch.wants(hit.suffix))
                    continue;
                // A file held at 10240 with a new one at 51200 shrinks to 40960 bytes.
                if (pending && pending->offset + pending->size > at)
                    pending->size = at - pending->offset;
                emitPending();
                CarvedFile file{hit.suffix ? hit.suffix : "", at, hit.size, validityOf(hit.end)};
                if (hit.bounded) {
                    pending = file;
                } else {
                    // Skipped even when the suffix is not wanted, so that files embedded in it are
                    // not reported as separate ones.
                    skipUntil = at + hit.size;
                    if (dispatch.wants(hit.suffix) && !found(file))
                        stopped = true;
                }
                // The first carver to accept owns the sector.
                break;
            }
        }
        // Whole buffers inside a found file are not read at all.
        scanFrom = std::max<uint64_t>(bufferStart + length, std::min(end, (skipUntil + kSector - 1) / kSector * kSector));
        if (!stopped && !progress(scanFrom - first, end - first))
            stopped = true;
    }
    // The file still pending at the end of the range keeps its full bound. This comes before the
    // result is chosen, since found may still ask to stop.
    if (!stopped)
        emitPending();
    return stopped ? CarveResult::Stopped : CarveResult::Finished;
}
