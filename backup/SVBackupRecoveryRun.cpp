#include "backup/SVBackupRecoveryRun.h"

#include "backup/SVBackupRecoveryProgress.h"
#include "backup/SVBackupRecoverySheet.h"
#include "backup/SVExportCategory.h"
#include "backup/SVExportContext.h"
#include "backup/SVIphoneTreeController.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/Panels.h"
#include "platform/SVWorker.h"
#include "platform/Volume.h"
#include "ui/RecoveredFolder.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVUtility.h"

#include <QDir>
#include <QFileInfo>

SVBackupRecoveryRun::SVBackupRecoveryRun(SVBackupRecoveryHost &host)
    : m_host(host),
      m_control([this](const QString &message) {
          // Called from the worker, which waits here until the alert is closed; once the run is
          // closing the alert is skipped, as the host may no longer be asked for a window.
          runOnMainAndWait([&] {
              if (!m_closing)
                  Panels::showAlert(questionParent(), message);
          });
      })
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SVBackupRecoveryRun::timerTick);
}

SVBackupRecoveryRun::~SVBackupRecoveryRun()
{
    // The worker touches this run until its last line; its hand-overs still come in while it
    // is waited for, and find the run closing.
    m_closing = true;
    // Releases a worker held at a pause point and tells it to stop.
    if (m_running)
        m_control.answer(true);
    // A plain wait would deadlock: the worker can be blocked in runOnMainAndWait(), which needs
    // this thread to serve it.
    waitServingHandOvers([this] { return !m_running; });
    delete m_sheet.data();
}

QString SVBackupRecoveryRun::proposedName(const QDateTime &now)
{
    // The localized format takes the date and then the time in its two "%@".
    QString name = L("Salvane for iTunes %@ at %@");
    qsizetype at = 0;
    for (const QString &part : {now.toString(QStringLiteral("yyyy-MM-dd")), now.toString(QStringLiteral("HH.mm.ss"))}) {
        at = name.indexOf(QStringLiteral("%@"), at);
        if (at < 0)
            break;
        name.replace(at, 2, part);
        // Searching on from behind the inserted text keeps date and time in order; a translation
        // with a single placeholder gets just the date.
        at += part.size();
    }
    return name;
}

// Canonical paths resolve symbolic links, so a link into the backup is recognised too. They are
// empty for a path that does not exist, which counts as not inside.
bool SVBackupRecoveryRun::liesInside(const QString &folder, const QString &backupFolder)
{
    const QString backup = QFileInfo(backupFolder).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (backupFolder.isEmpty() || backup.isEmpty() || real.isEmpty())
        return false;
    // The added slash stops a sibling from matching: /data/backup2 starts with /data/backup but
    // not with /data/backup/. The root already ends in one.
    return real == backup || real.startsWith(backup == QLatin1String("/") ? backup : backup + QLatin1Char('/'));
}

QString SVBackupRecoveryRun::refusalOf(const QString &folder, qint64 neededBytes, const QString &backupFolder)
{
    if (liesInside(folder, backupFolder))
        return QStringLiteral("Recovery Inside Backup");
    // An invalid volume is reported as read-only, not as full, because the writable test comes
    // before the space test.
    const VolumeInfo volume = Volume::forPath(folder);
    return refusalOf(isWriteableOfVolume(folder) && volume.valid && !volume.readOnly, neededBytes,
                     volume.valid ? volume.freeBytes : 0);
}

QString SVBackupRecoveryRun::refusalOf(bool writable, qint64 neededBytes, qint64 freeBytes)
{
    if (!writable)
        return QStringLiteral("Recovery Read_only");
    // Equal is not enough: the pages and names need room beyond the estimate.
    if (!(neededBytes < freeBytes))
        return QStringLiteral("No Enough Space For iTunes");
    return {};
}

QWidget *SVBackupRecoveryRun::questionParent() const
{
    if (m_sheet && m_sheet->isVisible())
        return m_sheet.data();
    return m_host.recoveryWindow();
}

SVBackupRecoverySheet *SVBackupRecoveryRun::sheet() const
{
    return m_sheet.data();
}

QString SVBackupRecoveryRun::recoverDir() const
{
    return m_recoverDir.get();
}

QString SVBackupRecoveryRun::recoverPath() const
{
    return m_recoverPath.get();
}

