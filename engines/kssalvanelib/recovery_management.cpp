#include "recovery_management.h"

#include "common/inc/engineresult.h"
#include "device_list.h"
#include "raw_lost_partitions.h"
#include "source_file.h"
#include "tsk_volume.h"
#include "wide_text.h"

#include <cerrno>
#include <unistd.h>

namespace {

// The results tree names the volume folder as the disk page shows the partition.
std::wstring volumeFolderName(const std::wstring& name)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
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
    const Device* dev = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!known_.count(device))
            return EngineFailed;
        dev = static_cast<const Device*>(device);
    }
    const DeviceDescription& d = dev->description();
    if (kind == ScanKindRaw)
        return createRawScan(d, fileManager, scanOperator);
    if (kind != ScanKindDeletedFiles)
        return EngineNotSupported;
    if (d.kind != 2)
        return EngineNoFileSystem;
    std::unique_ptr<TskVolume> probe;
    const int opened = TskVolume::open(d.sourcePath, d.offsetBytes, &probe);
    if (opened != EngineOk)
        return opened;
    ScanSource source{d.sourcePath, d.offsetBytes, d.sizeBytes, volumeFolderName(d.name), kind, probe->volumeId()};
    keep(std::make_unique<ScanOperator>(std::move(source)), fileManager, scanOperator);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

// Carving reads any drive or partition; a file system there only names the volume.
int RecoveryManagement::createRawScan(const DeviceDescription& d, IFileManager** fileManager, IScanOperator** scanOperator)
{
    const int fd = openSource(d.sourcePath);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? EngineNoPermission : EngineFailed;
    ::close(fd);
    std::unique_ptr<TskVolume> probe;
    const bool hasFileSystem = d.kind == 2 && TskVolume::open(d.sourcePath, d.offsetBytes, &probe) == EngineOk;
    ScanSource source{d.sourcePath, d.offsetBytes, d.sizeBytes, volumeFolderName(d.name), ScanKindRaw,
                      hasFileSystem ? probe->volumeId() : std::string()};
    keep(std::make_unique<ScanOperator>(std::move(source)), fileManager, scanOperator);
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
    return searchLostPartitionsOf(dev->description(), sink, [this](DeviceDescription d) -> IDevice* {
        std::lock_guard lock(mutex_);
        devices_.push_back(std::make_unique<Device>(std::move(d)));
        known_.insert(devices_.back().get());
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
    keep(std::make_unique<ScanOperator>(std::move(source), std::move(files)), fileManager, scanOperator);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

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
