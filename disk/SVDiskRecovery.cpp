#include "disk/SVDiskRecovery.h"

#include "disk/SVRecoveryNames.h"
#include "disk/SVRightTableController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanViewController.h"

#include "common/inc/diskrecords.h"
#include "common/inc/idevice.h"
#include "common/inc/kssalvanelib.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "platform/Sheets.h"
#include "platform/SVWorker.h"
#include "ui/RecoveredFolder.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBarMaximum = 100;
constexpr int kShownFailures = 20;
constexpr uint64_t kSpaceUnit = 4000;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

SVDiskRecovery::SVDiskRecovery(SVScanViewController *page)
    : page_(page), factsProvider_(SVRecoveryDestination::factsOf)
{
    recoveryTimer = new QTimer(this);
    // Half a second per tick, the same amount recoveryTimer_hander adds to the elapsed time;
    // changing one without the other falsifies the remaining time.
    recoveryTimer->setInterval(500);
    connect(recoveryTimer, &QTimer::timeout, this, &SVDiskRecovery::recoveryTimer_hander);
}

SVDiskRecovery::~SVDiskRecovery()
{
    // The main window may own the dialog and have destroyed it already; the QPointer is null then
    // and the delete does nothing.
    delete saveWindow_;
}

QString SVDiskRecovery::proposedName(const QDateTime &now)
{
    const QTime time = now.time();
    const QString clock = QStringLiteral("%1.%2.%3").arg(twoDigits(time.hour()), twoDigits(time.minute()), twoDigits(time.second()));
    return QStringLiteral("Salvane %1 at %2").arg(now.date().toString(QStringLiteral("yyyy-MM-dd")), clock);
}

// Walks down from the root and tries to create each level: "/a/b" gives "/a", then "/a/b". A
// failed mkdir is passed over, since levels that exist fail too; the directory test at the end
// decides about success.
QString SVDiskRecovery::GetSaveDirectory(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const SVRecoveryNames::Owner owner = SVRecoveryNames::invokingUser();
    QString level;
    for (const QString &part : clean.split(u'/', Qt::SkipEmptyParts)) {
        level += u'/' + part;
        const QByteArray native = QFile::encodeName(level);
        if (::mkdir(native.constData(), 0777) != 0)
            continue;
        // Reached only for a level made just now, so folders that were there before keep their
        // owner. O_NOFOLLOW keeps the change of owner from going through a symbolic link.
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        SVRecoveryNames::giveTo(fd, owner);
        if (fd >= 0)
            ::close(fd);
    }
    return QFileInfo(clean).isDir() ? clean : QString();
}

QWidget *SVDiskRecovery::windowForSheets() const
{
    if (SVMainWindowServices *window = SVAppServices::mainWindowServices(); window && window->window())
        return window->window();
    return page_->view() ? page_->view()->window() : nullptr;
}

IDevice *SVDiskRecovery::sourceDevice() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (!app)
        return nullptr;
    if (window && window->bIsResume())
        return app->GetResumeStorageDevice();
    const int index = app->scanDeviceIndex();
    return window && window->currentScanType() == ScanType::LostPartitionScan ? app->GetPLostDeviceEnt(index) : app->GetPDeviceEnt(index);
}

// Without the row flag the checked entries of the whole tree are taken. With it, either the
// clicked row alone or several rows are: the highlighted ones and, in thumbnail mode, the marked
// ones too. A row that is both marked and highlighted is added once. A clicked row without an
// entry gives an empty list.
std::vector<SVRecoveryItem> SVDiskRecovery::takeItems() const
{
    if (!isRightMouseRecovery) {
        std::vector<const SVScanInfoTreeNode *> top;
        for (const SVScanInfoTreeNodePtr &folder : page_->leftTreeController()->content())
            top.push_back(folder.get());
        return checkedItems(top);
    }
    std::vector<SVRecoveryItem> items;
    const SVRightTableController *list = page_->rightTableController();
    if (!clickedOnMultipleItems) {
        if (const SVScanInfoListNode *entry = list->entryAt(clickedRow))
            items.push_back(itemOf(*entry));
        return items;
    }
    const QItemSelectionModel *selection = page_->theTableView ? page_->theTableView->selectionModel() : nullptr;
    for (int row = 0; row < list->rowCount(); ++row) {
        const SVScanInfoListNode *entry = list->entryAt(row);
        const bool highlighted = selection && selection->isRowSelected(row, QModelIndex());
        if (entry && ((bThumModel && entry->bMarked()) || highlighted))
            items.push_back(itemOf(*entry));
    }
    return items;
}

