// The results page while a run fills it: progress texts, the one-second timer, the intake of
// found files, Pause and Stop, and the end of a run.
#include "disk/SVScanProgress.h"

#include "disk/CScanparam.h"
#include "disk/SVDiskPageState.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVScanViewController.h"

#include "common/inc/ifileinfo.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "platform/Sheets.h"
#include "platform/SVWideText.h"
#include "ui/ControlFaces.h"
#include "ui/FlashView.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVCoverFlowView.h"
#include "ui/SVFileTypeTables.h"
#include "ui/SVProgressView.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <cstring>

using namespace SVDiskPageState;

namespace {

// The progress view's size at the page's default size.
constexpr int kWidth = 896;
constexpr int kHeight = 483;

// Seconds left when done of total took elapsed; 0 when nothing is left, never wrapped.
uint64_t remainingSeconds(uint64_t elapsed, uint64_t done, uint64_t total)
{
    if (done == 0 || done >= total)
        return 0;
    // Multiplying before dividing keeps the precision: 30 seconds for 25 of 100 gives 30 * 75 / 25
    // = 90, while dividing first would give 75. The test above also keeps done from being a zero
    // divisor.
    return elapsed * (total - done) / done;
}

// Deleted-file scans keep a found file only when its suffix is of the kind chosen on the disk page.
bool admittedByKind(IFileInfo *file)
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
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
    // No table means no filter. That covers a missing window, page or kind box as well as any kind
    // text not listed above.
    if (!table)
        return true;
    const QString name = SVWideText::decodeUtf32(SVWideText::terminated(file->GetFileName(), SIZE_MAX));
    // With a kind chosen, a file must prove that it belongs: an undecodable name, a name without a
    // usable suffix and a suffix outside the table are all refused.
    if (name.isNull())
        return false;
    char utf8[264] = {};
    const QByteArray bytes = name.toUtf8();
    // Copies at most 263 bytes, so the last byte of the zeroed buffer stays as the terminator for
    // getSuffix.
    std::memcpy(utf8, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof utf8 - 1));
    char suffix[100] = {};
    if (SVAppServices::getSuffix(utf8, suffix) != 1)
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
    // open() returns at once and no pointer to the box is kept, so the box has to delete itself
    // when it is closed.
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

SVScanProgress::SVScanProgress(SVScanViewController &page) : page_(page) {}

SVScanProgress::~SVScanProgress() = default;

// Creates the widgets at the default size; place() adapts them to the page later. Every widget
// hangs below progressView_, which belongs to parent, so Qt deletes them together.
void SVScanProgress::build(QWidget *parent)
{
    progressView_ = new QWidget(parent);
    progressView_->setGeometry(0, 0, kWidth, kHeight);
    blackGroundImageView_ = makeImageLabel(progressView_, QStringLiteral("Blackground"));
    blackGroundImageView_->setGeometry(0, 0, kWidth, kHeight);
    // The animation, bars, texts and buttons keep their places to each other, in the middle.
    block_ = new QWidget(progressView_);
    block_->setGeometry(0, 0, kWidth, kHeight);

    movCoustomView_ = new QWidget(block_);
    movCoustomView_->setGeometry(kWidth / 2 - 110, 60, 220, 200);
    flashView_ = new FlashView(movCoustomView_);
    const QSize flashSize = flashView_->sizeHint();
    // Centres the animation in its 220 by 200 holder: a size hint of 100 by 80 lands at 60, 60.
    // The still image below fills the same holder and starts hidden, as only one of the two is
    // meant to be seen.
    flashView_->setGeometry((220 - flashSize.width()) / 2, (200 - flashSize.height()) / 2, flashSize.width(),
                            flashSize.height());
    movImage_ = makeImageLabel(movCoustomView_, QStringLiteral("movImg"));
    movImage_->setScaledContents(false);
    movImage_->setAlignment(Qt::AlignCenter);
    movImage_->setGeometry(0, 0, 220, 200);
    movImage_->hide();

    scan_progresser_ = new SVProgressView(block_);
    scan_progresser_->setGeometry(148, 290, 540, 16);
    progressFiled_ = makeLabel(block_, uiFont(12));
    progressFiled_->setGeometry(700, 288, 60, 20);
    scanSectorLab_ = makeLabel(block_, uiFont(12));
    scanSectorLab_->setGeometry(148, 316, 400, 20);
    remainTimeField_ = makeLabel(block_, uiFont(12));
    remainTimeField_->setGeometry(148, 340, 400, 20);
    fileFoundFiled_ = makeLabel(block_, uiFont(12));
    fileFoundFiled_->setGeometry(148, 364, 400, 20);
    // The labels follow the page's signals. The setters of this class emit those signals, so a
    // text set through them reaches its label without a separate call.
    connect(&page_, &SVScanViewController::scanPercentValueChanged, progressFiled_, &QLabel::setText);
    connect(&page_, &SVScanViewController::scanSectorChanged, scanSectorLab_, &QLabel::setText);
    connect(&page_, &SVScanViewController::remainTimeStringChanged, remainTimeField_, &QLabel::setText);
    connect(&page_, &SVScanViewController::fileFoundStringChanged, fileFoundFiled_, &QLabel::setText);

    scanProgressor_ = new QProgressBar(block_);
    scanProgressor_->setGeometry(148, 270, 540, 8);
    scanProgressor_->setTextVisible(false);
    // A range of 0 to 1 keeps the bar at rest; resetTexts sets 0 to 0, which Qt draws as a busy
    // bar, and finishRun returns it to this range.
    scanProgressor_->setRange(0, 1);

    pauseButton_ = new SVChangeBtn(QStringLiteral("Pause"), 0, block_);
    stopButton_ = new SVChangeBtn(QStringLiteral("Stop"), 0, block_);
    for (SVChangeBtn *button : {pauseButton_, stopButton_}) {
        button->setFont(uiFont(11));
        page_.setTitleButtonImage(button, QStringLiteral("current"));
    }
    pauseButton_->move(330, 400);
    stopButton_->move(490, 400);

    oldProgressorValue_ = 0;
    remainTime_ = 0;
    scanSectorLab_->show();
}

