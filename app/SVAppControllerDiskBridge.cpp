// The disk engine half of the application controller: device lists, scan starts and the
// four disk workers. Workers hand every page call to the main thread and wait for it.
#include "SVAppController.h"

#include "SVMainWindowController.h"
#include "SVRunningSink.h"

#include "common/inc/engineresult.h"

#include "disk/CScanparam.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVFileInfoController.h"
#include "disk/SVFileInfoNode.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/MainThread.h"
#include "platform/PageModes.h"
#include "platform/PropertyList.h"
#include "platform/SVWorker.h"

#include <QByteArray>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <string>

namespace {

// The engine takes one suffix per file type.
QString engineSuffix(const QString &suffix)
{
    // Matching is exact and case-sensitive: "TIF/TIFF" is passed on as "TIF", while "tif/tiff"
    // would go through unchanged.
    static const std::pair<const char *, const char *> pairs[] = {
        {"HTM/HTML", "HTM"}, {"AIF/AIFF", "AIF"}, {"MID/MIDI", "MID"}, {"RM/RMVB", "RM"}, {"TIF/TIFF", "TIF"},
    };
    for (const auto &[entry, passed] : pairs)
        if (suffix == QLatin1String(entry))
            return QString::fromLatin1(passed);
    return suffix;
}

void addFileType(IScanParam *param, const QString &suffix)
{
    // The UTF-8 buffer is a temporary that lives just until this statement ends, so the pointer is
    // good for the length of the call.
    param->AddFileType(engineSuffix(suffix).toUtf8().constData());
}

std::wstring toWide(const QString &text)
{
    // One wchar_t is made per code point, so a character beyond U+FFFF needs a platform whose
    // wchar_t has 32 bits.
    const QList<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

SVScanViewController *scanView(const SVAppController *app)
{
    const SVMainWindowServices *window = app->m_mainWindowController();
    return window ? window->GetScanViewController() : nullptr;
}

SVDiskViewController *diskView(const SVAppController *app)
{
    const SVMainWindowServices *window = app->m_mainWindowController();
    return window ? window->GetDiskViewController() : nullptr;
}

ScanType currentScanType(const SVAppController *app)
{
    const SVMainWindowServices *window = app->m_mainWindowController();
    return window ? window->currentScanType() : ScanType::None;
}

// Runs fn with the results page on the main thread, when the page exists.
template <class Fn>
void onScanView(const SVAppController *app, Fn fn)
{
    // The page is looked up inside the closure, so the lookup also happens on the main thread.
    // Capturing by reference is sound because this call returns after the closure has run.
    runOnMainAndWait([&] {
        if (SVScanViewController *page = scanView(app))
            fn(page);
    });
}

void emptyResultsTree(const SVAppController *app)
{
    onScanView(app, [](SVScanViewController *page) {
        if (SVLeftTreeController *tree = page->leftTreeController())
            tree->initData();
    });
}

} // namespace

IDevice *SVAppController::GetPDeviceEnt(int index) const
{
    return index >= 0 && index < kMaxDeviceCount ? pDeviceList[index] : nullptr;
}

// Forgets the pointers without deleting the devices. The old count bounds the loop, so it is reset
// last.
void SVAppController::ReleaseDevice()
{
    for (int i = 0; i < deviceNum_ && i < kMaxDeviceCount; ++i)
        pDeviceList[i] = nullptr;
    deviceNum_ = 0;
}

void SVAppController::RefreshDrives()
{
    ReleaseDevice();
    if (pIRecoveryMng) {
        int count = 0;
        pIRecoveryMng->GetDeviceList(pDeviceList, &count);
        // The count drives later loops over the array, so it is kept within 0 to kMaxDeviceCount;
        // -1 becomes 0.
        deviceNum_ = std::clamp(count, 0, kMaxDeviceCount);
    }
    // The page is refreshed even without an engine; by then the old list has been dropped, so the
    // count is 0.
    if (SVDiskViewController *page = diskView(this))
        page->refreshDeviceList(currentScanType(this));
}

void SVAppController::CloseDiskHandles()
{
    for (int i = 0; i < deviceNum_ && i < kMaxDeviceCount; ++i)
        if (pDeviceList[i])
            pDeviceList[i]->GetDeviceKind();
}

void SVAppController::SetLostDeviceList(IDevice *device, int index)
{
    if (index >= 0 && index < kLostDeviceListSize)
        pLostDeviceList[index] = device;
}

IDevice *SVAppController::GetPLostDeviceEnt(int index) const
{
    return index >= 0 && index < kLostDeviceListSize ? pLostDeviceList[index] : nullptr;
}

void SVAppController::ReleaseLostDevice()
{
    // The walk ends at the first null slot, so entries have to be stored from index 0 upwards
    // without gaps.
    for (int i = 0; i < kLostDeviceListSize && pLostDeviceList[i]; ++i)
        pLostDeviceList[i] = nullptr;
}

std::shared_ptr<CScanparam> SVAppController::GetScanParam() const
{
    // The shared_ptr is copied under the lock, so the caller's copy keeps the sink alive even if a
    // worker changes pScanParam right afterwards.
    std::lock_guard lock(sinkMutex);
    return pScanParam;
}

QString SVAppController::loadScanResultFilePath() const
{
    return loadScanResultFilePath_.get();
}

void SVAppController::setLoadScanResultFilePath(const QString &path)
{
    loadScanResultFilePath_.set(path);
}

void SVAppController::AddFileTypeToScan(IScanParam *param)
{
    const QString path = Bundle::pathForResource(QStringLiteral("FileType"), QStringLiteral("plist"));
    if (path.isEmpty())
        return;
    // A plist whose root is not a list converts to an empty list, and then no type is added.
    const QVariantList types = PropertyList::read(path).toList();
    for (const QVariant &type : types) {
        const QVariantMap entry = type.toMap();
        if (entry.value(QStringLiteral("isSelected")).toBool())
            addFileType(param, entry.value(QStringLiteral("fileSuffix")).toString());
    }
}

int SVAppController::startScanThread(int index)
{
    if (!pIRecoveryMng)
        return EngineNotSupported;
    scanDeviceIndex_ = index;
    const ScanType mode = currentScanType(this);
    IDevice *device = mode == ScanType::LostPartitionScan ? GetPLostDeviceEnt(index) : GetPDeviceEnt(index);
    IFileManager *fileManager = nullptr;
    IScanOperator *scanOperator = nullptr;
    const int kind = mode == ScanType::DeletedFiles ? ScanKindDeletedFiles : ScanKindRaw;
    const int created = pIRecoveryMng->CreateScanOperator(device, kind, &fileManager, &scanOperator);
    if (created != EngineOk || !scanOperator)
        return created != EngineOk ? created : EngineFailed;
    pScanoperate = scanOperator;
    pFileManager = fileManager;

    if (isRawScan(mode)) {
        IScanParam *param = nullptr;
        scanOperator->GetScanParameter(&param);
        if (param) {
            SVDiskViewController *disk = diskView(this);
            SVFilterOptWindowController *options = disk ? disk->GetFilterOptWindowController() : nullptr;
            if (options && options->scanParamFlag) {
                if (SVFileInfoController *types = options->GetFileInfoController())
                    for (const auto &node : types->AllArray)
                        if (node && node->isSelect() == 1)
                            addFileType(param, node->fileSuffix());
                param->SetScanRange(uint64_t(options->startScanSector) * 512, uint64_t(options->endScanSector) * 512);
            } else {
                AddFileTypeToScan(param);
            }
            param->SetScanMode(mode == ScanType::Raw && isSelectedRawScan_ ? 3 : 1);
        }
    }

    pFileManager = scanOperator->GetFileManager();
    if (SVScanViewController *page = scanView(this))
        page->setFileSystem(pFileManager);
    return startWorkerThread(theScanThread, [this, scanOperator] { scanThread(scanOperator); }) ? EngineOk
                                                                                                 : EngineFailed;
}

void SVAppController::scanThread(IScanOperator *scanOperator)
{
    emptyResultsTree(this);
    bScanFinish_ = false;
    scanningFlag_ = true;
    {
        // The block ends the sink's lifetime before the finish flag is set and the page is told.
        RunningSink<CScanparam> sink(sinkMutex, pScanParam);
        sink.publish();
        scanOperator->RunScan(sink.get());
    }
    bScanFinish_ = true;
    onScanView(this, [](SVScanViewController *page) { page->ScanProgressFinished(); });
}

void SVAppController::startScanLostpartitionThread(int index)
{
    IDevice *drive = GetPDeviceEnt(index);
    startWorkerThread(theScanLostPartitionThread, [this, drive] { scanLostPartitionThread(drive); });
}

void SVAppController::scanLostPartitionThread(IDevice *drive)
{
    bScanFinish_ = false;
    // This value stands when there is no engine or no drive, so the page still gets its finish
    // call, with a failure.
    int result = EngineFailed;
    {
        RunningSink<CScanparam> sink(sinkMutex, pScanParam);
        // Marked before publish(), so the sink is not handed out without the mark.
        sink.get()->SetScanLostPartition(1);
        sink.publish();
        if (pIRecoveryMng && drive)
            result = pIRecoveryMng->SearchLostPartitions(drive, sink.get());
    }
    bScanFinish_ = true;
    runOnMainAndWait([this, result] {
        if (SVDiskViewController *page = diskView(this))
            page->partitionProgressFinish(result);
    });
}

int SVAppController::startLoadScanResultThread(const QString &path)
{
    setLoadScanResultFilePath(path);
    if (!pIRecoveryMng)
        return -1;
    return startWorkerThread(theLoadScanResultThread, [this, path] { loadScanResultThread(path); }) ? 0 : -1;
}

void SVAppController::loadScanResultThread(const QString &path)
{
    emptyResultsTree(this);
    bScanFinish_ = false;
    IFileManager *fileManager = nullptr;
    IScanOperator *scanOperator = nullptr;
    const std::wstring widePath = toWide(path);
    const int opened = pIRecoveryMng->OpenScanResult(widePath.c_str(), &fileManager, &scanOperator);
    if (opened != EngineOk || !scanOperator) {
        bScanFinish_ = true;
        onScanView(this, [opened](SVScanViewController *page) { page->savedResultRefused(opened); });
        return;
    }
    {
        // The opened result becomes the current scan, for reading, erasing and saving its files,
        // shown in the layout of the kind it was made with.
        runOnMainAndWait([&] {
            pScanoperate = scanOperator;
            pFileManager = fileManager;
            resumeStorageDevice = scanOperator->GetSourceDevice();
            if (SVMainWindowServices *window = m_mainWindowController())
                window->setCurrentScanType(scanOperator->GetScanKind() == ScanKindRaw ? ScanType::Raw : ScanType::DeletedFiles);
            if (SVScanViewController *page = scanView(this)) {
                page->setFileSystem(fileManager);
                page->showSavedResultSource(resumeStorageDevice);
            }
        });
        RunningSink<CScanparam> sink(sinkMutex, pScanParam);
        sink.publish();
        scanOperator->RunScan(sink.get());
    }
    bScanFinish_ = true;
    onScanView(this, [](SVScanViewController *page) {
        page->ScanProgressFinished();
        page->setViewStateWhenActResumeFinished();
    });
}

void SVAppController::startFilterScanFilesThread(std::unique_ptr<wchar_t[]> filter)
{
    IScanOperator *scanOperator = pScanoperate;
    startWorkerThread(theFilterScanFilesThread, [this, scanOperator, filter = std::move(filter)]() mutable {
        filterScanFilesThread(scanOperator, std::move(filter));
    });
}

void SVAppController::filterScanFilesThread(IScanOperator *scanOperator, std::unique_ptr<wchar_t[]> filter)
{
    onScanView(this, [](SVScanViewController *page) {
        page->initFilterViewButton();
        if (SVLeftTreeController *tree = page->leftTreeController())
            tree->initData();
    });
    bScanFinish_ = false;
    bFilterRun_ = true;
    {
        RunningSink<CScanparam> sink(sinkMutex, pScanParam);
        sink.publish();
        // Without an operator or a filter nothing is run, yet the flags and the page still go
        // through the normal finish.
        if (scanOperator && filter)
            scanOperator->FilterScanResult(filter.get(), sink.get());
    }
    filter.reset();
    // Both flags are settled before the page is called, so its finish handler no longer sees a
    // running filter.
    bFilterRun_ = false;
    bScanFinish_ = true;
    onScanView(this, [](SVScanViewController *page) { page->FilterScanProgressFinished(); });
}

bool SVAppController::hasRunningWorker() const
{
    // A worker counts as running while its handle is set; the backup scan is included, so a new
    // kind of worker has to be added here too.
    return theScanThread || theScanLostPartitionThread || theLoadScanResultThread || theFilterScanFilesThread
        || scaniPhoneThread;
}
