#include "Manifest.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Database.h"
#include "RegularFile.h"
#include "Sha1.h"
#include "Text.h"

namespace brenholt {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kFlagFile = 1;
// The older index takes about 200 bytes a file.
constexpr size_t kMaxMbdbBytes = size_t(1) << 30;

std::string keyOf(const std::string &domain, const std::string &relativePath) { return domain + "-" + relativePath; }

bool isFileID(const std::string &id)
{
    if (id.size() != 40)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Big-endian reader over the older index; any overrun marks it failed.
class MbdbReader {
public:
    explicit MbdbReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    uint64_t number(int size)
    {
        if (pos_ + size_t(size) > bytes_.size()) {
            failed_ = true;
            pos_ = bytes_.size();
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | bytes_[pos_++];
        return v;
    }
    std::string text()
    {
        const uint64_t length = number(2);
        if (failed_ || length == 0xFFFF)
            return {};
        if (pos_ + length > bytes_.size()) {
            failed_ = true;
            pos_ = bytes_.size();
            return {};
        }
        std::string s(reinterpret_cast<const char *>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

private:
    std::vector<unsigned char> bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace

Manifest Manifest::load(const std::string &backupDir)
{
    Manifest m;
    std::error_code ec;
    m.backupDir_ = fs::weakly_canonical(backupDir, ec).string();
    if (fs::is_regular_file(backupDir + "/Manifest.db", ec))
        m.loadDatabase(backupDir + "/Manifest.db");
    else if (fs::is_regular_file(backupDir + "/Manifest.mbdb", ec))
        m.loadMbdb(backupDir + "/Manifest.mbdb");
    return m;
}

void Manifest::add(ManifestEntry entry)
{
    byKey_.emplace(keyOf(entry.domain, entry.relativePath), entries_.size());
    entries_.push_back(std::move(entry));
}

void Manifest::loadDatabase(const std::string &path)
{
    auto db = Database::open(path);
    if (!db || !db->hasTable("Files")) {
        readable_ = false;
        return;
    }
    Statement q(*db, "SELECT fileID, domain, relativePath FROM Files WHERE flags = ?1 ORDER BY rowid");
    q.bind(1, kFlagFile);
    while (q.step()) {
        ManifestEntry e{toLower(q.text(0)), q.text(1), q.text(2)};
        if (isFileID(e.fileID))
            add(std::move(e));
    }
    readable_ = q.ok() && !q.failed();
}

void Manifest::loadMbdb(const std::string &path)
{
    auto bytes = readRegularFile(path, kMaxMbdbBytes);
    MbdbReader r(bytes ? std::move(*bytes) : std::vector<unsigned char>());
    if (r.number(4) != 0x6d626462 /* "mbdb" */ || r.number(2) < 0x0500) {
        readable_ = false;
        return;
    }
    while (!r.atEnd()) {
        ManifestEntry e;
        e.domain = r.text();
        e.relativePath = r.text();
        r.text();  // link target
        r.text();  // data hash
        r.text();  // encryption key
        const uint64_t mode = r.number(2);
        r.number(8);  // inode
        r.number(4);  // uid
        r.number(4);  // gid
        r.number(12); // three times
        r.number(8);  // size
        r.number(1);  // protection class
        const uint64_t properties = r.number(1);
        for (uint64_t i = 0; i < properties && !r.failed(); ++i) {
            r.text();
            r.text();
        }
        if (r.failed())
            return;
        if ((mode & 0xF000) == 0x8000) {
            e.fileID = sha1Hex(keyOf(e.domain, e.relativePath));
            add(std::move(e));
        }
    }
}

const ManifestEntry *Manifest::find(const std::string &domain, const std::string &relativePath) const
{
    const auto it = byKey_.find(keyOf(domain, relativePath));
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

std::vector<const ManifestEntry *> Manifest::under(const std::string &domain, const std::string &prefix) const
{
    std::vector<const ManifestEntry *> found;
    for (const ManifestEntry &e : entries_)
        if (e.domain == domain && startsWith(e.relativePath, prefix))
            found.push_back(&e);
    return found;
}

std::string Manifest::storedPath(const ManifestEntry &entry) const
{
    std::error_code ec;
    for (const std::string &candidate : {backupDir_ + "/" + entry.fileID.substr(0, 2) + "/" + entry.fileID,
                                         backupDir_ + "/" + entry.fileID}) {
        if (!fs::is_regular_file(candidate, ec))
            continue;
        const std::string real = fs::canonical(candidate, ec).string();
        if (!ec && startsWith(real, backupDir_ + "/"))
            return candidate;
    }
    return {};
}

std::string Manifest::pathOf(const std::string &domain, const std::string &relativePath) const
{
    const ManifestEntry *e = find(domain, relativePath);
    return e ? storedPath(*e) : std::string();
}

}  // namespace brenholt