void SVScanProgress::place(int width, int height)
{
    progressView_->resize(width, height);
    blackGroundImageView_->resize(width, height);
    // Only the backdrop stretches, while the block keeps its size and is centred: a page of 1096
    // by 583 moves it to 100, 50.
    block_->move((width - kWidth) / 2, (height - kHeight) / 2);
}

// Shows the remaining-time and sector labels again, because initFilterView hides both at the end
// of a normal run and initActResumeView hides the first.
void SVScanProgress::prepareForScan()
{
    page_.setTitleButtonImage(stopButton_, QStringLiteral("current"));
    page_.setTitleButtonImage(pauseButton_, QStringLiteral("current"));
    stopButton_->setTitle(QStringLiteral("Stop"));
    remainTimeField_->show();
    scanSectorLab_->show();
}

void SVScanProgress::resetTexts()
{
    setScanSector(QStringLiteral("Reading Sectors"));
    setFileFoundString(QStringLiteral("Files Found: 0"));
    setRemainTimeString(QStringLiteral("Remaining Time: Calculating..."));
    setScanPercentValue(QStringLiteral("0%"));
    scan_progresser_->setProgressValue(0);
    // Equal limits of 0 make Qt show a busy bar without a position; the percentage is shown by
    // scan_progresser_ instead.
    scanProgressor_->setRange(0, 0);
    pauseButton_->setTitle(QStringLiteral("Pause"));
    findFilesNum_ = 0;
    fileFoundFiled_->setText(QStringLiteral("Files Found: 0"));
    bclickPaused_ = false;
}

// Stores the text and announces it through the page. The stored text matters beyond display:
// ScanProgressHandle reads the number for the bar back out of it.
void SVScanProgress::setScanPercentValue(const QString &text)
{
    scanPercentValue_ = text;
    emit page_.scanPercentValueChanged(text);
}

void SVScanProgress::setScanSector(const QString &text)
{
    scanSector_ = text;
    emit page_.scanSectorChanged(text);
}

void SVScanProgress::setFileFoundString(const QString &text)
{
    fileFoundString_ = text;
    emit page_.fileFoundStringChanged(text);
}

void SVScanProgress::setRemainTimeString(const QString &text)
{
    remainTimeString_ = text;
    emit page_.remainTimeStringChanged(text);
}

