/*
 * Hands out devices and scan operators and owns both. Each device given out is recorded in
 * devices_ and known_, and calls that take a device pointer look it up there before using it. New
 * scans and loaded results alike end in keep, which holds the latest two. mutex_ guards these
 * members and is held for short steps only, not while devices are listed, opened or searched. The
 * public methods turn exceptions into EngineFailed.
 */
#include "recovery_management.h"

#include "common/inc/engineresult.h"
#include "device_list.h"
#include "raw_lost_partitions.h"
#include "source_file.h"
#include "tsk_volume.h"
#include "wide_text.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// The results tree names the volume folder as the disk page shows the partition.
std::wstring volumeFolderName(const std::wstring& name)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    // Trims blanks and tabs at both ends, then replaces slashes so that the volume stays a single
    // folder: " Data/1 " becomes "Data_1".
    size_t begin = 0, end = name.size();
    while (begin < end && blank(name[begin]))
        ++begin;
    while (end > begin && blank(name[end - 1]))
        --end;
    std::wstring folder = name.empty() ? L"Untitled" : name.substr(begin, end - begin);
    for (wchar_t& c : folder)
        if (c == L'/')
            c = L'_';
    return folder;
}

} // namespace

int RecoveryManagement::GetDeviceList(IDevice** list, int* count)
try {
    if (!list || !count)
        return EngineFailed;
    std::vector<DeviceDescription> found = listDevices();
    std::lock_guard lock(mutex_);
    int n = 0;
    for (DeviceDescription& d : found) {
        // Each call makes new objects, even for devices listed before, so pointers from earlier
        // calls stay usable beside the new ones.
        devices_.push_back(std::make_unique<Device>(std::move(d)));
        known_.insert(devices_.back().get());
        list[n++] = devices_.back().get();
    }
    *count = n;
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int RecoveryManagement::CreateScanOperator(IDevice* device, int kind, IFileManager** fileManager, IScanOperator** scanOperator)
try {
    if (!device || !fileManager || !scanOperator)
        return EngineFailed;
    Device* dev = nullptr;
    {
        std::lock_guard lock(mutex_);
        // The pointer is only compared, not followed, until it is found here; the cast below holds
        // because known_ receives nothing but Device objects.
        if (!known_.count(device))
            return EngineFailed;
        dev = static_cast<Device*>(device);
    }
    const DeviceDescription& d = dev->description();
    if (kind == ScanKindRaw)
        return createRawScan(dev, fileManager, scanOperator);
    if (kind != ScanKindDeletedFiles)
        return EngineNotSupported;
    // Refused before anything is opened, as this kind of scan needs a file system.
    if (d.kind != 2)
        return EngineNoFileSystem;
    std::unique_ptr<TskVolume> probe;
    // Opened here to report an unreadable volume at once and to take its id, which sourceOfResult
    // compares when a saved result is loaded.
    const int opened = TskVolume::open(d.sourcePath, d.offsetBytes, &probe);
    if (opened != EngineOk)
        return opened;
    ScanSource source{d.sourcePath, d.offsetBytes, d.sizeBytes, volumeFolderName(d.name), kind, probe->volumeId()};
    keep(std::make_unique<ScanOperator>(std::move(source), device), fileManager, scanOperator);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

// Carving reads any drive or partition; a file system there only names the volume.
int RecoveryManagement::createRawScan(Device* device, IFileManager** fileManager, IScanOperator** scanOperator)
{
    const DeviceDescription& d = device->description();
    // Opened and closed again only to learn now whether the source can be read, so that a
    // permission error comes from this call.
    const int fd = openSource(d.sourcePath);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? EngineNoPermission : EngineFailed;
    ::close(fd);
    std::unique_ptr<TskVolume> probe;
    // A failed open is no error for a raw scan; it just leaves the volume id empty.
    const bool hasFileSystem = d.kind == 2 && TskVolume::open(d.sourcePath, d.offsetBytes, &probe) == EngineOk;
    ScanSource source{d.sourcePath, d.offsetBytes, d.sizeBytes, volumeFolderName(d.name), ScanKindRaw,
                      hasFileSystem ? probe->volumeId() : std::string()};
    keep(std::make_unique<ScanOperator>(std::move(source), device), fileManager, scanOperator);
    return EngineOk;
}

// Found partitions join the devices handed out and stay valid for the engine's life.
int RecoveryManagement::SearchLostPartitions(IDevice* drive, INotifySink* sink)
try {
    if (!drive || !sink)
        return EngineFailed;
    const Device* dev = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!known_.count(drive))
            return EngineFailed;
        dev = static_cast<const Device*>(drive);
    }
    // Called during the search, when this method no longer holds mutex_, so it takes the lock
    // itself. The entry in foundPartitions_ lets sourceOfResult accept the device later even if
    // listDevices does not return it.
    return searchLostPartitionsOf(dev->description(), sink, [this](DeviceDescription d) -> IDevice* {
        std::lock_guard lock(mutex_);
        devices_.push_back(std::make_unique<Device>(std::move(d)));
        known_.insert(devices_.back().get());
        foundPartitions_.insert(devices_.back().get());
        return devices_.back().get();
    });
} catch (...) {
    return EngineFailed;
}

