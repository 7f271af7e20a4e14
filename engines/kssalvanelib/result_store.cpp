/*
 * Saves a scan's source and its found files in an SQLite database and loads them back. Saving
 * fills a partial file, closes it and renames it into place. Loading goes from the outside in:
 * first the kind of file, then the two numbers that mark the format, then the one source row, then
 * the file rows. Numbers, paths and runs are checked as they are read, and the first mismatch
 * refuses the whole file with EngineBadResultFile.
 */
#include "result_store.h"

#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "common/inc/irecoverymanagement.h"
#include "path_component.h"
#include "wide_text.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stored as SQLite's application_id; loading refuses a file with another value, so changing it
// shuts out results saved before.
constexpr int kApplicationId = 0x53764c52;
// Loading accepts this number alone, so raise it when the tables change; otherwise files with
// other columns would pass the check.
constexpr int kFormatVersion = 2;

// Closes the connection at the end of its scope, also after a failed open. It must be declared
// before any Statement on it, because sqlite3_close refuses while statements are still open.
struct Database {
    sqlite3* db = nullptr;
    ~Database() { sqlite3_close(db); }
};

// A result file held open: only a regular file, opened without waiting (a FIFO would block).
struct ResultFile {
    int fd = -1;
    explicit ResultFile(const std::string& path)
    {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat st;
        // The check is made on the open descriptor rather than the path, so the file cannot be
        // swapped between check and use.
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~ResultFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Read through the descriptor already checked, immutable: no lock, journal or WAL files.
    std::string uri() const { return "file:/proc/self/fd/" + std::to_string(fd) + "?mode=ro&immutable=1"; }
};

// A failed prepare leaves stmt null, which users test before stepping; finalizing null does
// nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass temporaries that are
// gone before the step.
bool bindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// A NULL column gives an empty string. The byte count is asked after the text, since fetching the
// text may convert the value and change its length.
std::string columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Writes *ok only on failure, so one flag that starts as true can collect the outcome of several
// calls.
int pragmaValue(sqlite3* db, const char* sql, bool* ok)
{
    Statement st(db, sql);
    if (!st.stmt || sqlite3_step(st.stmt) != SQLITE_ROW) {
        *ok = false;
        return 0;
    }
    return sqlite3_column_int(st.stmt, 0);
}

// Runs of a file found by content as "offset:length" pairs joined by commas; empty for others.
std::string extentsText(const std::vector<FileExtent>& extents)
{
    // Runs of 512 bytes at 0 and 100 bytes at 4096 give "0:512,4096:100".
    std::string text;
    for (const FileExtent& e : extents)
        text += (text.empty() ? "" : ",") + std::to_string(e.offset) + ":" + std::to_string(e.length);
    return text;
}

// Reads what extentsText writes. The lengths must add up to the file size, so "0:512,4096:100"
// fits only a file of 612 bytes; empty text fits any size. On failure out may already hold the
// runs read before it.
bool parseExtents(const std::string& text, uint64_t fileSize, std::vector<FileExtent>* out)
{
    uint64_t total = 0;
    for (const char* p = text.data(), *end = text.data() + text.size(); p < end;) {
        FileExtent e;
        auto r = std::from_chars(p, end, e.offset);
        if (r.ec != std::errc() || r.ptr == end || *r.ptr != ':')
            return false;
        r = std::from_chars(r.ptr + 1, end, e.length);
        // A sum that wraps past 64 bits comes out smaller than the offset, which the last test
        // catches.
        if (r.ec != std::errc() || (r.ptr != end && *r.ptr != ',') || e.length == 0 || e.offset + e.length < e.offset)
            return false;
        total += e.length;
        out->push_back(e);
        p = r.ptr == end ? end : r.ptr + 1;
    }
    return out->empty() || total == fileSize;
}

// Returns false for a failure and for a stop alike; only *stopped tells them apart.
bool writeAll(sqlite3* db, const ScanSource& source, const std::vector<FoundFile*>& files, INotifySink* sink, bool* stopped)
{
    // Journal and syncing can be off because a broken write costs only the partial file, which the
    // caller removes. BEGIN puts all inserts into one transaction; without it each row would be
    // its own.
    if (!exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;")
        || !exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId) + "; PRAGMA user_version=" + std::to_string(kFormatVersion) + ";").c_str())
        || !exec(db, "CREATE TABLE source(path TEXT NOT NULL, offset INTEGER NOT NULL, size INTEGER NOT NULL, volume TEXT NOT NULL,"
                     " kind INTEGER NOT NULL, volume_id TEXT NOT NULL);"
                     "CREATE TABLE files(name TEXT NOT NULL, path TEXT NOT NULL, size INTEGER NOT NULL, ctime INTEGER NOT NULL,"
                     " mtime INTEGER NOT NULL, validity INTEGER NOT NULL, dirkey INTEGER NOT NULL, inode INTEGER NOT NULL,"
                     " extents TEXT NOT NULL);"
                     "BEGIN;"))
        return false;
    {
        Statement st(db, "INSERT INTO source VALUES(?,?,?,?,?,?)");
        if (!st.stmt || !bindText(st.stmt, 1, source.sourcePath)
            || sqlite3_bind_int64(st.stmt, 2, static_cast<sqlite3_int64>(source.offsetBytes)) != SQLITE_OK
            || sqlite3_bind_int64(st.stmt, 3, static_cast<sqlite3_int64>(source.sizeBytes)) != SQLITE_OK
            || !bindText(st.stmt, 4, narrow(source.volumeName))
            || sqlite3_bind_int(st.stmt, 5, source.scanKind) != SQLITE_OK || !bindText(st.stmt, 6, source.volumeId)
            || sqlite3_step(st.stmt) != SQLITE_DONE)
            return false;
    }
    Statement st(db, "INSERT INTO files VALUES(?,?,?,?,?,?,?,?,?)");
    if (!st.stmt)
        return false;
    int percent = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        // i counts the files already written, so three files report 0, 33 and 66. An empty list
        // never gets here, which also avoids a division by zero.
        const int now = static_cast<int>(i * 100 / files.size());
        if (now != percent) {
            percent = now;
            if (sink && sink->OnStateChange(NotifyProgress, static_cast<unsigned>(percent), 0, nullptr) == -1) {
                *stopped = true;
                return false;
            }
        }
        const FoundFileData& f = files[i]->data();
        // SQLite refuses to bind to a statement that was stepped and not reset, so this comes
        // before the binds.
        sqlite3_reset(st.stmt);
        if (!bindText(st.stmt, 1, narrow(f.name)) || !bindText(st.stmt, 2, narrow(f.fullPath()))
            || sqlite3_bind_int64(st.stmt, 3, static_cast<sqlite3_int64>(f.size)) != SQLITE_OK
            || sqlite3_bind_int64(st.stmt, 4, f.createTime) != SQLITE_OK
            || sqlite3_bind_int64(st.stmt, 5, f.modifyTime) != SQLITE_OK
            || sqlite3_bind_int(st.stmt, 6, f.validity) != SQLITE_OK
            || sqlite3_bind_int(st.stmt, 7, f.directoryKey) != SQLITE_OK
            || sqlite3_bind_int64(st.stmt, 8, static_cast<sqlite3_int64>(f.inode)) != SQLITE_OK
            || !bindText(st.stmt, 9, extentsText(f.extents))
            || sqlite3_step(st.stmt) != SQLITE_DONE)
            return false;
    }
    return exec(db, "COMMIT;");
}

} // namespace