void SVScanProgress::changeToProgressView()
{
    changeToFlashView();
    // The timer is made on first use and kept for later runs; starting it again while it is active
    // restarts its interval.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &SVScanProgress::mytimer_hander);
    }
    timer_->start();
    findFilesNum_ = 0;
    fileFoundFiled_->setText(QStringLiteral("Files Found: 0"));
    // The tree's totals are cleared along with findFilesNum_, because switchToMainThread copies
    // the tree's count back into it and an old total would return with the first file.
    page_.leftTreeController()->setAllFindFilesNum(0);
    page_.leftTreeController()->setAllFindFilesSize(0);
    progressView_->show();
    blackGroundImageView_->show();
}

// Runs once a second from the timer and once more from finishRun. The intake of a file only
// updates findFilesNum_, so the texts are not rewritten for each file.
void SVScanProgress::showFoundCounts()
{
    setFileFoundString(QStringLiteral("Files Found:%1").arg(findFilesNum_));
    fileFoundFiled_->setText(fileFoundString_);
    if (findFilesNum_ == 0)
        page_.allScanResultInfo->setText(QStringLiteral("0KB in 0 file"));
    else
        page_.allScanResultInfo->setText(
            QStringLiteral("%1 in  %2 files").arg(page_.leftTreeController()->allFindFilesSizeString()).arg(findFilesNum_));
}

void SVScanProgress::mytimer_hander()
{
    // Despite its name this counts the seconds elapsed, one for each tick, and is passed to
    // remainingSeconds as the elapsed time.
    remainTime_ += 1;
    showFoundCounts();
}

// Capturing the notification by reference relies on the wait: it has to stay alive until the main
// thread is done with it.
void SVScanProgress::ThreadHandleFindFile(const Notification &notification)
{
    // The engine stays in its callback until the main thread has taken the file.
    runOnMainAndWait([&] { switchToMainThread(notification); });
}

void SVScanProgress::switchToMainThread(const Notification &notification)
{
    const CustomParamPtr param = notification.key3();
    IFileInfo *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
    const ScanType scanType = currentScanType();
    // The kind filter applies to deleted-file scans only; other scans pass every file on to the
    // tree. A notification without a file adds nothing but still posts the refresh.
    if (file && (scanType != ScanType::DeletedFiles || admittedByKind(file)))
        page_.leftTreeController()->addToFolderSystem(page_.fileSystem(), param);
    NotificationCenter::defaultCenter().post(NotificationNames::kScanStartToRefreshView);
    // Taken from the tree rather than counted here, so a file refused by the filter does not raise
    // the number.
    findFilesNum_ = page_.leftTreeController()->allFindFilesNum();
}

void SVScanProgress::ScanProgressHandle(const Notification &notification)
{
    // The value is read on the calling thread and copied into the task, which then needs nothing
    // from the notification.
    const int percent = int(notification.key1());
    runOnMainAndWait([this, percent] {
        if (!page_.view())
            return;
        const bool resume = showsSavedResult();
        // With a saved result the percentage may only rise: after 40, reports of 0, 35 or 40 are
        // dropped and 41 is taken. A fresh run accepts any value.
        if (resume && (percent == 0 || percent <= oldProgressorValue_))
            return;
        oldProgressorValue_ = percent;
        const ScanType scanType = currentScanType();
        if (scanType != ScanType::LostPartitionSearch)
            setScanPercentValue(QStringLiteral("%1%").arg(percent));
        // At 0 percent nothing can be estimated, so the earlier text stays. After 20 seconds at 40
        // percent the estimate is 20 * 60 / 40 = 30 seconds.
        if (scanType == ScanType::DeletedFiles && percent > 0)
            setRemainTimeString(QStringLiteral("Remaining Time: %1")
                                    .arg(SVAppServices::getDateString(remainingSeconds(remainTime_, uint64_t(percent), 100))));
        // Writes to the label directly, so for a saved result this replaces what the signal above
        // may have put there, while remainTimeString_ keeps its value.
        if (resume && percent > 0)
            remainTimeField_->setText(QStringLiteral("%1 %2").arg(
                L("Remaining Time"), SVAppServices::getDateString(remainingSeconds(remainTime_, uint64_t(percent), 100))));
        // The bar follows the stored text, not percent: "37%" gives 0.37. In a lost partition
        // search the text is not updated above, so the bar stays where that text puts it.
        scan_progresser_->setProgressValue(float(scanPercentValue_.section(u'%', 0, 0).toInt()) / 100.0f);
    });
}

