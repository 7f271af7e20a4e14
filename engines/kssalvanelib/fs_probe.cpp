/*
 * Asks libblkid two separate questions about an open source: which file system a byte range holds,
 * and which partitions its table lists. Each function makes its own probe and switches on only the
 * detection it needs, superblocks or partitions. Failures are not reported as errors; the caller
 * gets a result with found false, or an empty list. The descriptor stays the caller's.
 */
#include "fs_probe.h"

#include <algorithm>

#include <blkid/blkid.h>
#include <unistd.h>

namespace {

// The value belongs to the probe, so it is copied out; a missing value becomes an empty string.
std::string lookup(blkid_probe pr, const char* name)
{
    const char* value = nullptr;
    size_t len = 0;
    if (blkid_probe_lookup_value(pr, name, &value, &len) != 0 || !value)
        return {};
    return std::string(value);
}

// The volume header stands 1024 bytes into the volume. It is read directly because the type name
// "hfsplus" alone does not tell HFSX apart.
bool hasHfsxSignature(int fd, uint64_t offset)
{
    char sig[2] = {};
    return pread(fd, sig, 2, static_cast<off_t>(offset + 1024)) == 2 && sig[0] == 'H' && sig[1] == 'X';
}

// Frees the probe on every return path.
struct Probe {
    blkid_probe pr = blkid_new_probe();
    ~Probe()
    {
        if (pr)
            blkid_free_probe(pr);
    }
};

} // namespace

int32_t fileSystemCode(const std::string& type, const std::string& version, bool hfsxSignature)
{
    // Any vfat version other than "FAT32", an empty one included, gives 6.
    if (type == "vfat")
        return version == "FAT32" ? 11 : 6;
    if (type == "ntfs")
        return 7;
    if (type == "exfat")
        return 176;
    if (type == "hfsplus")
        return hfsxSignature ? 191 : 175;
    return 218;
}

FileSystemProbe probeFileSystem(int fd, uint64_t offset, uint64_t size)
{
    FileSystemProbe result;
    Probe p;
    if (!p.pr || blkid_probe_set_device(p.pr, fd, static_cast<blkid_loff_t>(offset), static_cast<blkid_loff_t>(size)) != 0)
        return result;
    blkid_probe_enable_superblocks(p.pr, 1);
    blkid_probe_set_superblocks_flags(p.pr, BLKID_SUBLKS_TYPE | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_VERSION);
    blkid_probe_enable_partitions(p.pr, 0);
    // Nonzero covers a read error, nothing recognised and several conflicting signatures alike;
    // all leave found false.
    if (blkid_do_safeprobe(p.pr) != 0)
        return result;
    const std::string type = lookup(p.pr, "TYPE");
    if (type.empty())
        return result;
    result.found = true;
    result.label = lookup(p.pr, "LABEL");
    result.fileSystem = fileSystemCode(type, lookup(p.pr, "VERSION"), type == "hfsplus" && hasHfsxSignature(fd, offset));
    return result;
}

std::vector<PartitionSlice> probePartitions(int fd, uint64_t size, bool* hasTable)
{
    std::vector<PartitionSlice> slices;
    *hasTable = false;
    Probe p;
    if (!p.pr || blkid_probe_set_device(p.pr, fd, 0, static_cast<blkid_loff_t>(size)) != 0)
        return slices;
    blkid_probe_enable_superblocks(p.pr, 0);
    blkid_probe_enable_partitions(p.pr, 1);
    blkid_probe_set_partitions_flags(p.pr, BLKID_PARTS_ENTRY_DETAILS);
    // The list belongs to the probe and is valid only while p lives.
    blkid_partlist list = blkid_probe_get_partitions(p.pr);
    if (!list)
        return slices;
    *hasTable = blkid_partlist_get_table(list) != nullptr;
    const int n = blkid_partlist_numof_partitions(list);
    for (int i = 0; i < n; ++i) {
        blkid_partition part = blkid_partlist_get_partition(list, i);
        const blkid_loff_t start = blkid_partition_get_start(part);
        const blkid_loff_t count = blkid_partition_get_size(part);
        // Extended-partition containers hold no file system of their own.
        if (blkid_partition_is_extended(part) || start <= 0 || count <= 0)
            continue;
        // A partition running past the end of a cut-short image keeps what the image holds.
        const uint64_t sectors = size / 512;
        // Keeps the subtraction below from wrapping. An image of 1048576 bytes has 2048 sectors: a
        // partition at 2000 with 500 sectors is cut to 48, one at 2048 is dropped.
        if (static_cast<uint64_t>(start) >= sectors)
            continue;
        slices.push_back({static_cast<uint64_t>(start), std::min(static_cast<uint64_t>(count), sectors - static_cast<uint64_t>(start))});
    }
    return slices;
}
