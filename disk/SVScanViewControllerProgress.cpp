// The results page while a run fills it: progress texts, the one-second timer, the intake of
// found files, Pause and Stop, the end of a run; and the counts of checked files.
#include "disk/SVScanViewController.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

#include "app/CScanparam.h"
#include "app/SVAppController.h"
#include "app/SVFileTypeTables.h"
#include "app/SVMainWindowController.h"
#include "platform/SVWideText.h"
#include "common/inc/engineresult.h"
#include "common/inc/idevice.h"
#include "common/inc/ifileinfo.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "platform/Sheets.h"
#include "ui/FlashView.h"
#include "ui/SVAlert.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVProgressView.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <cstring>
#include <string>

using namespace SVDiskPageState;

namespace {

// Seconds left when done of total took elapsed; 0 when nothing is left, never wrapped.
uint64_t remainingSeconds(uint64_t elapsed, uint64_t done, uint64_t total)
{
    if (done == 0 || done >= total)
        return 0;
    return elapsed * (total - done) / done;
}

// Deleted-file scans keep a found file only when its suffix is of the kind chosen on the disk page.
bool admittedByKind(IFileInfo *file)
{
    const SVMainWindowController *window = mainWindow();
    const SVDiskViewController *disk = window ? window->GetDiskViewController() : nullptr;
    const QComboBox *kindBox = disk ? disk->fileKindBox() : nullptr;
    const QString kind = kindBox ? kindBox->currentText() : QString();
    const char *const *table = nullptr;
    if (kind == QLatin1String("Image"))
        table = allImageType;
    else if (kind == QLatin1String("Video"))
        table = allViedoType;
    else if (kind == QLatin1String("Audio"))
        table = allAudioType;
    else if (kind == QLatin1String("Document"))
        table = allDocumentType;
    else if (kind == QLatin1String("Email"))
        table = allEmailType;
    else if (kind == QLatin1String("Archive"))
        table = allArchiveType;
    if (!table)
        return true;
    const QString name = SVWideText::decodeUtf32(SVWideText::terminated(file->GetFileName(), SIZE_MAX));
    if (name.isNull())
        return false;
    char utf8[264] = {};
    const QByteArray bytes = name.toUtf8();
    std::memcpy(utf8, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof utf8 - 1));
    char suffix[100] = {};
    if (SVAppController::getSuffix(utf8, suffix) != 1)
        return false;
    return findSuffixInTable(table, suffix) >= 0;
}

// The run's worker waits for the end handling: the alert is opened window-modal without a nested
// event loop, so that neither the worker nor a quit waits for the user's Ok.
void tellNothingFound(QWidget *window, const QString &message)
{
    if (Panels::hasResponder()) {
        Panels::showAlert(window, message, QStringLiteral("Ok"));
        return;
    }
    auto *box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(L(message));
    box->setDefaultButton(box->addButton(L("Ok"), QMessageBox::AcceptRole));
    box->setWindowModality(Qt::WindowModal);
    Sheets::centreOverWindow(box, window);
    box->open();
}

} // namespace

void SVScanViewController::setScanPercentValue(const QString &text)
{
    scanPercentValue_ = text;
    emit scanPercentValueChanged(text);
}

void SVScanViewController::setScanSector(const QString &text)
{
    scanSector_ = text;
    emit scanSectorChanged(text);
}

void SVScanViewController::setFileFoundString(const QString &text)
{
    fileFoundString_ = text;
    emit fileFoundStringChanged(text);
}

void SVScanViewController::setRemainTimeString(const QString &text)
{
    remainTimeString_ = text;
    emit remainTimeStringChanged(text);
}

void SVScanViewController::setCheckCellsEnabled()
{
    SVAppController *app = appController();
    bTableColumnEnable_ = app && app->bScanFinish();
    rightTableController_->setCheckColumnEnabled(bTableColumnEnable_);
}

