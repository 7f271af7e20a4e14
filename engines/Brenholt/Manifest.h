// The file index of one backup: which stored file holds which domain and relative path.
// Newer backups keep it in Manifest.db (files stored at <id[0:2]>/<id>), older ones in
// Manifest.mbdb (files stored flat, named by SHA-1 of "domain-relativePath").
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace brenholt {

struct ManifestEntry {
    std::string fileID;
    std::string domain;
    std::string relativePath;
};

class Manifest {
public:
    // An empty index when there is none or it cannot be read.
    static Manifest load(const std::string &backupDir);
    // False when an index is there but cannot be read whole (not a database, cut short,
    // without its table, not the older form).
    bool readable() const { return readable_; }

    const ManifestEntry *find(const std::string &domain, const std::string &relativePath) const;
    // Regular files of a domain whose path starts with prefix, in index order.
    std::vector<const ManifestEntry *> under(const std::string &domain, const std::string &prefix) const;
    // Absolute path of the stored file, confined to the backup folder; empty when it is missing
    // or would lead outside.
    std::string storedPath(const ManifestEntry &entry) const;
    // storedPath of (domain, relativePath), empty when not indexed.
    std::string pathOf(const std::string &domain, const std::string &relativePath) const;

private:
    void add(ManifestEntry entry);
    void loadDatabase(const std::string &path);
    void loadMbdb(const std::string &path);

    std::string backupDir_;
    bool readable_ = true;
    std::vector<ManifestEntry> entries_;
    std::unordered_map<std::string, size_t> byKey_;
};

}  // namespace brenholt
