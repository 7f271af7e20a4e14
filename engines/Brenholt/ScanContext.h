// What the record readers of one scan share: the backup's file index and the names of its
// contacts (messages and calls show the name of the number they belong to).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Database.h"
#include "Manifest.h"

namespace brenholt {

class ContactNames {
public:
    void add(const std::string &handle, const std::string &first, const std::string &last);
    // (first, last) of the contact owning a phone number or e-mail address, or nothing.
    const std::pair<std::string, std::string> *find(const std::string &handle) const;

private:
    struct Entry {
        std::string key;
        std::pair<std::string, std::string> name;
    };
    static std::string keyOf(const std::string &handle);
    std::unordered_map<std::string, std::vector<Entry>> byTail_;
};

struct StoreLocation {
    const char *domain;
    const char *relativePath;
};

struct ScanContext {
    std::string backupDir;
    Manifest manifest;
    ContactNames names;

    // The first of the locations that holds a readable database (with its write-ahead log).
    std::unique_ptr<Database> openStore(const std::vector<StoreLocation> &locations) const;
    // Absolute path of an attachment named in a store ("~/Library/..." or "/var/mobile/..."),
    // empty when the backup does not hold it.
    std::string mediaPath(const std::string &deviceName) const;
};

}  // namespace brenholt