uint64_t SVDiskRecovery::spaceNeeded(const std::vector<SVRecoveryItem> &items) const
{
    // Each file takes whole units of 4000 bytes on the destination, at least one.
    uint64_t space = 0;
    // Sizes 0, 1 and 4000 each count as 4000, while 4001 gives 8000 / 4000 * 4000 = 8000. The
    // integer division does the rounding, so the order of the operations matters.
    for (const SVRecoveryItem &item : items)
        space += item.size <= kSpaceUnit ? kSpaceUnit : (item.size + kSpaceUnit - 1) / kSpaceUnit * kSpaceUnit;
    return space;
}

void SVDiskRecovery::resetProgress()
{
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setScanningFlag(false);
    buildSaveWindow();
    saveProgressor_->setValue(0);
    recoveryRemainTime = 0;
    const QString line = page_->selectedFilesInfo ? page_->selectedFilesInfo->text() : QString();
    textFieldOnSave_->setText(QString(line).replace(L("You select"), L("Total")));
    savePercentString_ = QStringLiteral("0%");
    recoveryRemainTimeString_ = QStringLiteral("Remaining Time: Calculating...");
    emit savePercentStringChanged(savePercentString_);
    emit recoveryRemainTimeStringChanged(recoveryRemainTimeString_);
}

// Asks until a destination is accepted or the panel is cancelled, which gives an empty text. The
// chosen path is a folder still to be created, so the checks look at its parent. After a refusal
// the panel opens again with the same parent and name, so the user can correct the choice instead
// of starting over.
QString SVDiskRecovery::askDestination(uint64_t space)
{
    savePanelMark = SVRecoveryDestination::RecoveryPanel;
    QString directory = QStringLiteral("/");
    QString name = proposedName(QDateTime::currentDateTime());
    for (;;) {
        const QString chosen = Panels::saveFile(windowForSheets(), L("recoveryMessage"), directory, name);
        if (chosen.isEmpty())
            break;
        const QFileInfo info(chosen);
        const QString folder = info.absolutePath();
        const QString refused = SVRecoveryDestination::refusal(savePanelMark, factsProvider_(folder), source_, space);
        // A null text means accepted; anything else is the message to show.
        if (refused.isNull()) {
            savePanelMark = SVRecoveryDestination::OtherPanel;
            return info.absoluteFilePath();
        }
        Panels::showAlert(windowForSheets(), refused);
        directory = folder;
        name = info.fileName();
    }
    savePanelMark = SVRecoveryDestination::OtherPanel;
    return {};
}

void SVDiskRecovery::RecoverSelectFiles()
{
    const auto endCommand = [this] { isRightMouseRecovery = false; };
    if (control_)
        return;
    IDevice *device = sourceDevice();
    if (!device)
        return endCommand();
    PartitionInfoRecord record = {};
    if (device->GetDeviceKind() == 2 && device->GetPartitionInfo(&record) != 0)
        return endCommand();
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    std::vector<IDevice *> devices;
    for (int i = 0; app && i < kMaxDeviceCount; ++i)
        if (IDevice *each = app->GetPDeviceEnt(i))
            devices.push_back(each);
    // Worked out again for every recovery: nothing of an earlier source is kept.
    const bool driveWide = device->GetDeviceKind() != 2 || (window && window->currentScanType() == ScanType::LostPartitionScan);
    source_ = SVRecoveryDestination::sourceOf(device, driveWide, devices);

    resetProgress();
    std::vector<SVRecoveryItem> items = takeItems();
    const QString chosen = askDestination(spaceNeeded(items));
    if (chosen.isEmpty())
        return endCommand();
    directoryPath_ = GetSaveDirectory(chosen);
    if (directoryPath_.isEmpty()) {
        Panels::showAlert(windowForSheets(), QStringLiteral("recovery failed"));
        return endCommand();
    }
    totalBytes_ = 0;
    for (const SVRecoveryItem &item : items)
        totalBytes_ += item.size;
    showSaveWindow();
    recoveryTimer->start();
    startWorker(std::move(items));
}