void SVScanProgress::ScanSectorHandle(const Notification &notification)
{
    const uint64_t current = uint64_t(notification.key1());
    const uint64_t total = uint64_t(notification.key2());
    runOnMainAndWait([this, current, total] {
        if (!page_.view())
            return;
        const ScanType scanType = currentScanType();
        if (scanType == ScanType::LostPartitionSearch)
            return;
        const char *format = scanType == ScanType::DeletedFiles ? "Reading Sectors %1 of  %2" : "Reading Sectors %1 of %2";
        setScanSector(QString::fromLatin1(format).arg(qint64(current)).arg(qint64(total)));
        // Before the first sector remainingSeconds would answer 0, which would read as finished,
        // so the earlier text is left standing.
        if (current > 0)
            setRemainTimeString(QStringLiteral("Remaining Time: %1")
                                    .arg(SVAppServices::getDateString(remainingSeconds(remainTime_, current, total))));
    });
}

// One button serves both ways: the direction comes from the run's own pause flag, not from the
// button's title. Without scan parameters there is no run to hold, and nothing changes.
void SVScanProgress::pauseScan()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    const std::shared_ptr<CScanparam> sink = app ? app->GetScanParam() : nullptr;
    if (!sink)
        return;
    const bool pausing = !sink->GetPauseScanFlag();
    if (pausing) {
        pauseButton_->setTitle(QStringLiteral("Continue"));
        // A paused run counts as finished for the rest of the application, which is what lets
        // SVScanChecks accept edits meanwhile.
        app->setBScanFinish(true);
        page_.setCheckCellsEnabled();
        // Saving needs at least one found file and is not offered for a result that was itself
        // loaded from a save.
        page_.saveScanBtn->setEnabled(findFilesNum_ > 0 && !showsSavedResult());
        page_.recoveryBtn->setEnabled(page_.getAllSelectedItemNum() > 0);
        changeToMovImage();
        bclickPaused_ = true;
    } else {
        pauseButton_->setTitle(QStringLiteral("Pause"));
        app->setBScanFinish(false);
        page_.setCheckCellsEnabled();
        page_.saveScanBtn->setEnabled(false);
        page_.recoveryBtn->setEnabled(false);
        changeToFlashView();
        bclickPaused_ = false;
        // The continued run may find more files, so an earlier save no longer counts; finishRun
        // tests this before it offers saving again.
        page_.setBHaveSaved(false);
    }
    // Set last, so that on continuing the finish flag is already cleared and the buttons are
    // disabled before the run is let go.
    sink->SetPauseScanFlag(pausing ? 1 : 0);
}

void SVScanProgress::stopScan()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    // The shared pointer is held across the question below. That keeps the parameters alive and
    // their address in use, so the later comparison cannot mistake a new run for this one.
    const std::shared_ptr<CScanparam> sink = app ? app->GetScanParam() : nullptr;
    if (!sink)
        return;
    // Holds the run while the question is open; the answer decides whether it stops or goes on.
    sink->SetPauseScanFlag(1);
    changeToMovImage();
    QWidget *view = page_.view();
    alert_ = std::make_unique<SVAlert>(L("Stop scan"), L("Cancel"), L(" Stop "), view ? view->window() : nullptr);
    const bool stop = alert_->run() == 1;
    alert_.reset();
    // The question ran an event loop: the run may have ended meanwhile.
    if (app->GetScanParam() != sink)
        return;
    if (stop) {
        sink->SetStopScanFlag(1);
        page_.changeToFindView();
        // Changing to the found files is followed by setting the recover button from the checks,
        // which may have been edited during an earlier pause.
        page_.recoveryBtn->setEnabled(page_.getAllSelectedItemNum() > 0);
    } else if (!bclickPaused_) {
        // After Cancel the run goes on only if it was running before the question. A run the user
        // had already paused stays paused.
        sink->SetPauseScanFlag(0);
        changeToFlashView();
    }
}

