#include "deleted_scan.h"

#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "file_table.h"
#include "wide_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A damaged file system may describe far more entries than exist; the walk ends there.
constexpr uint64_t kMaxEntries = 50'000'000;
constexpr const char kOrphanFolder[] = "$OrphanFiles";

struct ScanState {
    TSK_FS_INFO* fs;
    std::wstring volumeName;
    uint64_t totalSectors;
    FileTable& table;
    INotifySink* sink;
    uint64_t entries = 0;
    uint64_t furthestInode = 0;
    int percent = -1;
    bool stopped = false;
};

uint32_t clampTime(time_t t)
{
    if (t <= 0)
        return 0;
    return static_cast<uint64_t>(t) > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(t);
}

std::wstring componentOf(const char* name)
{
    std::wstring w = widen(name ? name : "");
    std::replace(w.begin(), w.end(), L'/', L'_');
    return w;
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

bool isDeletedFileWithData(const TSK_FS_FILE* f)
{
    if (!f->name || !f->meta)
        return false;
    if (f->meta->type != TSK_FS_META_TYPE_REG || (f->meta->flags & TSK_FS_META_FLAG_ALLOC))
        return false;
    if (f->meta->size <= 0)
        return false;
    return std::strcmp(f->name->name, ".") != 0 && std::strcmp(f->name->name, "..") != 0;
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

TSK_WALK_RET_ENUM visit(TSK_FS_FILE* f, const char* path, void* ptr)
{
    auto& s = *static_cast<ScanState*>(ptr);
    if (++s.entries > kMaxEntries)
        return TSK_WALK_STOP;
    if (!reportProgress(s, f->name ? f->name->meta_addr : 0)) {
        s.stopped = true;
        return TSK_WALK_STOP;
    }
    if (!isDeletedFileWithData(f))
        return TSK_WALK_CONT;

    const std::wstring folder = folderPathOf(s.volumeName, path);
    FoundFileData data;
    data.name = componentOf(f->name->name);
    data.fullPath = folder + L"/" + data.name;
    data.size = static_cast<uint64_t>(f->meta->size);
    data.createTime = clampTime(f->meta->crtime);
    data.modifyTime = clampTime(f->meta->mtime);
    data.validity = validityOf(f, data.size, s.fs->block_size);
    data.directoryKey = s.table.directoryKey(folder);
    data.inode = f->meta->addr;
    FoundFile* found = s.table.add(std::move(data));
    if (s.sink->OnStateChange(NotifyFoundFile, 0, 0, static_cast<IFileInfo*>(found)) == -1) {
        s.stopped = true;
        return TSK_WALK_STOP;
    }
    return TSK_WALK_CONT;
}

} // namespace

std::wstring folderPathOf(const std::wstring& volumeName, const char* tskPath)
{
    std::wstring folder = L"/" + volumeName;
    std::string rest = tskPath ? tskPath : "";
    if (rest.rfind(kOrphanFolder, 0) == 0)
        rest = "LostFile" + rest.substr(std::strlen(kOrphanFolder));
    size_t start = 0;
    while (start < rest.size()) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        if (end > start)
            folder += L"/" + componentOf(rest.substr(start, end - start).c_str());
        start = end + 1;
    }
    return folder;
}

int runDeletedScan(TSK_FS_INFO* fs, const std::wstring& volumeName, uint64_t totalSectors, FileTable& table, INotifySink* sink)
{
    ScanState state{fs, volumeName, totalSectors, table, sink};
    const auto flags = static_cast<TSK_FS_DIR_WALK_FLAG_ENUM>(TSK_FS_DIR_WALK_FLAG_ALLOC | TSK_FS_DIR_WALK_FLAG_UNALLOC | TSK_FS_DIR_WALK_FLAG_RECURSE);
    // A damaged folder ends the walk; what was found before it stays reported.
    if (tsk_fs_dir_walk(fs, fs->root_inum, flags, visit, &state) != 0)
        tsk_error_reset();
    if (state.stopped)
        return EngineStopped;
    if (sink->OnStateChange(NotifyProgress, 100, 0, nullptr) == -1)
        return EngineStopped;
    sink->OnStateChange(NotifyScanSector, totalSectors, totalSectors, nullptr);
    return EngineOk;
}
