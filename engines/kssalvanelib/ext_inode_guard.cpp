#include "ext_inode_guard.h"

#include <tsk/fs/tsk_ext2fs.h>

#include <cstdint>

namespace {

constexpr uint32_t kInlineDataFlag = 0x10000000;
constexpr size_t kInodeFieldsRead = 0x70;

// ext keeps every number little-endian.
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool readAt(TSK_FS_INFO* fs, TSK_OFF_T offset, uint8_t* buffer, size_t length)
{
    if (tsk_fs_read(fs, offset, reinterpret_cast<char*>(buffer), length) != static_cast<ssize_t>(length)) {
        tsk_error_reset();
        return false;
    }
    return true;
}

} // namespace

bool inodeIsSafeToLoad(TSK_FS_INFO* fs, TSK_INUM_T inode)
{
    if (!TSK_FS_TYPE_ISEXT(fs->ftype) || inode < 1 || inode >= TSK_FS_ORPHANDIR_INUM(fs))
        return true;
    auto* ext = reinterpret_cast<EXT2FS_INFO*>(fs);
    const ext2fs_sb* sb = ext->fs;
    const uint32_t perGroup = le32(sb->s_inodes_per_group);
    if (perGroup == 0 || ext->inode_size < kInodeFieldsRead)
        return true;
    const bool wide = (le32(sb->s_feature_incompat) & EXT2FS_FEATURE_INCOMPAT_64BIT) != 0;
    const uint16_t descSize = wide ? le16(sb->s_desc_size) : 32;
    if (descSize < 32)
        return true;

    const uint64_t group = (inode - 1) / perGroup;
    const uint64_t index = (inode - 1) % perGroup;
    uint8_t desc[64] = {};
    if (!readAt(fs, ext->groups_offset + static_cast<TSK_OFF_T>(group * descSize), desc, descSize >= 64 ? 64 : 32))
        return true;
    uint64_t table = le32(desc + 8);
    if (wide && descSize >= 64)
        table |= static_cast<uint64_t>(le32(desc + 0x28)) << 32;
    if (table >= fs->block_count)
        return true;

    uint8_t raw[kInodeFieldsRead] = {};
    if (!readAt(fs, static_cast<TSK_OFF_T>(table * fs->block_size + index * ext->inode_size), raw, sizeof raw))
        return true;
    const uint32_t flags = le32(raw + 0x20);
    const uint64_t size = le32(raw + 0x04) | (static_cast<uint64_t>(le32(raw + 0x6C)) << 32);
    // Inline data fits in the inode and one extended-attribute block at most.
    return !(flags & kInlineDataFlag) || size <= static_cast<uint64_t>(ext->inode_size) + fs->block_size;
}