void SVScanViewController::changeToProgressView()
{
    changeToFlashView();
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &SVScanViewController::mytimer_hander);
    }
    timer_->start();
    findFilesNum_ = 0;
    fileFoundFiled->setText(QStringLiteral("Files Found: 0"));
    leftTreeController_->setAllFindFilesNum(0);
    leftTreeController_->setAllFindFilesSize(0);
    progressView->show();
    findView->hide();
    blackGroundImageView->show();
    mainPreView->setGeometry(0, 29, mainPreView->width(), contentHeight() - 29);
}

void SVScanViewController::showFoundCounts()
{
    setFileFoundString(QStringLiteral("Files Found:%1").arg(findFilesNum_));
    fileFoundFiled->setText(fileFoundString_);
    if (findFilesNum_ == 0)
        allScanResultInfo->setText(QStringLiteral("0KB in 0 file"));
    else
        allScanResultInfo->setText(
            QStringLiteral("%1 in  %2 files").arg(leftTreeController_->allFindFilesSizeString()).arg(findFilesNum_));
}

void SVScanViewController::mytimer_hander()
{
    remainTime_ += 1;
    showFoundCounts();
}

void SVScanViewController::ThreadHandleFindFile(const Notification &notification)
{
    // The engine stays in its callback until the main thread has taken the file.
    runOnMainAndWait([&] { switchToMainThread(notification); });
}

void SVScanViewController::switchToMainThread(const Notification &notification)
{
    const CustomParamPtr param = notification.key3();
    IFileInfo *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
    const ScanType scanType = currentScanType();
    if (file && (scanType != ScanType::DeletedFiles || admittedByKind(file)))
        leftTreeController_->addToFolderSystem(fileSystem_, param);
    NotificationCenter::defaultCenter().post(NotificationNames::kScanStartToRefreshView);
    findFilesNum_ = leftTreeController_->allFindFilesNum();
}

void SVScanViewController::ScanProgressHandle(const Notification &notification)
{
    const int percent = int(notification.key1());
    runOnMainAndWait([this, percent] {
        if (!m_view)
            return;
        const bool resume = showsSavedResult();
        if (resume && (percent == 0 || percent <= oldProgressorValue_))
            return;
        oldProgressorValue_ = percent;
        const ScanType scanType = currentScanType();
        if (scanType != ScanType::LostPartitionSearch)
            setScanPercentValue(QStringLiteral("%1%").arg(percent));
        if (scanType == ScanType::DeletedFiles && percent > 0)
            setRemainTimeString(QStringLiteral("Remaining Time: %1")
                                    .arg(SVAppController::getDateString(remainingSeconds(remainTime_, uint64_t(percent), 100))));
        if (resume && percent > 0)
            remainTimeField->setText(QStringLiteral("%1 %2").arg(
                L("Remaining Time"), SVAppController::getDateString(remainingSeconds(remainTime_, uint64_t(percent), 100))));
        scan_progresser->setProgressValue(float(scanPercentValue_.section(u'%', 0, 0).toInt()) / 100.0f);
    });
}

void SVScanViewController::ScanSectorHandle(const Notification &notification)
{
    const uint64_t current = uint64_t(notification.key1());
    const uint64_t total = uint64_t(notification.key2());
    runOnMainAndWait([this, current, total] {
        if (!m_view)
            return;
        const ScanType scanType = currentScanType();
        if (scanType == ScanType::LostPartitionSearch)
            return;
        const char *format = scanType == ScanType::DeletedFiles ? "Reading Sectors %1 of  %2" : "Reading Sectors %1 of %2";
        setScanSector(QString::fromLatin1(format).arg(qint64(current)).arg(qint64(total)));
        if (current > 0)
            setRemainTimeString(QStringLiteral("Remaining Time: %1")
                                    .arg(SVAppController::getDateString(remainingSeconds(remainTime_, current, total))));
    });
}

