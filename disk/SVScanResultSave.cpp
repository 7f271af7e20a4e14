/*
 * Saves a scan result to a file and leads off the results page by Back or Home. A save runs from
 * the panel through saveScanInfoDidEnd to SaveScanInfoThread, whose worker calls the engine and
 * hands the result to finishSave on the main thread. pSaveScanParam is set while a save runs: it
 * carries the pause and stop flags, and comparing against it tells a callback whether its run is
 * still the current one. Back and Home leave at once, or set a request flag and start a save;
 * finishSave then calls leaveAfterSave. A cancelled, refused or failed save clears those flags.
 */
#include "disk/SVScanResultSave.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVDiskRecovery.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVFilterText.h"
#include "disk/SVScanProgress.h"
#include "disk/SVScanViewController.h"

#include "common/inc/engineresult.h"
#include "common/inc/idevice.h"
#include "common/inc/iscanoperator.h"
#include "disk/CScanparam.h"
#include "platform/Geometry.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "platform/SVWorker.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include <string>
#include <vector>

using namespace SVDiskPageState;

namespace {

// The start page and the disk page are laid out for this content size.
constexpr QSize kPageContentSize(896, 583);
constexpr int kWideCharacters = 264;

// One index serves two lists: a lost-partition scan looks it up among the lost devices, other
// scans among the ordinary ones. Callers must expect null.
IDevice *scannedDevice()
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    if (!app)
        return nullptr;
    const int index = app->scanDeviceIndex();
    return currentScanType() == ScanType::LostPartitionScan ? app->GetPLostDeviceEnt(index) : app->GetPDeviceEnt(index);
}

} // namespace

SVScanResultSave::SVScanResultSave(SVScanViewController *page)
    : page_(page), factsProvider_(SVRecoveryDestination::factsOf)
{
}

SVScanResultSave::~SVScanResultSave()
{
    // The dialog has a window as parent, which may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete saveScanInfoWindow_;
}

QString SVScanResultSave::resultPath(const QString &chosen)
{
    // Applying this twice changes nothing: "scan" becomes "scan.res", and "scan.res" stays. The
    // comparison is case-sensitive.
    return chosen.right(3) == QLatin1String("res") ? chosen : chosen + QStringLiteral(".res");
}

bool SVScanResultSave::fitsWidePath(const QString &path)
{
    // Counts code points, so a character stored as a surrogate pair in the QString counts once.
    // 263 fits and leaves room for the NUL; 264 does not.
    return path.toUcs4().size() < kWideCharacters;
}

QWidget *SVScanResultSave::windowForSheets() const
{
    if (SVMainWindowServices *window = SVAppServices::mainWindowServices(); window && window->window())
        return window->window();
    return page_->view() ? page_->view()->window() : nullptr;
}

void SVScanResultSave::SaveScanInfo()
{
    // A saved result keeps the mount point already held. For a fresh scan, qstrnlen stops at the
    // field's size, so a mount point filling it without a NUL is not read past its end.
    if (!showsSavedResult()) {
        PartitionInfoRecord record = {};
        if (IDevice *device = scannedDevice(); device && device->GetDeviceKind() == 2 && device->GetPartitionInfo(&record) == 0)
            mountPoint_ = QString::fromUtf8(record.mountPoint, int(qstrnlen(record.mountPoint, sizeof record.mountPoint)));
    }
    // The notice does not block the save: the panel follows it either way.
    if (page_->progress()->isHeldByUser())
        Panels::showAlert(windowForSheets(), QStringLiteral("save pause"));
    const QString chosen = askResultPath();
    saveScanInfoDidEnd(chosen.isEmpty() ? 0 : 1, chosen);
}