void SVScanProgress::finishRun(bool filterRun)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    // The finish flag is set before the view is tested, so the application learns of the end even
    // when the page has no view.
    if (app)
        app->setBScanFinish(true);
    if (!page_.view())
        return;
    page_.leftTreeController()->reloadOutLineData();
    page_.setCheckCellsEnabled();
    page_.outlineView->clearSelection();
    // Selects the first top-level folder; an empty tree has no index to select.
    if (page_.leftTreeController()->rowCount() > 0)
        page_.outlineView->setCurrentIndex(page_.leftTreeController()->index(0, 0));
    const bool resume = showsSavedResult();
    // A filter run enables saving unless it works on a saved result. A normal run also needs found
    // files and no earlier save; when these are missing, the button keeps the state it had.
    if (filterRun) {
        if (!resume)
            page_.saveScanBtn->setEnabled(true);
    } else if (findFilesNum_ > 0 && !page_.bHaveSaved()) {
        page_.saveScanBtn->setEnabled(!resume);
    }
    page_.homeButton->setEnabled(true);
    page_.backBtn->setEnabled(!resume);
    if (timer_)
        timer_->stop();
    // Clears the elapsed seconds so that the next run's estimate does not include this one's time.
    remainTime_ = 0;
    scanProgressor_->setRange(0, 1);
    // A filter run returns to the found files too: its results are what the user asked for.
    page_.changeToFindView();
    page_.letWindowGrow();
    // The percentage text and the bar are reset together, since the bar's value is otherwise
    // derived from that text.
    setScanPercentValue(QStringLiteral("0%"));
    scan_progresser_->setProgressValue(0);
    if (findFilesNum_ == 0)
        tellNothingFound(page_.view()->window(), filterRun ? QStringLiteral("No data") : QStringLiteral("No data found"));
    bclickPaused_ = false;
    if (!filterRun) {
        page_.theTableView->clearSelection();
        if (page_.bCoverFlowModel()) {
            page_.previewArea()->showPane(page_.previewArea()->coverFlowView());
        } else {
            page_.previewArea()->showPlaceholder();
        }
        initFilterView();
        pauseButton_->setTitle(QStringLiteral("Pause"));
        // The timer has stopped, so files taken in since its last tick would be missing from the
        // texts without this call.
        showFoundCounts();
    } else {
        showFoundCounts();
        pauseButton_->setTitle(QStringLiteral("Pause"));
    }
    // The rising-only rule for saved results compares with this value; left at the old percentage,
    // it would drop the early reports of the next run.
    oldProgressorValue_ = 0;
    changeToMovImage();
}

void SVScanProgress::setViewStateWhenActResumeFinished()
{
    runOnMainAndWait([this] {
        // Recorded even without a view, because finishRun relies on it to leave the save button
        // alone after a normal run.
        page_.setBHaveSaved(true);
        if (!page_.view())
            return;
        for (SVButton *button : {page_.recoveryBtn, page_.saveScanBtn, page_.backBtn})
            button->setEnabled(false);
    });
}

// The last percentage is reset even without a view, since ScanProgressHandle compares against it
// as soon as a saved result is being continued.
void SVScanProgress::initActResumeView()
{
    oldProgressorValue_ = 0;
    if (!page_.view())
        return;
    remainTimeField_->hide();
    scanSectorLab_->clear();
}

void SVScanProgress::initFilterViewButton()
{
    runOnMainAndWait([this] {
        if (!page_.view())
            return;
        page_.previewArea()->showPlaceholder();
        page_.selectedFilesInfo->clear();
        // Locks the home button as well, which setViewStateWhenActResumeFinished leaves as it is.
        // finishRun enables home again, and back too unless a saved result is shown.
        for (SVButton *button : {page_.homeButton, page_.saveScanBtn, page_.recoveryBtn, page_.backBtn})
            button->setEnabled(false);
    });
}


// The animation and the still image lie in the same place, so this method and changeToMovImage
// each show one and hide the other.
void SVScanProgress::changeToFlashView()
{
    flashView_->show();
    movImage_->hide();
    flashView_->startFlash();
}

void SVScanProgress::changeToMovImage()
{
    movImage_->show();
    flashView_->hide();
}

void SVScanProgress::setSectorLabelVisible(bool visible)
{
    scanSectorLab_->setVisible(visible);
}

void SVScanProgress::initFilterView()
{
    remainTimeField_->hide();
    scanSectorLab_->hide();
}

void SVScanProgress::stopTimer()
{
    if (timer_)
        timer_->stop();
}

// The pause flag of the run cannot answer this, because stopScan raises it as well while its
// question is open. Only pauseScan sets both the title and bclickPaused_, so both are required; a
// missing button counts as not held.
bool SVScanProgress::isHeldByUser() const
{
    return pauseButton_ && pauseButton_->title() == QLatin1String("Continue") && bclickPaused_;
}