void SVScanViewController::pauseScan()
{
    SVAppController *app = appController();
    const std::shared_ptr<CScanparam> sink = app ? app->GetScanParam() : nullptr;
    if (!sink)
        return;
    const bool pausing = !sink->GetPauseScanFlag();
    if (pausing) {
        pauseButton->setTitle(QStringLiteral("Continue"));
        app->setBScanFinish(true);
        setCheckCellsEnabled();
        saveScanBtn->setEnabled(findFilesNum_ > 0 && !showsSavedResult());
        recoveryBtn->setEnabled(getAllSelectedItemNum() > 0);
        changeToMovImage();
        bclickPaused_ = true;
    } else {
        pauseButton->setTitle(QStringLiteral("Pause"));
        app->setBScanFinish(false);
        setCheckCellsEnabled();
        saveScanBtn->setEnabled(false);
        recoveryBtn->setEnabled(false);
        changeToFlashView();
        bclickPaused_ = false;
        bHaveSaved_ = false;
    }
    sink->SetPauseScanFlag(pausing ? 1 : 0);
}

void SVScanViewController::stopScan()
{
    SVAppController *app = appController();
    const std::shared_ptr<CScanparam> sink = app ? app->GetScanParam() : nullptr;
    if (!sink)
        return;
    sink->SetPauseScanFlag(1);
    changeToMovImage();
    alert = std::make_unique<SVAlert>(L("Stop scan"), L("Cancel"), L(" Stop "), m_view ? m_view->window() : nullptr);
    const bool stop = alert->run() == 1;
    alert.reset();
    // The question ran an event loop: the run may have ended meanwhile.
    if (app->GetScanParam() != sink)
        return;
    if (stop) {
        sink->SetStopScanFlag(1);
        changeToFindView();
        recoveryBtn->setEnabled(getAllSelectedItemNum() > 0);
    } else if (!bclickPaused_) {
        sink->SetPauseScanFlag(0);
        changeToFlashView();
    }
}

void SVScanViewController::finishRun(bool filterRun)
{
    SVAppController *app = appController();
    if (app)
        app->setBScanFinish(true);
    if (!m_view)
        return;
    leftTreeController_->reloadOutLineData();
    setCheckCellsEnabled();
    outlineView->clearSelection();
    if (leftTreeController_->rowCount() > 0)
        outlineView->setCurrentIndex(leftTreeController_->index(0, 0));
    const bool resume = showsSavedResult();
    if (filterRun) {
        if (!resume)
            saveScanBtn->setEnabled(true);
    } else if (findFilesNum_ > 0 && !bHaveSaved_) {
        saveScanBtn->setEnabled(!resume);
    }
    homeButton->setEnabled(true);
    backBtn->setEnabled(!resume);
    if (timer_)
        timer_->stop();
    remainTime_ = 0;
    scanProgressor->setRange(0, 1);
    // A filter run returns to the found files too: its results are what the user asked for.
    changeToFindView();
    letWindowGrow();
    setScanPercentValue(QStringLiteral("0%"));
    scan_progresser->setProgressValue(0);
    if (findFilesNum_ == 0)
        tellNothingFound(m_view->window(), filterRun ? QStringLiteral("No data") : QStringLiteral("No data found"));
    bclickPaused_ = false;
    if (!filterRun) {
        theTableView->clearSelection();
        if (bCoverFlowModel_) {
            showPreviewPane(coverFlowView);
        } else {
            changeToImgView();
            imgView->setPixmap(Bundle::pixmapNamed(QStringLiteral("init")));
        }
        initFilterView();
        pauseButton->setTitle(QStringLiteral("Pause"));
        showFoundCounts();
    } else {
        showFoundCounts();
        pauseButton->setTitle(QStringLiteral("Pause"));
    }
    oldProgressorValue_ = 0;
    changeToMovImage();
}

void SVScanViewController::ScanProgressFinished()
{
    runOnMainAndWait([this] { finishRun(false); });
}

void SVScanViewController::FilterScanProgressFinished()
{
    runOnMainAndWait([this] { finishRun(true); });
}

