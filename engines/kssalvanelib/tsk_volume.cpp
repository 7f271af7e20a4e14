#include "tsk_volume.h"

#include "common/inc/engineresult.h"
#include "source_file.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

int TskVolume::open(const std::string& sourcePath, uint64_t offsetBytes, std::unique_ptr<TskVolume>* out)
{
    // Tell a missing permission apart from an unreadable file system, for the user's sake.
    const int probe = openSource(sourcePath);
    if (probe < 0)
        return errno == EACCES || errno == EPERM ? EngineNoPermission : EngineFailed;
    ::close(probe);

    TSK_IMG_INFO* img = tsk_img_open_utf8_sing(sourcePath.c_str(), TSK_IMG_TYPE_RAW, 0);
    if (!img) {
        tsk_error_reset();
        return EngineFailed;
    }
    TSK_FS_INFO* fs = tsk_fs_open_img(img, static_cast<TSK_OFF_T>(offsetBytes), TSK_FS_TYPE_DETECT);
    if (!fs) {
        tsk_error_reset();
        tsk_img_close(img);
        return EngineNoFileSystem;
    }
    // The library sizes its work by the block count an ext superblock claims; one claiming
    // more blocks than the source holds is damaged beyond a walk.
    if (TSK_FS_TYPE_ISEXT(fs->ftype) && fs->block_size > 0 && fs->block_count > sourceBytesOf(fs) / fs->block_size) {
        tsk_fs_close(fs);
        tsk_img_close(img);
        return EngineNoFileSystem;
    }
    out->reset(new TskVolume(img, fs));
    return EngineOk;
}

uint64_t sourceBytesOf(const TSK_FS_INFO* fs)
{
    const TSK_OFF_T size = fs->img_info ? fs->img_info->size : 0;
    return size > fs->offset ? static_cast<uint64_t>(size - fs->offset) : 0;
}

uint64_t volumeBytesOf(const TSK_FS_INFO* fs)
{
    const uint64_t source = sourceBytesOf(fs);
    const uint64_t blockSize = std::max<uint64_t>(fs->block_size, 1);
    return fs->block_count > source / blockSize ? source : static_cast<uint64_t>(fs->block_count) * blockSize;
}

std::string TskVolume::volumeId() const
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < fs_->fs_id_used && i < TSK_FS_INFO_FS_ID_LEN; ++i) {
        hex.push_back(digits[fs_->fs_id[i] >> 4]);
        hex.push_back(digits[fs_->fs_id[i] & 0x0F]);
    }
    return hex;
}

TskVolume::~TskVolume()
{
    tsk_fs_close(fs_);
    tsk_img_close(img_);
}