// The panel stays open (asked again) while the destination checks refuse the chosen folder.
QString SVScanResultSave::askResultPath()
{
    // The mark holds while the panel loop runs and goes into each refusal check. Cancel and
    // acceptance both leave by break, so both reach the line that resets it.
    savePanelMark_ = SVRecoveryDestination::ScanResultPanel;
    const SVAppServices *app = SVAppServices::GetAppControllor();
    std::vector<IDevice *> devices;
    for (int i = 0; app && i < app->deviceNum(); ++i)
        if (IDevice *each = app->GetPDeviceEnt(i))
            devices.push_back(each);
    IDevice *device = showsSavedResult() && app ? app->GetResumeStorageDevice() : scannedDevice();
    // False for a missing device, or for one of kind 2 outside a lost-partition scan. The same
    // kind 2 device under a lost-partition scan gives true.
    const bool driveWide = device && (device->GetDeviceKind() != 2 || currentScanType() == ScanType::LostPartitionScan);
    const SVRecoverySource source = SVRecoveryDestination::sourceOf(device, driveWide, devices);
    QString directory = QStringLiteral("/");
    QString name = SVDiskRecovery::proposedName(QDateTime::currentDateTime()) + QStringLiteral(".res");
    QString accepted;
    for (;;) {
        const QString chosen = Panels::saveFile(windowForSheets(), L("saveMessage"), directory, name);
        if (chosen.isEmpty())
            break;
        const QFileInfo info(chosen);
        // The check looks at the folder, not the file, which need not exist yet. A null string
        // means accepted.
        const QString refused = SVRecoveryDestination::refusal(savePanelMark_, factsProvider_(info.absolutePath()), source, 0);
        if (refused.isNull()) {
            accepted = info.absoluteFilePath();
            break;
        }
        Panels::showAlert(windowForSheets(), refused);
        // The next round opens on the folder and name just refused, so the user does not have to
        // type the name again.
        directory = info.absolutePath();
        name = info.fileName();
    }
    savePanelMark_ = SVRecoveryDestination::OtherPanel;
    return accepted;
}

void SVScanResultSave::saveScanInfoDidEnd(int returnCode, const QString &path)
{
    // A pending Back or Home request ends with the cancelled panel; left set, it would make a
    // later plain save leave the page.
    if (returnCode != 1) {
        endSaveRequests();
        return;
    }
    saveScanFilePath_ = path;
    SaveScanInfoThread();
}

void SVScanResultSave::endSaveRequests()
{
    bHomeSavescanFinished_ = false;
    bBackSavescanFinished_ = false;
}

void SVScanResultSave::buildSaveWindow()
{
    // The sheet is built once and reused. If its parent window took it along, the QPointer is null
    // and the sheet is built anew with its children.
    if (saveScanInfoWindow_)
        return;
    saveScanInfoWindow_ = new QDialog(windowForSheets());
    saveScanInfoWindow_->setWindowTitle(L("save progress"));
    saveScanInfoWindow_->setFixedSize(360, 120);
    auto *caption = new QLabel(L("save progress"), saveScanInfoWindow_);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(20, 10, 320, 20);
    saveScanInfoWindow_->setWindowModality(Qt::WindowModal);
    // Closing the sheet is the Stop button's question, never a silent stop.
    saveScanInfoWindow_->setWindowFlag(Qt::WindowCloseButtonHint, false);
    saveScanInfoProgress_ = new QProgressBar(saveScanInfoWindow_);
    saveScanInfoProgress_->setGeometry(20, 40, 250, 18);
    saveScanInfoProgress_->setRange(0, 100);
    saveScanInfoProgress_->setTextVisible(false);
    saveScanInfoLabel_ = new QLabel(QStringLiteral("0%"), saveScanInfoWindow_);
    saveScanInfoLabel_->setTextFormat(Qt::PlainText);
    saveScanInfoLabel_->setGeometry(280, 38, 60, 22);
    stopButton_ = new QPushButton(L("Stop"), saveScanInfoWindow_);
    stopButton_->setGeometry(250, 78, 90, 28);
    // Buttons in a QDialog are auto-default, so without this the Enter key could press Stop.
    stopButton_->setAutoDefault(false);
    connect(stopButton_, &QPushButton::clicked, this, &SVScanResultSave::stopSaveScanInfo);
}

void SVScanResultSave::showSaveScanInfoWindow()
{
    buildSaveWindow();
    saveScanInfoLabel_->setText(QStringLiteral("0%"));
    saveScanInfoProgress_->setValue(0);
    // open() returns at once, so the caller can go on to start the worker; exec() would hold it
    // until the sheet closed.
    saveScanInfoWindow_->open();
    saveScanInfoWindow_->raise();
    saveScanInfoWindow_->activateWindow();
}

