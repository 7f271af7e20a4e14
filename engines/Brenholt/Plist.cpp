#include "Plist.h"

#include "PlistNesting.h"
#include "RegularFile.h"
#include "Text.h"

namespace brenholt {

namespace {

// Real backups nest a handful of levels and stay within a few megabytes.
constexpr int kMaxNesting = 64;
constexpr size_t kMaxPlistBytes = size_t(16) << 20;

}  // namespace

Plist Plist::fromMemory(const std::vector<unsigned char> &bytes)
{
    if (bytes.empty() || bytes.size() > kMaxPlistBytes || !plistNestingWithin(bytes, kMaxNesting))
        return {};
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char *>(bytes.data()), uint32_t(bytes.size()), &root);
    return root ? Plist(root) : Plist();
}

Plist Plist::fromFile(const std::string &path)
{
    const auto bytes = readRegularFile(path, kMaxPlistBytes);
    return bytes ? fromMemory(*bytes) : Plist();
}

plist_t dictItem(plist_t dict, const char *key)
{
    if (!dict || plist_get_node_type(dict) != PLIST_DICT)
        return nullptr;
    return plist_dict_get_item(dict, key);
}

std::string dictString(plist_t dict, const char *key)
{
    plist_t node = dictItem(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    return text ? std::string(text, length) : std::string();
}

std::optional<bool> dictBool(plist_t dict, const char *key)
{
    plist_t node = dictItem(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_BOOLEAN)
        return std::nullopt;
    uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return value != 0;
}

std::optional<time_t> dictDate(plist_t dict, const char *key)
{
    plist_t node = dictItem(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_DATE)
        return std::nullopt;
    int32_t sec = 0;
    int32_t usec = 0;
    plist_get_date_val(node, &sec, &usec);
    return fromAppleTime(sec);
}

}  // namespace brenholt
