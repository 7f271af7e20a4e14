/*
 * Looks up contact names by handle and finds files of the backup through the manifest.
 * ContactNames reduces each handle to a key and groups keys by their tail, so a lookup compares
 * only entries sharing it. openStore and mediaPath turn names used on the device into paths in the
 * backup.
 */
#include "ScanContext.h"

#include "Text.h"

namespace brenholt {

namespace {

constexpr size_t kTailDigits = 7;

}  // namespace

// An address is lower-cased and a number reduced to its digits; a handle with neither gives an
// empty key, which add and find ignore.
std::string ContactNames::keyOf(const std::string &handle)
{
    if (handle.find('@') != std::string::npos)
        return toLower(handle);
    std::string digits;
    for (char c : handle)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits;
}

void ContactNames::add(const std::string &handle, const std::string &first, const std::string &last)
{
    const std::string key = keyOf(handle);
    if (key.empty())
        return;
    // find must cut the tail the same way. Addresses keep the whole key and so match only when
    // equal. 15550100200 and 5550100200 both land under 0100200.
    const std::string tail = key.size() > kTailDigits && key.find('@') == std::string::npos ? key.substr(key.size() - kTailDigits) : key;
    byTail_[tail].push_back({key, {first, last}});
}

// The first matching entry added wins. The pointer leads into a vector, so a later add may
// invalidate it.
const std::pair<std::string, std::string> *ContactNames::find(const std::string &handle) const
{
    const std::string key = keyOf(handle);
    if (key.empty())
        return nullptr;
    const std::string tail = key.size() > kTailDigits && key.find('@') == std::string::npos ? key.substr(key.size() - kTailDigits) : key;
    const auto it = byTail_.find(tail);
    if (it == byTail_.end())
        return nullptr;
    // Numbers match when one ends with the other: a stored "+1 555 0100 200" is dialled as "5550100200".
    for (const Entry &e : it->second)
        if (endsWith(e.key, key) || endsWith(key, e.key))
            return &e.name;
    return nullptr;
}

std::unique_ptr<Database> ScanContext::openStore(const std::vector<StoreLocation> &locations) const
{
    for (const StoreLocation &l : locations) {
        const std::string path = manifest.pathOf(l.domain, l.relativePath);
        if (path.empty())
            continue;
        if (auto db = Database::open(path, manifest.pathOf(l.domain, std::string(l.relativePath) + "-wal")))
            return db;
    }
    return nullptr;
}

std::string ScanContext::mediaPath(const std::string &deviceName) const
{
    std::string relative = deviceName;
    // Only one prefix is cut: ~/Library/a.jpg is looked up as Library/a.jpg.
    for (const char *prefix : {"~/", "/var/mobile/", "/private/var/mobile/"}) {
        if (startsWith(relative, prefix)) {
            relative = relative.substr(std::string(prefix).size());
            break;
        }
    }
    return manifest.pathOf("MediaDomain", relative);
}

}  // namespace brenholt
