#include "deleted_scan.h"

#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "ext_inode_guard.h"
#include "file_table.h"
#include "wide_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

namespace {

// A damaged file system may describe far more entries than exist; the walk ends there.
constexpr uint64_t kMaxEntries = 50'000'000;
constexpr size_t kMaxEntriesPerFolder = 5'000'000;
constexpr int kMaxDepth = 512;
constexpr const char kOrphanFolder[] = "$OrphanFiles";

struct ScanState {
    ScanState(TSK_FS_INFO* f, const std::wstring& name, uint64_t sectors, FileTable& t, INotifySink* k)
        : fs(f), volumeName(name), totalSectors(sectors), table(t), sink(k) {}

    TSK_FS_INFO* fs;
    std::wstring volumeName;
    uint64_t totalSectors;
    FileTable& table;
    INotifySink* sink;
    uint64_t entries = 0;
    uint64_t furthestInode = 0;
    int percent = -1;
    bool stopped = false;
    std::unordered_set<TSK_INUM_T> visitedFolders;
    std::vector<TSK_INUM_T> namedFreeInodes;   // freed inodes that an entry still names
};

uint32_t clampTime(time_t t)
{
    if (t <= 0)
        return 0;
    return static_cast<uint64_t>(t) > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(t);
}

// The walk joins raw names with "/": a "/" inside a name must not make two components of it.
std::string joinedName(const char* name)
{
    std::string joined = name;
    std::replace(joined.begin(), joined.end(), '/', '_');
    return joined + "/";
}

struct BlockCount {
    uint64_t total = 0;
    uint64_t taken = 0;
    uint64_t limit = 0;
};

TSK_WALK_RET_ENUM countBlock(TSK_FS_FILE*, TSK_OFF_T, TSK_DADDR_T, char*, size_t, TSK_FS_BLOCK_FLAG_ENUM flags, void* ptr)
{
    auto* count = static_cast<BlockCount*>(ptr);
    ++count->total;
    // Resident data lives in the file's own record, which is still free.
    if ((flags & TSK_FS_BLOCK_FLAG_ALLOC) && !(flags & TSK_FS_BLOCK_FLAG_RES))
        ++count->taken;
    return count->total >= count->limit ? TSK_WALK_STOP : TSK_WALK_CONT;
}

// 100 when no cluster of the file now belongs to another file, 0 when all do (or it has
// none), 50 in between.
int validityOf(TSK_FS_FILE* file, uint64_t size, unsigned blockSize)
{
    BlockCount count;
    count.limit = size / std::max(1u, blockSize) + 2;
    if (tsk_fs_file_walk(file, static_cast<TSK_FS_FILE_WALK_FLAG_ENUM>(TSK_FS_FILE_WALK_FLAG_AONLY | TSK_FS_FILE_WALK_FLAG_NOSPARSE), countBlock, &count) != 0)
        tsk_error_reset();
    if (count.total == 0 || count.taken == count.total)
        return 0;
    return count.taken == 0 ? 100 : 50;
}

bool isDeletedFileWithData(const TSK_FS_INFO* fs, const TSK_FS_NAME* name, const TSK_FS_FILE* f)
{
    if (!f->meta)
        return false;
    if (f->meta->type != TSK_FS_META_TYPE_REG || (f->meta->flags & TSK_FS_META_FLAG_ALLOC))
        return false;
    // A deleted file larger than its whole volume is a damaged entry; reading it would only
    // make the library allocate and walk its bogus size.
    if (f->meta->size <= 0 || static_cast<uint64_t>(f->meta->size) > volumeBytesOf(fs))
        return false;
    return std::strcmp(name->name, ".") != 0 && std::strcmp(name->name, "..") != 0;
}

// Answers false when the sink asked to stop.
bool reportProgress(ScanState& s, uint64_t inode)
{
    s.furthestInode = std::max(s.furthestInode, inode);
    const uint64_t last = std::max<uint64_t>(1, s.fs->last_inum);
    const int percent = static_cast<int>(std::min<uint64_t>(99, s.furthestInode * 100 / last));
    if (percent == s.percent)
        return true;
    s.percent = percent;
    if (s.sink->OnStateChange(NotifyProgress, static_cast<unsigned>(percent), 0, nullptr) == -1)
        return false;
    return s.sink->OnStateChange(NotifyScanSector, s.totalSectors * static_cast<unsigned>(percent) / 100, s.totalSectors, nullptr) != -1;
}

void walkFolder(ScanState& s, TSK_INUM_T folder, const std::string& path, int depth);

// Reports the entry when it is a deleted file; false when the sink asked to stop. f holds the
// entry's metadata.
bool visitEntry(ScanState& s, const TSK_FS_NAME* name, TSK_FS_FILE* f, const std::string& path)
{
    if (!reportProgress(s, name->meta_addr))
        return false;
    if (!isDeletedFileWithData(s.fs, name, f))
        return true;
    const FileTable::Folder folder = s.table.folder(folderPathOf(s.volumeName, path.c_str()));
    FoundFileData data;
    data.name = widen(name->name ? name->name : "");
    data.folder = folder.path;
    data.size = static_cast<uint64_t>(f->meta->size);
    data.createTime = clampTime(f->meta->crtime);
    data.modifyTime = clampTime(f->meta->mtime);
    data.validity = validityOf(f, data.size, s.fs->block_size);
    data.directoryKey = folder.key;
    data.inode = f->meta->addr;
    FoundFile* found = s.table.add(std::move(data));
    return s.sink->OnStateChange(NotifyFoundFile, 0, 0, static_cast<IFileInfo*>(found)) != -1;
}

bool isSubfolder(const ScanState& s, const TSK_FS_NAME* name, const TSK_FS_FILE* f)
{
    if (!f->meta || !TSK_FS_IS_DIR_META(f->meta->type))
        return false;
    if (std::strcmp(name->name, ".") == 0 || std::strcmp(name->name, "..") == 0)
        return false;
    // The orphan search of ext file systems loads every inode, trusting sizes that a damaged
    // inode table makes huge; freed ext inodes keep no data worth that risk.
    return !(TSK_FS_TYPE_ISEXT(s.fs->ftype) && f->meta->type == TSK_FS_META_TYPE_VIRT_DIR);
}

// A folder claiming more bytes than its volume holds is damaged: the library would spend
// minutes building its block list.
bool folderSizeIsSane(TSK_FS_INFO* fs, TSK_INUM_T folder)
{
    if (!inodeIsSafeToLoad(fs, folder))
        return false;
    TSK_FS_FILE* f = tsk_fs_file_open_meta(fs, nullptr, folder);
    if (!f) {
        tsk_error_reset();
        return false;
    }
    const bool sane = f->meta && f->meta->size >= 0 && static_cast<uint64_t>(f->meta->size) <= volumeBytesOf(fs);
    tsk_fs_file_close(f);
    return sane;
}

// The orphan search needs the freed inodes that names point to. The walk has met every name
// by the time it opens the orphan folder; given them, the library does not walk the whole
// tree a second time to find them.
void handOverNamedFreeInodes(ScanState& s)
{
    if (s.fs->list_inum_named)
        return;
    std::sort(s.namedFreeInodes.begin(), s.namedFreeInodes.end());
    s.namedFreeInodes.erase(std::unique(s.namedFreeInodes.begin(), s.namedFreeInodes.end()), s.namedFreeInodes.end());
    // In ascending order each one goes to the head of the library's descending list.
    TSK_LIST* named = nullptr;
    for (const TSK_INUM_T inode : s.namedFreeInodes)
        if (tsk_list_add(&named, inode) != 0) {
            tsk_list_free(named);
            tsk_error_reset();
            return;
        }
    s.fs->list_inum_named = named;
}

void walkFolder(ScanState& s, TSK_INUM_T folder, const std::string& path, int depth)
{
    if (depth > kMaxDepth || !s.visitedFolders.insert(folder).second || !folderSizeIsSane(s.fs, folder))
        return;
    if (folder == TSK_FS_ORPHANDIR_INUM(s.fs))
        handOverNamedFreeInodes(s);
    TSK_FS_DIR* dir = tsk_fs_dir_open_meta(s.fs, folder);
    if (!dir) {
        tsk_error_reset();
        return;
    }
    std::vector<std::pair<TSK_INUM_T, std::string>> subfolders;
    const size_t count = std::min<size_t>(tsk_fs_dir_getsize(dir), kMaxEntriesPerFolder);
    for (size_t i = 0; i < count && !s.stopped && s.entries < kMaxEntries; ++i, ++s.entries) {
        const TSK_FS_NAME* entry = tsk_fs_dir_get_name(dir, i);
        if (!entry || !inodeIsSafeToLoad(s.fs, entry->meta_addr))
            continue;
        TSK_FS_FILE* f = tsk_fs_dir_get(dir, i);
        if (!f) {
            tsk_error_reset();
            continue;
        }
        // Entries of the orphan folder come without their metadata.
        TSK_FS_FILE* loaded = nullptr;
        if (f->name && !f->meta && f->name->meta_addr) {
            loaded = tsk_fs_file_open_meta(s.fs, nullptr, f->name->meta_addr);
            if (!loaded)
                tsk_error_reset();
        }
        TSK_FS_FILE* withMeta = loaded ? loaded : f;
        if (withMeta->meta && (withMeta->meta->flags & TSK_FS_META_FLAG_UNALLOC))
            s.namedFreeInodes.push_back(withMeta->meta->addr);
        if (f->name) {
            if (!visitEntry(s, f->name, withMeta, path))
                s.stopped = true;
            else if (isSubfolder(s, f->name, withMeta))
                subfolders.emplace_back(withMeta->meta->addr, path + joinedName(f->name->name));
        }
        if (loaded)
            tsk_fs_file_close(loaded);
        tsk_fs_file_close(f);
    }
    tsk_fs_dir_close(dir);
    // The orphan folder comes last, after every folder whose names it must leave out.
    std::stable_partition(subfolders.begin(), subfolders.end(), [&](const auto& sub) { return sub.first != TSK_FS_ORPHANDIR_INUM(s.fs); });
    for (const auto& [inode, subPath] : subfolders) {
        if (s.stopped)
            return;
        walkFolder(s, inode, subPath, depth + 1);
    }
}

} // namespace

std::wstring folderPathOf(const std::wstring& volumeName, const char* tskPath)
{
    std::wstring folder = L"/" + volumeName;
    std::string rest = tskPath ? tskPath : "";
    if (rest.rfind(kOrphanFolder, 0) == 0)
        rest = "LostFile" + rest.substr(std::strlen(kOrphanFolder));
    // The file table splits and cleans the components.
    return rest.empty() ? folder : folder + L"/" + widen(rest.c_str());
}

int runDeletedScan(TSK_FS_INFO* fs, const std::wstring& volumeName, uint64_t totalSectors, FileTable& table, INotifySink* sink)
{
    ScanState state(fs, volumeName, totalSectors, table, sink);
    walkFolder(state, fs->root_inum, "", 0);
    if (state.stopped)
        return EngineStopped;
    if (sink->OnStateChange(NotifyProgress, 100, 0, nullptr) == -1)
        return EngineStopped;
    sink->OnStateChange(NotifyScanSector, totalSectors, totalSectors, nullptr);
    return EngineOk;
}