void SVDiskRecovery::recoverySelectedItemsHandle()
{
    RecoverSelectFiles();
}

void SVDiskRecovery::recoveryMarkedItemsHandle()
{
    isRightMouseRecovery = true;
    RecoverSelectFiles();
}

void SVDiskRecovery::startWorker(std::vector<SVRecoveryItem> items)
{
    control_ = std::make_shared<SVDiskRecoveryControl>();
    const SVAppServices *app = SVAppServices::GetAppControllor();
    IScanOperator *scanOperator = app ? app->GetScanOperate() : nullptr;
    auto running = std::make_shared<std::atomic<bool>>(false);
    QPointer<SVDiskRecovery> self(this);
    const std::shared_ptr<SVDiskRecoveryControl> control = control_;
    const QString folder = directoryPath_;
    const bool started = startWorkerThread(*running, [running, control, scanOperator, folder, self,
                                                        items = std::move(items)] {
        SVDiskRecoveryRun run(scanOperator, *control);
        const SVDiskRecoveryResult result = run.run(folder, items);
        runOnMainAndWait([&] {
            if (self && self->control_ == control)
                self->finishRun(result);
        });
    });
    if (!started) {
        SVDiskRecoveryResult result;
        result.end = SVDiskRecoveryResult::DestinationFailed;
        result.errorNumber = EAGAIN;
        finishRun(result);
    }
}

void SVDiskRecovery::buildSaveWindow()
{
    // The sheet is built once and reused for later recoveries. If its parent window destroyed it,
    // the QPointer is null and a new one is built, which also renews the bar and label pointers
    // that died with it.
    if (saveWindow_)
        return;
    saveWindow_ = new QDialog(windowForSheets());
    saveWindow_->setObjectName(QStringLiteral("saveWindow"));
    saveWindow_->setWindowModality(Qt::WindowModal);
    saveWindow_->setFixedSize(420, 130);
    Sheets::placeAsSheet(saveWindow_);
    textFieldOnSave_ = new QLabel(saveWindow_);
    textFieldOnSave_->setTextFormat(Qt::PlainText);
    textFieldOnSave_->setGeometry(20, 14, 380, 20);
    saveProgressor_ = new QProgressBar(saveWindow_);
    saveProgressor_->setRange(0, kBarMaximum);
    saveProgressor_->setTextVisible(false);
    saveProgressor_->setGeometry(20, 42, 320, 16);
    auto *percent = new QLabel(saveWindow_);
    percent->setTextFormat(Qt::PlainText);
    percent->setGeometry(350, 40, 60, 20);
    auto *remaining = new QLabel(saveWindow_);
    remaining->setTextFormat(Qt::PlainText);
    remaining->setGeometry(20, 66, 300, 20);
    auto *stop = new QPushButton(L("Stop"), saveWindow_);
    stop->setObjectName(QStringLiteral("stopRecovery"));
    stop->setGeometry(320, 92, 80, 26);
    connect(this, &SVDiskRecovery::savePercentStringChanged, percent, &QLabel::setText);
    connect(this, &SVDiskRecovery::recoveryRemainTimeStringChanged, remaining, &QLabel::setText);
    connect(stop, &QPushButton::clicked, this, &SVDiskRecovery::CancelSave);
    // Closing the sheet by its frame or Escape is a Stop question, not a silent close.
    connect(saveWindow_, &QDialog::rejected, this, [this] {
        // The dialog is already hidden when rejected arrives, so it is shown again before the
        // question. Once control_ is released the sheet may simply close.
        if (control_) {
            saveWindow_->show();
            CancelSave();
        }
    });
}