void SVScanResultSave::SaveScanInfoThread()
{
    // The suffix goes on before the length check, so it counts: 259 characters without it become
    // 263 and pass, 260 become 264 and are refused.
    saveScanFilePath_ = resultPath(saveScanFilePath_);
    if (!fitsWidePath(saveScanFilePath_)) {
        endSaveRequests();
        Panels::showAlert(windowForSheets(), QStringLiteral("save path too long"));
        return;
    }
    const SVAppServices *app = SVAppServices::GetAppControllor();
    IScanOperator *scanOperator = app ? app->GetScanOperate() : nullptr;
    if (!scanOperator) {
        endSaveRequests();
        Panels::showAlert(windowForSheets(), QStringLiteral("save failed"));
        return;
    }
    showSaveScanInfoWindow();
    // The engine gets a raw pointer, so the worker's lambda holds its own reference and the sink
    // outlives the reset in finishSave. The member is set before the thread starts, so that early
    // progress finds isSaving() true.
    auto sink = std::make_shared<CScanparam>();
    sink->SetSaveScanFlag(1);
    pSaveScanParam = sink;
    const std::wstring wide = SVFilterText::toWide(saveScanFilePath_);
    // startWorkerThread takes the flag by reference and the worker may outlast this function, so
    // the lambda shares ownership of it.
    auto running = std::make_shared<std::atomic<bool>>(false);
    QPointer<SVScanResultSave> self(this);
    const bool started = startWorkerThread(*running, [running, sink, scanOperator, wide, self] {
        const int result = scanOperator->SaveScanResult(wide.c_str(), sink.get());
        runOnMainAndWait([&] {
            if (self)
                self->finishSave(result, sink);
        });
    });
    // With no worker there is no callback, so the failure is finished here: the sheet closes and
    // saveFinished is still emitted.
    if (!started)
        finishSave(EngineFailed, sink);
}

void SVScanResultSave::handleSaveScanInfoProgress(const Notification &notification)
{
    // The number is read on the posting thread and carried by value. The test for a running save
    // happens on the main thread, so a report arriving after the end is dropped.
    const int percent = int(notification.key1());
    runOnMainAndWait([this, percent] {
        if (!saveScanInfoLabel_ || !isSaving())
            return;
        saveScanInfoLabel_->setText(QStringLiteral("%1%").arg(percent));
        saveScanInfoProgress_->setValue(percent);
    });
}

void SVScanResultSave::handleSaveScanInfoFinish()
{
    if (!saveScanInfoWindow_)
        return;
    saveScanInfoWindow_->close();
    saveScanInfoLabel_->setText(QStringLiteral("0%"));
    saveScanInfoProgress_->setValue(0);
}

void SVScanResultSave::finishSave(int result, const std::shared_ptr<CScanparam> &sink)
{
    // A result counts only for the run that is still current; a second call for the same sink does
    // nothing.
    if (pSaveScanParam != sink)
        return;
    // Reset before the signal, so that slots see isSaving() false and an open Stop question finds
    // its run gone.
    pSaveScanParam.reset();
    handleSaveScanInfoFinish();
    emit saveFinished(result);
    if (result != EngineOk) {
        // The engine leaves no partial file behind; the results stay unsaved.
        endSaveRequests();
        Panels::showAlert(windowForSheets(), result == EngineStopped ? QStringLiteral("save stopped") : QStringLiteral("save failed"));
        return;
    }
    // leavePage reads this flag, so Back and Home no longer ask about these results.
    page_->setBHaveSaved(true);
    page_->saveScanBtn->setEnabled(false);
    if (bHomeSavescanFinished_ || bBackSavescanFinished_)
        leaveAfterSave();
}

void SVScanResultSave::stopSaveScanInfo()
{
    // The local copy keeps the sink alive during the question and is compared with the member
    // afterwards. The run is paused while the user decides; an answer other than Stop lifts the
    // pause.
    const std::shared_ptr<CScanparam> sink = pSaveScanParam;
    if (!sink)
        return;
    sink->SetPauseScanFlag(1);
    // Beside the sheet, not on it: the sheet closes when the save ends while the question is open.
    SVAlert alert(L("stop save scan"), L("Cancel"), L("   Stop  "), windowForSheets());
    const bool stop = alert.run() == 1;
    // The question ran an event loop: the save may have ended meanwhile.
    if (pSaveScanParam != sink)
        return;
    if (stop)
        sink->SetStopScanFlag(1);
    else
        sink->SetPauseScanFlag(0);
}

void SVScanResultSave::actBack()
{
    // Drops a request from an earlier attempt; leavePage sets it again if the user answers Save.
    bBackSavescanFinished_ = false;
    leavePage(true);
}

void SVScanResultSave::actHome()
{
    bHomeSavescanFinished_ = false;
    leavePage(false);
}

