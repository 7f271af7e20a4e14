// Property lists of a backup (XML or binary), read with libplist.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brenholt {

class Plist {
public:
    Plist() = default;
    explicit Plist(plist_t root) : root_(root, plist_free) {}
    static Plist fromFile(const std::string &path);
    static Plist fromMemory(const std::vector<unsigned char> &bytes);

    plist_t root() const { return root_.get(); }
    explicit operator bool() const { return root_ != nullptr; }

private:
    std::unique_ptr<std::remove_pointer_t<plist_t>, void (*)(plist_t)> root_{nullptr, plist_free};
};

// Lookups on a dictionary node; a missing key or a node of another type gives nothing.
plist_t dictItem(plist_t dict, const char *key);
std::string dictString(plist_t dict, const char *key);
std::optional<bool> dictBool(plist_t dict, const char *key);
std::optional<time_t> dictDate(plist_t dict, const char *key);

}  // namespace brenholt