int saveScanResult(const std::string& path, const ScanSource& source, const std::vector<FoundFile*>& files, INotifySink* sink)
{
    if (path.empty())
        return EngineFailed;
    // Written beside the target and moved over it at the end, so no half file is ever left.
    const std::string partial = path + ".partial";
    // A leftover from a broken save would already hold the tables and make CREATE TABLE fail.
    std::remove(partial.c_str());
    bool stopped = false;
    bool written = false;
    {
        // The inner scope closes the database before the file is renamed or removed.
        Database d;
        if (sqlite3_open_v2(partial.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
            written = writeAll(d.db, source, files, sink, &stopped);
    }
    if (written && std::rename(partial.c_str(), path.c_str()) == 0) {
        // The answer is ignored, as the result is already in place and a stop would come too late.
        if (sink)
            sink->OnStateChange(NotifyProgress, 100, 0, nullptr);
        return EngineOk;
    }
    // Reached after a stop, a failed write or a failed rename; an earlier result at path is still
    // as it was.
    std::remove(partial.c_str());
    return stopped ? EngineStopped : EngineFailed;
}

// *files is replaced only on success, but *source is filled along the way, so neither is to be
// used unless EngineOk is returned.
int loadScanResult(const std::string& path, ScanSource* source, std::vector<FoundFileData>* files)
{
    // Declared before the database, so the descriptor is open while SQLite opens the uri and is
    // closed after the connection.
    const ResultFile file(path);
    if (file.fd < 0)
        return EngineBadResultFile;
    Database d;
    if (sqlite3_open_v2(file.uri().c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return EngineBadResultFile;
    bool ok = true;
    // SQLite reads the file's header only on first use, so a file that is no database fails here
    // and not at the open. ok is tested last, after both calls could clear it.
    if (pragmaValue(d.db, "PRAGMA application_id", &ok) != kApplicationId || pragmaValue(d.db, "PRAGMA user_version", &ok) != kFormatVersion || !ok)
        return EngineBadResultFile;
    {
        Statement st(d.db, "SELECT path, offset, size, volume, kind, volume_id FROM source");
        if (!st.stmt || sqlite3_step(st.stmt) != SQLITE_ROW)
            return EngineBadResultFile;
        source->sourcePath = columnText(st.stmt, 0);
        const sqlite3_int64 offset = sqlite3_column_int64(st.stmt, 1);
        const sqlite3_int64 size = sqlite3_column_int64(st.stmt, 2);
        if (offset < 0 || size < 0 || source->sourcePath.empty())
            return EngineBadResultFile;
        source->offsetBytes = static_cast<uint64_t>(offset);
        source->sizeBytes = static_cast<uint64_t>(size);
        source->volumeName = cleanPathComponent(widen(columnText(st.stmt, 3)));
        source->scanKind = sqlite3_column_int(st.stmt, 4);
        source->volumeId = columnText(st.stmt, 5);
        if (source->scanKind != ScanKindDeletedFiles && source->scanKind != ScanKindRaw)
            return EngineBadResultFile;
        // Exactly one source row is accepted; with a second one it would be unclear which source
        // the files belong to.
        if (sqlite3_step(st.stmt) != SQLITE_DONE)
            return EngineBadResultFile;
    }
    // The rowid order gives the files back in the order they were saved.
    Statement st(d.db, "SELECT name, path, size, ctime, mtime, validity, dirkey, inode, extents FROM files ORDER BY rowid");
    if (!st.stmt)
        return EngineBadResultFile;
    std::vector<FoundFileData> loaded;
    std::map<std::wstring, std::shared_ptr<const std::wstring>> folders;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        FoundFileData f;
        const std::wstring storedName = widen(columnText(st.stmt, 0));
        const std::wstring fullPath = widen(columnText(st.stmt, 1));
        const sqlite3_int64 size = sqlite3_column_int64(st.stmt, 2);
        const sqlite3_int64 ctime = sqlite3_column_int64(st.stmt, 3);
        const sqlite3_int64 mtime = sqlite3_column_int64(st.stmt, 4);
        f.validity = sqlite3_column_int(st.stmt, 5);
        f.directoryKey = sqlite3_column_int(st.stmt, 6);
        const sqlite3_int64 inode = sqlite3_column_int64(st.stmt, 7);
        // The path is "/<volume>/.../<name>": its folder part is shared like a scan's.
        const size_t slash = fullPath.rfind(L'/');
        // The path must end in the stored name: "/Vol/a.txt" passes with "a.txt", while "/a.txt"
        // fails because it has no volume folder. The times are limited to 32 bits since they are
        // narrowed below.
        if (storedName.empty() || storedName.find(L'/') != std::wstring::npos || fullPath.empty() || fullPath[0] != L'/'
            || slash == 0 || slash == std::wstring::npos || fullPath.compare(slash + 1, std::wstring::npos, storedName) != 0
            || size < 0 || inode < 0 || ctime < 0 || ctime > 0xFFFFFFFFll || mtime < 0 || mtime > 0xFFFFFFFFll
            || f.validity < 0 || f.validity > 100)
            return EngineBadResultFile;
        f.size = static_cast<uint64_t>(size);
        f.createTime = static_cast<uint32_t>(ctime);
        f.modifyTime = static_cast<uint32_t>(mtime);
        f.inode = static_cast<uint64_t>(inode);
        if (!parseExtents(columnText(st.stmt, 8), f.size, &f.extents))
            return EngineBadResultFile;
        // Reported like a scan's paths: cleaned components, none that climbs.
        f.name = storedName;
        // Keyed by the folder as stored, so each distinct one is cleaned once and its files share
        // the string.
        auto& shared = folders[fullPath.substr(0, slash)];
        if (!shared)
            shared = std::make_shared<const std::wstring>(cleanFolderPath(fullPath.substr(0, slash)));
        // A folder made of slashes alone has no components left after cleaning.
        if (shared->empty())
            return EngineBadResultFile;
        f.folder = shared;
        loaded.push_back(std::move(f));
    }
    // The loop also ends on a read error; only SQLITE_DONE shows that all rows were seen.
    if (rc != SQLITE_DONE)
        return EngineBadResultFile;
    *files = std::move(loaded);
    return EngineOk;
}