void SVScanResultSave::leavePage(bool back)
{
    // Any found file counts, also when a filter shows none of them.
    const bool unsaved = (page_->findFilesNum() >= 1 || !HandleArray.empty()) && !page_->bHaveSaved();
    if (unsaved) {
        // The answer is the button's index: 0 saves, 1 leaves without saving, and other values
        // stay on the page.
        const int answer = Panels::question(windowForSheets(), QStringLiteral("save result"),
                                            {QStringLiteral("Save"), QStringLiteral("No"), QStringLiteral("Cancel")});
        if (answer == 0) {
            (back ? bBackSavescanFinished_ : bHomeSavescanFinished_) = true;
            // The save may still be running when this returns, so leaving is left to finishSave.
            SaveScanInfo();
            return;
        }
        if (answer != 1)
            return;
    }
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    // Stays set through the whole teardown; finishLeaving clears it last.
    page_->setBHomeBackFlag(true);
    if (back)
        page_->homeButton->setEnabled(false);
    emptyPage();
    if (app)
        app->setCurrentPage(back ? Page::List : Page::Start);
    if (app)
        app->CloseDiskHandles();
    // Overrides the list page set above: Back from a lost-partition scan ends on LostPartitions,
    // other scans stay on List.
    if (back && currentScanType() == ScanType::LostPartitionScan && app)
        app->setCurrentPage(Page::LostPartitions);
    restoreWindow(kPageContentSize);
    if (page_->view())
        page_->view()->hide();
    if (window && back) {
        if (SVDiskViewController *disk = window->GetDiskViewController(); disk && disk->view()) {
            disk->view()->show();
            disk->view()->raise();
        }
    } else {
        showStartPage();
    }
    if (window && !back)
        window->setBIsResume(false);
    finishLeaving();
}

// The way out after a successful save, without a question. The request flags name the destination,
// and each is cleared once served, so the next save does not leave again.
void SVScanResultSave::leaveAfterSave()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    page_->setBHomeBackFlag(true);
    emptyPage();
    if (app)
        app->CloseDiskHandles();
    restoreWindow(kPageContentSize);
    if (page_->view())
        page_->view()->hide();
    if (bHomeSavescanFinished_) {
        showStartPage();
        if (app)
            app->setCurrentPage(Page::Start);
        bHomeSavescanFinished_ = false;
    }
    if (bBackSavescanFinished_) {
        if (SVDiskViewController *disk = window ? window->GetDiskViewController() : nullptr; disk && disk->view()) {
            disk->view()->show();
            disk->view()->raise();
        }
        if (app)
            app->setCurrentPage(currentScanType() == ScanType::LostPartitionScan ? Page::LostPartitions : Page::List);
        bBackSavescanFinished_ = false;
    }
    if (window)
        window->setBIsResume(false);
    finishLeaving();
}

void SVScanResultSave::showStartPage()
{
    // The start page exists with the main window.
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (!window || !window->window())
        return;
    window->showMainView();
    window->window()->setWindowTitle(QStringLiteral("Kestrune Salvane"));
}

// The tree, the list and every found file go; the engine's records stay with the engine.
void SVScanResultSave::emptyPage()
{
    // The views drop their cells, items and nodes before HandleArray is cleared, because they
    // refer to its entries.
    page_->ReleaseAllUIMemory();
    HandleArray.clear();
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->ReleaseMemory();
}

void SVScanResultSave::finishLeaving()
{
    if (page_->selectedFilesInfo)
        page_->selectedFilesInfo->clear();
    if (SVMainWindowServices *window = SVAppServices::mainWindowServices())
        window->setZoomButtonEnabled(false);
    page_->setBHomeBackFlag(false);
}

// The window goes back to the fixed size of the pages it returns to, its top-left corner kept
// where it is as far as the screen allows.
void SVScanResultSave::restoreWindow(const QSize &contentSize)
{
    SVMainWindowServices *controller = SVAppServices::mainWindowServices();
    QMainWindow *window = controller ? controller->window() : nullptr;
    QWidget *content = controller ? controller->contentView() : nullptr;
    if (!window || !content)
        return;
    // Taken out of the maximised state first, so the new size applies to the normal window.
    if (window->isMaximized())
        window->showNormal();
    // With SetFixedSize the layout holds the window at its size hint, so the user cannot resize
    // it.
    if (QLayout *layout = window->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    resizeWindowContent(window, content, contentSize);
}