int RecoveryManagement::OpenScanResult(const wchar_t* path, IFileManager** fileManager, IScanOperator** scanOperator)
try {
    if (!path || !fileManager || !scanOperator)
        return EngineFailed;
    ScanSource source;
    std::vector<FoundFileData> files;
    const int loaded = loadScanResult(narrow(path), &source, &files);
    if (loaded != EngineOk)
        return loaded;
    IDevice* device = sourceOfResult(source);
    if (!device)
        return EngineSourceChanged;
    keep(std::make_unique<ScanOperator>(std::move(source), device, std::move(files)), fileManager, scanOperator);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

// The file names no source of its own: it must be a drive, partition or image listed now (or a
// lost partition found in this session) at the same place, of the same size, and hold the same
// file system, so that no other file or volume is ever read in its name.
IDevice* RecoveryManagement::sourceOfResult(const ScanSource& source)
{
    const auto sameDevice = [&](const DeviceDescription& d) {
        return d.sourcePath == source.sourcePath && d.offsetBytes == source.offsetBytes && d.sizeBytes == source.sizeBytes;
    };
    std::vector<DeviceDescription> listedNow = listDevices();
    const auto listed = std::find_if(listedNow.begin(), listedNow.end(), sameDevice);
    Device* match = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Newest first, so the result is tied to the object handed out last for that place. A
        // known device that is neither listed now nor found by a search does not match.
        for (auto it = devices_.rbegin(); it != devices_.rend() && !match; ++it)
            if (sameDevice((*it)->description()) && (listed != listedNow.end() || foundPartitions_.count(it->get())))
                match = it->get();
        // Listed now but not handed out before, so it is registered as GetDeviceList would do.
        if (!match && listed != listedNow.end()) {
            devices_.push_back(std::make_unique<Device>(std::move(*listed)));
            known_.insert(devices_.back().get());
            match = devices_.back().get();
        }
    }
    if (!match)
        return nullptr;
    // A raw result without a volume id had no file system to compare, so place and size alone
    // decide.
    if (source.scanKind == ScanKindDeletedFiles || !source.volumeId.empty()) {
        std::unique_ptr<TskVolume> volume;
        if (TskVolume::open(source.sourcePath, source.offsetBytes, &volume) != EngineOk || volume->volumeId() != source.volumeId)
            return nullptr;
    }
    return match;
}

// Shifts the operators by one place: after scans A, B and C, current_ holds C, previous_ holds B
// and A is destroyed, which ends the use of its pointer. freed is declared outside the locked
// block so that the destructor of A runs after mutex_ is released.
void RecoveryManagement::keep(std::unique_ptr<ScanOperator> op, IFileManager** fileManager, IScanOperator** scanOperator)
{
    *fileManager = op->GetFileManager();
    *scanOperator = op.get();
    std::unique_ptr<ScanOperator> freed;
    {
        std::lock_guard lock(mutex_);
        freed = std::move(previous_);
        previous_ = std::move(current_);
        current_ = std::move(op);
    }
}
