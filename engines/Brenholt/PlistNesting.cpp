#include "PlistNesting.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace brenholt {

namespace {

constexpr char kBinaryMagic[] = "bplist00";
constexpr size_t kTrailerSize = 32;

uint64_t bigEndian(const unsigned char *p, size_t size)
{
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The object table of a binary list: where each object starts and how references are written.
class BinaryObjects {
public:
    explicit BinaryObjects(const std::vector<unsigned char> &bytes) : bytes_(bytes) {}

    bool readTrailer()
    {
        if (bytes_.size() < std::strlen(kBinaryMagic) + kTrailerSize)
            return false;
        const unsigned char *t = bytes_.data() + bytes_.size() - kTrailerSize;
        offsetSize_ = t[6];
        refSize_ = t[7];
        count_ = bigEndian(t + 8, 8);
        top_ = bigEndian(t + 16, 8);
        tableOffset_ = bigEndian(t + 24, 8);
        const uint64_t end = bytes_.size() - kTrailerSize;
        return offsetSize_ >= 1 && offsetSize_ <= 8 && refSize_ >= 1 && refSize_ <= 8 && count_ > 0 &&
               count_ <= end && top_ < count_ && tableOffset_ < end && count_ <= (end - tableOffset_) / offsetSize_;
    }

    uint64_t count() const { return count_; }
    uint64_t top() const { return top_; }

    // The references an object holds (none for a leaf); false when it cannot be read.
    bool references(uint64_t object, size_t *first, uint64_t *refs) const
    {
        *refs = 0;
        const uint64_t offset = bigEndian(bytes_.data() + tableOffset_ + object * offsetSize_, offsetSize_);
        const uint64_t end = bytes_.size() - kTrailerSize;
        if (offset >= end)
            return false;
        const unsigned char marker = bytes_[offset];
        const unsigned type = marker >> 4;
        // 0xA array, 0xC set, 0xD dictionary (keys and values).
        if (type != 0xA && type != 0xC && type != 0xD)
            return true;
        uint64_t items = marker & 0x0F;
        uint64_t pos = offset + 1;
        if (items == 0x0F) {
            if (pos >= end || (bytes_[pos] >> 4) != 0x1)
                return false;
            const size_t size = size_t(1) << (bytes_[pos] & 0x0F);
            if (size > 8 || pos + 1 + size > end)
                return false;
            items = bigEndian(bytes_.data() + pos + 1, size);
            pos += 1 + size;
        }
        const uint64_t perItem = type == 0xD ? 2 : 1;
        if (items > (end - pos) / refSize_ / perItem)
            return false;
        *first = size_t(pos);
        *refs = items * perItem;
        return true;
    }

    uint64_t reference(size_t first, uint64_t index) const
    {
        return bigEndian(bytes_.data() + first + index * refSize_, refSize_);
    }

private:
    const std::vector<unsigned char> &bytes_;
    size_t offsetSize_ = 0;
    size_t refSize_ = 0;
    uint64_t count_ = 0;
    uint64_t top_ = 0;
    uint64_t tableOffset_ = 0;
};

// Levels below the top object, each object measured once (a shared object is not measured
// again), without recursion.
bool binaryWithin(const std::vector<unsigned char> &bytes, int maxDepth)
{
    BinaryObjects objects(bytes);
    if (!objects.readTrailer())
        return false;
    enum : unsigned char { Unseen, Open, Done };
    std::vector<unsigned char> state(objects.count(), Unseen);
    std::vector<int> height(objects.count(), 0);
    struct Frame {
        uint64_t object;
        size_t first;
        uint64_t refs;
        uint64_t next;
    };
    std::vector<Frame> path;
    auto enter = [&](uint64_t object) {
        Frame f{object, 0, 0, 0};
        if (!objects.references(object, &f.first, &f.refs))
            return false;
        state[object] = Open;
        path.push_back(f);
        return int(path.size()) <= maxDepth + 1;
    };
    if (!enter(objects.top()))
        return false;
    while (!path.empty()) {
        Frame &f = path.back();
        if (f.next == f.refs) {
            state[f.object] = Done;
            const int h = height[f.object];
            path.pop_back();
            if (!path.empty())
                height[path.back().object] = std::max(height[path.back().object], h + 1);
            continue;
        }
        const uint64_t child = objects.reference(f.first, f.next++);
        if (child >= objects.count() || state[child] == Open)
            return false;
        if (state[child] == Done) {
            height[f.object] = std::max(height[f.object], height[child] + 1);
            if (height[f.object] + int(path.size()) - 1 > maxDepth)
                return false;
            continue;
        }
        if (!enter(child))
            return false;
    }
    return height[objects.top()] <= maxDepth;
}

// Start tags not yet closed, at their deepest; comments, processing instructions, the
// document type and character data sections do not count, nor do empty-element tags.
bool xmlWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    size_t pos = 0;
    auto skipPast = [&](std::string_view end) {
        const size_t at = text.find(end, pos);
        pos = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = text.substr(pos);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!")) {
            skipPast(">");
        } else if (rest.starts_with("</")) {
            --depth;
            skipPast(">");
        } else {
            const size_t close = text.find('>', pos);
            if (close == std::string_view::npos)
                return true;
            if (text[close - 1] != '/' && ++depth > maxDepth)
                return false;
            pos = close + 1;
        }
    }
    return true;
}

}  // namespace

bool plistNestingWithin(const std::vector<unsigned char> &bytes, int maxDepth)
{
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (text.starts_with(kBinaryMagic))
        return binaryWithin(bytes, maxDepth);
    return xmlWithin(text, maxDepth);
}

}  // namespace brenholt