void SVDiskRecovery::showSaveWindow()
{
    buildSaveWindow();
    saveWindow_->show();
    saveWindow_->raise();
}

void SVDiskRecovery::recoveryTimer_hander()
{
    recoveryRemainTime += 0.5f;
    saveProgressorHanderToMainThread(false);
}

void SVDiskRecovery::saveProgressorHanderToMainThread(bool final)
{
    const uint64_t written = control_ ? control_->written() : 1;
    const SVRecoveryProgress progress =
        recoveryProgress(written, totalBytes_, recoveryRemainTime, saveProgressor_->maximum(), final);
    savePercentString_ = QStringLiteral("%1%").arg(progress.percent);
    saveProgressor_->setValue(progress.percent);
    recoveryRemainTimeString_ = QStringLiteral("Remaining Time:%1").arg(SVAppServices::getDateString(progress.remainingSeconds));
    emit savePercentStringChanged(savePercentString_);
    emit recoveryRemainTimeStringChanged(recoveryRemainTimeString_);
}

void SVDiskRecovery::CancelSave()
{
    // The local copy keeps the control alive: finishRun can reset control_ while the question is
    // open, and resume is still called afterwards.
    const std::shared_ptr<SVDiskRecoveryControl> control = control_;
    if (!control)
        return;
    control->pause();
    SVAlert alert(L("stop recovery"), L("Cancel"), L(" Stop "), saveWindow_);
    // Zero lets the recovery go on, any other answer stops it. Both must reach resume, because a
    // paused worker waits without a time limit.
    const int stateTag = alert.run();
    // The run may have ended while the question was open; its control is resumed either way.
    control->resume(stateTag != 0);
}

// Builds a single alert from the error that ended the run and the files that failed. With 25
// failures it gives the count, the first 20 lines and "..."; with nothing to tell there is no
// alert, as after a stop without failures.
void SVDiskRecovery::showFailures(const SVDiskRecoveryResult &result)
{
    QStringList lines;
    if (result.end == SVDiskRecoveryResult::DestinationLost || result.end == SVDiskRecoveryResult::DestinationFailed) {
        lines << L("recovery failed");
        if (result.errorNumber != 0)
            lines << QString::fromLocal8Bit(std::strerror(result.errorNumber));
    }
    if (!result.failures.empty())
        lines << L("%1 files could not be recovered completely:").arg(result.failures.size());
    for (size_t i = 0; i < result.failures.size() && i < size_t(kShownFailures); ++i)
        lines << result.failures[i].path + QStringLiteral(": ") + result.failures[i].reason;
    if (result.failures.size() > size_t(kShownFailures))
        lines << QStringLiteral("...");
    if (!lines.isEmpty())
        Panels::showAlert(windowForSheets(), lines.join(u'\n'));
}

// Runs on the main thread, once per run. The timer stops first so that no tick follows the final
// progress, and the sheet is hidden before the alert appears. control_ is released before the
// alert too, so isRunning() is already false while the failures are on show.
void SVDiskRecovery::finishRun(const SVDiskRecoveryResult &result)
{
    lastResult_ = result;
    recoveryTimer->stop();
    if (saveWindow_ && saveWindow_->isVisible())
        saveProgressorHanderToMainThread(true);
    const bool stopped = result.end == SVDiskRecoveryResult::Stopped;
    const bool failed = result.end == SVDiskRecoveryResult::DestinationFailed
                        || result.end == SVDiskRecoveryResult::DestinationLost;
    if (saveWindow_)
        saveWindow_->hide();
    control_.reset();
    isRightMouseRecovery = false;
    showFailures(result);
    // A stopped or failed run shows its folder whatever selcetedOpenFolder says; a run that came
    // to its end does so only when it is set.
    if ((selcetedOpenFolder && !stopped && !failed) || stopped || failed)
        showRecoveredFolder(windowForSheets(), directoryPath_);
    // Sent last, when lastResult() and isRunning() already describe the ended run.
    emit recoveryFinished();
}
