#include "device_list.h"

#include "common/inc/irecoverymanagement.h"
#include "fs_probe.h"
#include "mount_table.h"
#include "source_file.h"
#include "wide_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSector = 512;
// Holes in a partition table smaller than the usual 1 MiB alignment are not worth listing.
constexpr uint64_t kMinGapSectors = 2048;

struct Fd {
    int fd;
    explicit Fd(const std::string& path) : fd(openSource(path)) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string readLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string s;
    std::getline(in, s);
    return s;
}

std::string trimmed(std::string s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    return s.substr(i);
}

uint64_t sourceSize(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return 0;
    if (S_ISBLK(st.st_mode)) {
        uint64_t bytes = 0;
        return ioctl(fd, BLKGETSIZE64, &bytes) == 0 ? bytes : 0;
    }
    return static_cast<uint64_t>(st.st_size);
}

void describeFileSystem(int fd, DeviceDescription& d)
{
    if (fd < 0)
        return;
    const FileSystemProbe probe = probeFileSystem(fd, d.offsetBytes, d.sizeBytes);
    d.fileSystem = probe.fileSystem;
    d.name = widen(trimmed(probe.label));
}

DeviceDescription gapOf(const DeviceDescription& drive, uint64_t start, uint64_t end)
{
    DeviceDescription gap = drive;
    gap.kind = 2;
    gap.offsetBytes = drive.offsetBytes + start * kSector;
    gap.startSector = start;
    gap.sectorCount = end - start;
    gap.sizeBytes = gap.sectorCount * kSector;
    gap.fileSystem = 219;
    gap.name = L"Unallocated";
    gap.mountPoint.clear();
    return gap;
}

// Partitions in table order followed by the holes between them.
void appendSlices(const DeviceDescription& drive, std::vector<DeviceDescription> parts, std::vector<DeviceDescription>& out)
{
    std::vector<DeviceDescription> sorted = parts;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.startSector < b.startSector; });
    const uint64_t total = drive.sizeBytes / kSector;
    uint64_t cursor = 0;
    for (const DeviceDescription& p : sorted) {
        if (p.startSector > cursor && p.startSector - cursor > kMinGapSectors)
            parts.push_back(gapOf(drive, cursor, p.startSector));
        cursor = std::max(cursor, p.startSector + p.sectorCount);
    }
    if (total > cursor && total - cursor > kMinGapSectors)
        parts.push_back(gapOf(drive, cursor, total));
    out.push_back(drive);
    out.insert(out.end(), parts.begin(), parts.end());
}

bool skipped(const std::string& name, const fs::path& sysDir)
{
    if (name.rfind("ram", 0) == 0 || name.rfind("zram", 0) == 0)
        return true;
    if (name.rfind("loop", 0) == 0)
        return trimmed(readLine(sysDir / "loop" / "backing_file")).empty();
    return false;
}

void appendSystemDevices(std::vector<DeviceDescription>& out, int& diskNumber)
{
    const auto mounts = readMountTable();
    std::error_code ec;
    std::vector<std::string> disks;
    for (const auto& entry : fs::directory_iterator("/sys/block", ec))
        disks.push_back(entry.path().filename().string());
    std::sort(disks.begin(), disks.end());
    for (const std::string& name : disks) {
        const fs::path sysDir = fs::path("/sys/block") / name;
        if (skipped(name, sysDir))
            continue;
        DeviceDescription drive;
        drive.kind = 1;
        drive.sourcePath = "/dev/" + name;
        Fd fd(drive.sourcePath);
        drive.sizeBytes = fd.fd >= 0 ? sourceSize(fd.fd) : 0;
        if (drive.sizeBytes == 0)
            drive.sizeBytes = std::strtoull(readLine(sysDir / "size").c_str(), nullptr, 10) * kSector;
        if (drive.sizeBytes == 0)
            continue;
        drive.sectorCount = drive.sizeBytes / kSector;
        drive.diskNumber = diskNumber++;
        drive.driveName = driveModel(sysDir, name);
        drive.name = widen(drive.driveName);
        drive.diskName = drive.name;
        drive.diskSizeBytes = drive.sizeBytes;
        auto mount = mounts.find(trimmed(readLine(sysDir / "dev")));
        if (mount != mounts.end())
            drive.mountPoint = mount->second;

        std::vector<DeviceDescription> parts;
        for (const auto& entry : fs::directory_iterator(sysDir, ec)) {
            const std::string partName = entry.path().filename().string();
            if (partName.rfind(name, 0) != 0 || !fs::exists(entry.path() / "partition"))
                continue;
            DeviceDescription part = drive;
            part.kind = 2;
            part.sourcePath = "/dev/" + partName;
            part.offsetBytes = 0;
            part.startSector = std::strtoull(readLine(entry.path() / "start").c_str(), nullptr, 10);
            part.sectorCount = std::strtoull(readLine(entry.path() / "size").c_str(), nullptr, 10);
            part.sizeBytes = part.sectorCount * kSector;
            part.name.clear();
            part.mountPoint.clear();
            auto partMount = mounts.find(trimmed(readLine(entry.path() / "dev")));
            if (partMount != mounts.end())
                part.mountPoint = partMount->second;
            Fd partFd(part.sourcePath);
            describeFileSystem(partFd.fd, part);
            parts.push_back(part);
        }
        if (parts.empty() && fd.fd >= 0) {
            const FileSystemProbe probe = probeFileSystem(fd.fd, 0, drive.sizeBytes);
            if (probe.found) {
                DeviceDescription bare = drive;
                bare.kind = 2;
                bare.fileSystem = probe.fileSystem;
                bare.name = widen(trimmed(probe.label));
                out.push_back(bare);
                continue;
            }
        }
        appendSlices(drive, parts, out);
    }
}

} // namespace

