// The backup library half of the application controller: the scan of one chosen backup on
// a detached worker, its running sink, and the release of the scan's memory.
#include "SVAppController.h"

#include "SVMainWindowController.h"
#include "SVRunningSink.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneScanViewController.h"
#include "platform/MainThread.h"
#include "platform/SVWorker.h"
#include "platform/ThreadHeap.h"

namespace {

// One allocator heap's reach (64 MB), about 100,000 records.
constexpr size_t kScanHeapReserve = size_t(64) << 20;

} // namespace

void SVAppController::scaniPhoneDev(const std::shared_ptr<SVIphoneDeviceNode> &node)
{
    startWorkerThread(scaniPhoneThread, [this, node] { scaniPhoneDevThread(node); });
    ++nScanTimes_;
}

void SVAppController::scaniPhoneDevThread(const std::shared_ptr<SVIphoneDeviceNode> &node)
{
    if (!pIPhoneLib)
        return;
    // Every record read here stays in the tree.
    reserveThreadHeap(kScanHeapReserve);
    iScanFinish_ = false;
    currentPage_ = Page::Results;
    IiPhoneDevice *backup = node ? node->piPhoneDev() : nullptr;
    bool unreadable = false;
    {
        RunningSink<SVIphoneNotify> sink(sinkMutex, pNotify);
        sink.publish();
        // A manager left from the last scan must not be run when this open gives none.
        pScanMng = nullptr;
        IscanMng *manager = nullptr;
        pIPhoneLib->OpenScanMng(backup, &manager, 1);
        pScanMng = manager;
        if (manager)
            unreadable = manager->RunBackupScan(sink.get()) == kScanUnreadable;
    }
    iScanFinish_ = true;
    runOnMainAndWait([this, unreadable] {
        const SVMainWindowServices *window = m_mainWindowController();
        if (SVIphoneScanViewController *page = window ? window->GetiPhoneScanViewController() : nullptr) {
            page->setBBackupUnreadable(unreadable);
            page->handleScanFinish();
        }
    });
}

std::shared_ptr<SVIphoneNotify> SVAppController::getIphoneNotify() const
{
    std::lock_guard lock(sinkMutex);
    return pNotify;
}

void SVAppController::ReleaseMemory()
{
    if (IscanMng *manager = pScanMng)
        manager->ReleaseScanMemory();
}