void SVBackupRecoveryRun::actRecover()
{
    if (m_running)
        return;
    // The host is told of the end even though nothing began, so that the page resets its button
    // and menu state.
    if (m_host.scanRunsUnpaused() || !m_host.recoveryTree()) {
        m_host.recoveryEnded();
        return;
    }
    m_photoIndex = 0;
    m_host.recoveryRequested();
    m_recoverRemainTime = 0;

    SVIphoneTreeController *tree = m_host.recoveryTree();
    // Plan and total are settled before the panel opens, since each chosen folder is checked
    // against the total.
    m_plan = snapshotPlan(planRecovery(tree->getSubNodeArray(), m_host.recoveryRequest()));
    m_total = planTotals(m_plan).size;

    QWidget *window = m_host.recoveryWindow();
    QString folder = QDir::homePath();
    QString name = proposedName(QDateTime::currentDateTime());
    for (;;) {
        const QString path = Panels::saveFile(window, L("iTunes Recovery"), folder, name);
        if (path.isEmpty()) {
            m_plan.clear();
            m_host.recoveryEnded();
            return;
        }
        const QFileInfo chosen(path);
        const QString refusal = refusalOf(chosen.absolutePath(), m_total, m_host.recoveryBackupFolder());
        if (refusal.isEmpty()) {
            start(chosen.absoluteFilePath());
            return;
        }
        // After a refusal the panel opens again with the folder and name just chosen, until a
        // destination passes or the user cancels.
        Panels::showAlert(window, refusal);
        folder = chosen.absolutePath();
        name = chosen.fileName();
    }
}

bool SVBackupRecoveryRun::start(const QString &path)
{
    SVIphoneTreeController *tree = m_host.recoveryTree();
    m_recoverDir.set(QFileInfo(path).absolutePath());
    m_recoverPath.set(path);
    m_deviceName = m_host.recoveryDeviceName();
    m_devicePath = tree->devicePath();
    m_bookmarkFolders = &tree->getBookMarkFoldNode();
    m_control.reset(recoverDir());
    ++m_generation;

    if (!m_sheet)
        m_sheet = new SVBackupRecoverySheet(m_host.recoveryWindow(), [this] { stopRecover(); });
    m_sheet->showSheet();
    m_timer.start();
    if (!startWorkerThread(m_running, [this] { recoverFilesThread(); })) {
        endOnMainThread();
        return false;
    }
    return true;
}

void SVBackupRecoveryRun::recoverFilesThread()
{
    const QString path = recoverPath();
    for (const SVRecoveryStep &step : m_plan) {
        // A stop decided while the last file of a category was being copied ends the run
        // before the next category's folder is made.
        if (!m_control.pausePoint())
            break;
        SVExportContext context;
        context.categoryFolder = path + QLatin1Char('/') + categoryFolderName(step.category->TreeNodeType());
        context.deviceName = m_deviceName;
        context.devicePath = m_devicePath;
        context.choice = step.choice;
        context.control = &m_control;
        context.bookmarkFolders = m_bookmarkFolders;
        // One counter serves the whole plan, so it carries on from category to category;
        // actRecover() sets it to zero.
        context.photoIndex = &m_photoIndex;
        if (exportCategory(*step.category, context) != 0)
            break;
    }
    if (selcetedOpenFolder)
        runOnMainAndWait([&] { showRecoveredFolder(questionParent(), path); });
    // Comes before the end of the run, while the sheet is still up to be the parent of an alert.
    m_control.reportFailures();
    runOnMainAndWait([this] { endOnMainThread(); });
}

void SVBackupRecoveryRun::endOnMainThread()
{
    // Stopping the timer marks the run as ended for stopRecover(), as m_running is still true
    // while the worker waits for this call.
    m_timer.stop();
    m_plan.clear();
    m_total = 0;
    // The host is being destroyed together with the run, so neither it nor listeners are called.
    if (m_closing)
        return;
    if (m_sheet)
        m_sheet->endSheet();
    m_host.recoveryEnded();
    emit runEnded();
}

void SVBackupRecoveryRun::timerTick()
{
    ++m_recoverRemainTime;
    if (m_sheet)
        m_sheet->showProgress(recoveryProgress(m_recoverRemainTime, m_total, m_control.written()));
}

void SVBackupRecoveryRun::stopRecover()
{
    // The timer runs exactly while a run is on show; the worker may still be returning after
    // the run has ended on this thread, and then there is nothing left to stop.
    if (!m_running || !m_timer.isActive())
        return;
    const quint64 generation = m_generation;
    // The worker is asked to pause before the question opens, so that it does not go on copying
    // while the user decides. Cancel must be answered as well, or the worker would stay paused.
    m_control.requestPause();
    SVAlert alert(L("Stop Recover iTunes Files"), L("Cancel"), L(" Stop "), questionParent());
    const bool stop = alert.run() != 0;
    // The run may have ended (or another begun) while the question was open.
    if (generation == m_generation)
        m_control.answer(stop && m_running);
}
