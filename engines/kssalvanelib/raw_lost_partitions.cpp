/*
 * Runs the lost-partition search over a device opened read-only and turns each hit into a device
 * description of its own. The search fills a list first; the descriptions are built, given to keep
 * and reported only after it returns. One flag carries a stop answer from either phase to the
 * return value.
 */
#include "raw_lost_partitions.h"

#include "carve_source.h"
#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "fs_probe.h"
#include "lostpart_search.h"
#include "wide_text.h"

#include <cerrno>

namespace {
constexpr uint64_t kSector = 512;
}

int searchLostPartitionsOf(const DeviceDescription& drive, INotifySink* sink, const std::function<IDevice*(DeviceDescription)>& keep)
{
    const ReadOnlyFile file(drive.sourcePath);
    if (!file.isOpen())
        return file.error() == EACCES || file.error() == EPERM ? EngineNoPermission : EngineFailed;
    const ByteSource bytes(file.fd(), drive.offsetBytes, drive.sizeBytes);
    bool stopped = false;
    std::vector<LostPartition> found;
    const LostSearchResult result = searchLostPartitions(bytes, [&](int percent) {
        stopped = sink->OnStateChange(NotifyProgress, static_cast<unsigned>(percent), 0, nullptr) == -1;
        return !stopped;
    }, &found);
    for (const LostPartition& p : found) {
        DeviceDescription d;
        d.kind = 2;
        d.sourcePath = drive.sourcePath;
        // Hits count from the start of the searched device, so its own offset is added: sector
        // 2048 at offset 0 gives byte 1048576.
        d.offsetBytes = drive.offsetBytes + p.startSector * kSector;
        d.sizeBytes = p.sectorCount * kSector;
        d.startSector = drive.startSector + p.startSector;
        d.sectorCount = p.sectorCount;
        d.fileSystem = p.fileSystem;
        d.diskNumber = drive.diskNumber;
        d.name = widen(probeFileSystem(file.fd(), d.offsetBytes, d.sizeBytes).label);
        d.driveName = drive.driveName;
        d.diskName = drive.diskName;
        d.diskSizeBytes = drive.diskSizeBytes;
        if (sink->OnStateChange(NotifyFoundPartition, 0, 0, keep(std::move(d))) == -1)
            stopped = true;
    }
    // Checked after the reporting loop, so hits made before a read error still reach the sink.
    if (result == LostSearchResult::ReadError)
        return EngineFailed;
    return stopped ? EngineStopped : EngineOk;
}
