#include "erase_file.h"

#include "common/inc/engineresult.h"
#include "erase_mounts.h"

#include <tsk/libtsk.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

struct TskFs {
    TSK_IMG_INFO* img = nullptr;
    TSK_FS_INFO* fs = nullptr;
    ~TskFs()
    {
        if (fs)
            tsk_fs_close(fs);
        if (img)
            tsk_img_close(img);
    }
};

int openFs(const std::string& sourcePath, uint64_t fsOffset, TskFs* out)
{
    const TSK_TCHAR* images[] = {reinterpret_cast<const TSK_TCHAR*>(sourcePath.c_str())};
    out->img = tsk_img_open(1, images, TSK_IMG_TYPE_RAW, 0);
    if (!out->img) {
        tsk_error_reset();
        return EngineNoPermission;
    }
    out->fs = tsk_fs_open_img(out->img, static_cast<TSK_OFF_T>(fsOffset), TSK_FS_TYPE_DETECT);
    if (!out->fs) {
        tsk_error_reset();
        return EngineNoFileSystem;
    }
    return EngineOk;
}

TSK_WALK_RET_ENUM collectBlock(TSK_FS_FILE*, TSK_OFF_T, TSK_DADDR_T addr, char*, size_t, TSK_FS_BLOCK_FLAG_ENUM flags, void* ptr)
{
    if (!(flags & (TSK_FS_BLOCK_FLAG_RES | TSK_FS_BLOCK_FLAG_SPARSE)))
        static_cast<std::set<TSK_DADDR_T>*>(ptr)->insert(addr);
    return TSK_WALK_CONT;
}

// Zeros every listed block the file system holds unallocated now.
int overwriteFreeBlocks(const std::string& sourcePath, uint64_t fsOffset, TSK_FS_INFO* fs, const std::set<TSK_DADDR_T>& blocks)
{
    std::set<TSK_DADDR_T> free;
    for (TSK_DADDR_T b : blocks)
        if (b >= fs->first_block && b <= fs->last_block && (fs->block_getflags(fs, b) & TSK_FS_BLOCK_FLAG_UNALLOC))
            free.insert(b);
    tsk_error_reset();
    if (free.empty())
        return EngineFailed;
    // Checked again right before the write: nothing must have mounted it meanwhile.
    if (sourceIsMounted(sourcePath))
        return EngineFailed;
    const int fd = ::open(sourcePath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return EngineNoPermission;
    const std::vector<char> zeros(fs->block_size, 0);
    int result = EngineOk;
    for (TSK_DADDR_T b : free) {
        const off_t at = static_cast<off_t>(fsOffset + uint64_t(b) * fs->block_size);
        size_t done = 0;
        while (done < zeros.size()) {
            const ssize_t n = ::pwrite(fd, zeros.data() + done, zeros.size() - done, at + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                result = EngineFailed;
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    if (::fsync(fd) != 0)
        result = EngineFailed;
    ::close(fd);
    return result;
}

} // namespace

int eraseDeletedFile(const std::string& sourcePath, uint64_t fsOffset, uint64_t inode)
{
    if (sourceIsMounted(sourcePath))
        return EngineFailed;
    TskFs tsk;
    if (const int opened = openFs(sourcePath, fsOffset, &tsk); opened != EngineOk)
        return opened;
    TSK_FS_FILE* file = tsk_fs_file_open_meta(tsk.fs, nullptr, static_cast<TSK_INUM_T>(inode));
    if (!file) {
        tsk_error_reset();
        return EngineFailed;
    }
    const bool deleted = file->meta && (file->meta->flags & TSK_FS_META_FLAG_UNALLOC);
    std::set<TSK_DADDR_T> blocks;
    if (deleted)
        tsk_fs_file_walk(file, static_cast<TSK_FS_FILE_WALK_FLAG_ENUM>(TSK_FS_FILE_WALK_FLAG_AONLY | TSK_FS_FILE_WALK_FLAG_SLACK | TSK_FS_FILE_WALK_FLAG_NOSPARSE),
                         collectBlock, &blocks);
    tsk_fs_file_close(file);
    tsk_error_reset();
    if (!deleted)
        return EngineFailed;
    return overwriteFreeBlocks(sourcePath, fsOffset, tsk.fs, blocks);
}

int eraseExtents(const std::string& sourcePath, uint64_t fsOffset, const std::vector<EraseExtent>& extents)
{
    if (sourceIsMounted(sourcePath))
        return EngineFailed;
    TskFs tsk;
    if (const int opened = openFs(sourcePath, fsOffset, &tsk); opened != EngineOk)
        return opened;
    std::set<TSK_DADDR_T> blocks;
    const uint64_t size = tsk.fs->block_size;
    for (const EraseExtent& e : extents)
        for (uint64_t b = e.offset / size; e.length && b <= (e.offset + e.length - 1) / size && b <= tsk.fs->last_block; ++b)
            blocks.insert(b);
    return overwriteFreeBlocks(sourcePath, fsOffset, tsk.fs, blocks);
}
