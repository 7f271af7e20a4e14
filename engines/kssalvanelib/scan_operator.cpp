/*
 * Runs the scan of one source, or replays a saved one, and hands the files to the caller through
 * an INotifySink. A new scan gets table_ to fill, while a reopened result has it filled by the
 * constructor; filtering and saving then work on what the table holds at that moment. The
 * interface methods defined here turn exceptions into EngineFailed, so that none crosses the
 * interface.
 */
#include "scan_operator.h"

#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "common/inc/irecoverymanagement.h"
#include "deleted_scan.h"
#include "raw_scan.h"
#include "scan_filter.h"
#include "tsk_volume.h"
#include "wide_text.h"

#include <cwchar>

namespace {

constexpr uint64_t kSector = 512;

// Reports files through the sink with a percentage; EngineStopped on -1.
int reportFiles(const std::vector<FoundFile*>& files, INotifySink* sink, const ScanFilter* filter)
{
    // Starting at -1 makes the first file report 0. With 250 files, indexes 0 to 2 give 0 and
    // index 3 gives 1, so the sink hears each percentage once. An empty list skips the loop, and
    // with it the division by zero.
    int percent = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        const int now = static_cast<int>(i * 100 / files.size());
        if (now != percent) {
            percent = now;
            if (sink->OnStateChange(NotifyProgress, static_cast<unsigned>(percent), 0, nullptr) == -1)
                return EngineStopped;
        }
        // Comes after the progress call, so a filter that hides every file still shows progress
        // and can be stopped.
        if (filter && !filter->matches(files[i]->data()))
            continue;
        if (sink->OnStateChange(NotifyFoundFile, 0, 0, static_cast<IFileInfo*>(files[i])) == -1)
            return EngineStopped;
    }
    return sink->OnStateChange(NotifyProgress, 100, 0, nullptr) == -1 ? EngineStopped : EngineOk;
}

} // namespace

ScanOperator::ScanOperator(ScanSource source, IDevice* device)
    : source_(std::move(source)), device_(device), fromSavedResult_(false), table_(source_)
{
}

ScanOperator::ScanOperator(ScanSource source, IDevice* device, std::vector<FoundFileData> savedFiles)
    : source_(std::move(source)), device_(device), fromSavedResult_(true), table_(source_)
{
    for (FoundFileData& f : savedFiles)
        table_.add(std::move(f));
}

int ScanOperator::GetScanParameter(IScanParam** out)
try {
    if (!out)
        return EngineFailed;
    *out = &param_;
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int ScanOperator::RunScan(INotifySink* sink)
try {
    if (!sink)
        return EngineFailed;
    // A second caller waits here until the running scan has returned.
    std::lock_guard lock(runMutex_);
    return fromSavedResult_ ? reportFiles(table_.files(), sink, nullptr) : scanFileSystem(sink);
} catch (...) {
    return EngineFailed;
}

int ScanOperator::scanFileSystem(INotifySink* sink)
{
    // settings() returns a copy, so changes made during the raw scan do not reach it.
    if (source_.scanKind == ScanKindRaw)
        return runRawScan(source_, param_.settings(), table_, sink);
    std::unique_ptr<TskVolume> volume;
    const int opened = TskVolume::open(source_.sourcePath, source_.offsetBytes, &volume);
    if (opened != EngineOk)
        return opened;
    // A different serial number means another file system now sits at this path and offset.
    if (volume->volumeId() != source_.volumeId)
        return EngineNoFileSystem;
    // Comes after both checks, so a source that fails them leaves the table untouched.
    table_.restart();
    return runDeletedScan(volume->fs(), source_.volumeName, source_.sizeBytes / kSector, table_, sink);
}

// The file must be one that this engine reported, because the cast to FoundFile is unchecked.
int ScanOperator::OpenFile(IFileInfo* file, IFileAccess** out)
try {
    if (!file || !out)
        return EngineFailed;
    *out = static_cast<FoundFile*>(file)->access();
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int ScanOperator::SaveScanResult(const wchar_t* path, INotifySink* sink)
try {
    if (!path)
        return EngineFailed;
    return saveScanResult(narrow(path), source_, table_.files(), sink);
} catch (...) {
    return EngineFailed;
}

int ScanOperator::FilterScanResult(const wchar_t* filterText, INotifySink* sink)
try {
    if (!filterText || !sink)
        return EngineFailed;
    const std::optional<ScanFilter> filter = ScanFilter::parse(filterText);
    if (!filter)
        return EngineFailed;
    return reportFiles(table_.files(), sink, &*filter);
} catch (...) {
    return EngineFailed;
}