void SVScanViewController::setViewStateWhenActResumeFinished()
{
    runOnMainAndWait([this] {
        bHaveSaved_ = true;
        if (!m_view)
            return;
        for (SVButton *button : {recoveryBtn, saveScanBtn, backBtn})
            button->setEnabled(false);
    });
}

void SVScanViewController::initActResumeView()
{
    oldProgressorValue_ = 0;
    if (!m_view)
        return;
    remainTimeField->hide();
    scanSectorLab->clear();
}

void SVScanViewController::showSavedResultSource(IDevice *source)
{
    if (!m_view)
        return;
    const ScanType scanType = currentScanType();
    applyColumnsForScanType(scanType);
    deepPredicateEditorView->setVisible(scanType == ScanType::Raw);
    otherPredicateEditorView->setVisible(scanType != ScanType::Raw);
    PartitionInfoRecord partition = {};
    DiskInfoRecord disk = {};
    QString name;
    if (source && source->GetDeviceKind() == 2 && source->GetPartitionInfo(&partition) == 0)
        name = SVWideText::decodeUtf32(SVWideText::terminated(partition.name, std::size(partition.name)));
    else if (source && source->GetDiskInfo(&disk) == 0)
        name = SVWideText::decodeUtf32(SVWideText::terminated(disk.name, std::size(disk.name)));
    diskNodeName->setText(u'"' + name + u'"');
    if (SVMainWindowController *window = mainWindow(); window && window->window())
        window->window()->setWindowTitle(scanType == ScanType::Raw ? QStringLiteral("Kestrune Salvane - Raw Recovery")
                                                                   : QStringLiteral("Kestrune Salvane - Deleted File Recovery"));
}

void SVScanViewController::savedResultRefused(int result)
{
    if (timer_)
        timer_->stop();
    if (!m_view)
        return;
    Panels::showAlert(m_view->window(), result == EngineSourceChanged ? QStringLiteral("result source changed")
                                                                      : QStringLiteral("result unreadable"));
    actHome();
}

void SVScanViewController::initFilterViewButton()
{
    runOnMainAndWait([this] {
        if (!m_view)
            return;
        changeToImgView();
        imgView->setPixmap(Bundle::pixmapNamed(QStringLiteral("init")));
        selectedFilesInfo->clear();
        for (SVButton *button : {homeButton, saveScanBtn, recoveryBtn, backBtn})
            button->setEnabled(false);
    });
}

uint64_t SVScanViewController::getNumSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start) const
{
    uint64_t n = start;
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren())
        n += entry->isSelected() == 1 ? 1 : 0;
    for (const SVScanInfoTreeNodePtr &sub : folder->children())
        n += getNumSelectedItem(sub.get(), 0);
    return n;
}

uint64_t SVScanViewController::getAllSelectedItemNum() const
{
    uint64_t n = 0;
    for (const SVScanInfoTreeNodePtr &folder : leftTreeController_->content())
        n += getNumSelectedItem(folder.get(), 0);
    return n;
}

uint64_t SVScanViewController::getSizeSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start)
{
    constexpr uint64_t kUnit = 4000;
    uint64_t total = start;
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren()) {
        if (entry->isSelected() != 1 || !entry->pHandle())
            continue;
        const uint64_t size = entry->pHandle()->GetFileSize();
        total += size;
        sizeOnDevice_ += size <= kUnit ? kUnit : (size + kUnit - 1) / kUnit * kUnit;
    }
    for (const SVScanInfoTreeNodePtr &sub : folder->children())
        total += getSizeSelectedItem(sub.get(), 0);
    return total;
}

uint64_t SVScanViewController::getAllSelectedItemSize()
{
    sizeOnDevice_ = 0;
    uint64_t total = 0;
    for (const SVScanInfoTreeNodePtr &folder : leftTreeController_->content())
        total += getSizeSelectedItem(folder.get(), 0);
    return total;
}
