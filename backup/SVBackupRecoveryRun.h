// The backup recovery run of the browser page: save panel, validation, progress sheet,
// worker, stop question and the end of the run. The page owns one for its whole life; the
// worker is detached and meets the stop question only through the run's control. A run
// destroyed while its worker runs stops the worker and waits for it.
#pragma once

#include "backup/SVBookmarkNode.h"
#include "backup/SVRecordChoice.h"
#include "backup/SVRecoveryControl.h"
#include "platform/Guarded.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class QWidget;
class SVBackupRecoverySheet;
class SVIphoneTreeController;

// What the run needs of the page that owns it (main thread).
class SVBackupRecoveryHost
{
public:
    virtual ~SVBackupRecoveryHost() = default;
    virtual QWidget *recoveryWindow() const = 0;          // parent of panel, sheet and alerts
    virtual SVIphoneTreeController *recoveryTree() const = 0;
    virtual SVRecordChoice recoveryRequest() const = 0;   // MenuItemFlag and what it refers to
    virtual QString recoveryDeviceName() const = 0;
    virtual QString recoveryBackupFolder() const = 0;     // the scanned backup's folder; empty when unknown
    virtual bool scanRunsUnpaused() const = 0;
    virtual void recoveryRequested() = 0;                 // the Recover button is engaged
    virtual void recoveryEnded() = 0;                     // button back, MenuItemFlag 0, marked mode off
};

class SVBackupRecoveryRun : public QObject
{
    Q_OBJECT
public:
    explicit SVBackupRecoveryRun(SVBackupRecoveryHost &host);
    ~SVBackupRecoveryRun() override;

    // The Recover button or a recovery menu command.
    void actRecover();
    // The sheet's Stop: pauses the worker and asks whether to stop.
    void stopRecover();

    bool isRunning() const { return m_running; }
    QString recoverDir() const;
    QString recoverPath() const;
    SVBackupRecoverySheet *sheet() const;
    SVRecoveryControl &control() { return m_control; }

    // "Salvane for iTunes <yyyy-MM-dd> at <HH.mm.ss>".
    static QString proposedName(const QDateTime &now);
    // The alert key that refuses folder for a run needing neededBytes; empty when accepted.
    // A folder that is, or lies inside, the backup's folder is refused first: the backup is
    // the source and is never written to.
    static QString refusalOf(const QString &folder, qint64 neededBytes, const QString &backupFolder = {});
    // Whether folder, by its real path, is backupFolder or lies inside it.
    static bool liesInside(const QString &folder, const QString &backupFolder);
    static QString refusalOf(bool writable, qint64 neededBytes, qint64 freeBytes);

signals:
    void runEnded();

private:
    bool start(const QString &path);
    void recoverFilesThread();
    void timerTick();
    void endOnMainThread();
    // Questions and alerts stand over the sheet while it shows.
    QWidget *questionParent() const;

    SVBackupRecoveryHost &m_host;
    SVRecoveryControl m_control;
    std::atomic<bool> m_running{false};
    QPointer<SVBackupRecoverySheet> m_sheet;  // a child of the window, which may go first
    QTimer m_timer;
    bool m_closing = false;  // main thread: the run is being destroyed, its host with it
    int m_recoverRemainTime = 0;
    qint64 m_total = 0;
    quint64 m_generation = 0;

    // Set on the main thread before the worker starts, read by the worker.
    SVRecoveryPlan m_plan;
    QString m_deviceName;
    QString m_devicePath;
    SVBookmarkNodeList *m_bookmarkFolders = nullptr;
    int m_photoIndex = 0;
    Guarded<QString> m_recoverDir;
    Guarded<QString> m_recoverPath;
};