// The vendor file holds a bus id on many buses (virtio's "0x1af4"), never a name to show.
std::string driveModel(const fs::path& sysDir, const std::string& kernelName)
{
    const std::string model = trimmed(readLine(sysDir / "device" / "model"));
    return model.empty() ? kernelName : model;
}

void appendImageDevices(const std::string& imagePath, int diskNumber, std::vector<DeviceDescription>& out)
{
    Fd fd(imagePath);
    DeviceDescription drive;
    drive.kind = 1;
    drive.sourcePath = imagePath;
    drive.sizeBytes = fd.fd >= 0 ? sourceSize(fd.fd) : 0;
    drive.sectorCount = drive.sizeBytes / kSector;
    drive.diskNumber = diskNumber;
    drive.driveName = fs::path(imagePath).filename().string();
    drive.name = widen(drive.driveName);
    drive.diskName = drive.name;
    drive.diskSizeBytes = drive.sizeBytes;
    // Every image is a drive of its own, so that a lost-partition search can run on an image
    // whose table was wiped, and its partitions never hang under another drive.
    if (fd.fd < 0) {
        // Its partition too, so that a scan of it tells why it cannot be read.
        DeviceDescription part = drive;
        part.kind = 2;
        out.push_back(drive);
        out.push_back(part);
        return;
    }
    const FileSystemProbe bare = probeFileSystem(fd.fd, 0, drive.sizeBytes);
    bool hasTable = false;
    const std::vector<PartitionSlice> slices = bare.found ? std::vector<PartitionSlice>{} : probePartitions(fd.fd, drive.sizeBytes, &hasTable);
    if (bare.found || !hasTable) {
        DeviceDescription part = drive;
        part.kind = 2;
        part.fileSystem = bare.fileSystem;
        part.name = widen(trimmed(bare.label));
        out.push_back(drive);
        out.push_back(part);
        return;
    }
    std::vector<DeviceDescription> parts;
    for (const PartitionSlice& slice : slices) {
        DeviceDescription part = drive;
        part.kind = 2;
        part.offsetBytes = slice.startSector * kSector;
        part.startSector = slice.startSector;
        part.sectorCount = slice.sectorCount;
        part.sizeBytes = slice.sectorCount * kSector;
        part.name.clear();
        describeFileSystem(fd.fd, part);
        parts.push_back(part);
    }
    appendSlices(drive, parts, out);
}

std::vector<DeviceDescription> listDevices()
{
    std::vector<DeviceDescription> out;
    int diskNumber = 0;
    appendSystemDevices(out, diskNumber);
    if (const char* images = std::getenv("SALVANE_DISK_IMAGES")) {
        std::string list(images);
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            const std::string path = list.substr(start, end - start);
            if (!path.empty())
                appendImageDevices(path, diskNumber++, out);
            start = end + 1;
        }
    }
    if (out.size() > static_cast<size_t>(kMaxDeviceCount))
        out.resize(kMaxDeviceCount);
    return out;
}
