#pragma once

#include "disk/SVDiskRecoveryRun.h"
#include "disk/SVRecoveryDestination.h"

#include <QDateTime>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class IScanOperator;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class SVScanViewController;

// The recovery of the results page: the Recover command with its source check and save
// panel, the progress sheet with its timer and Stop question, and the end of the run. The
// entries are taken from the tree on the main thread; the worker writes them.
class SVDiskRecovery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString savePercentString READ savePercentString NOTIFY savePercentStringChanged)
    Q_PROPERTY(QString recoveryRemainTimeString READ recoveryRemainTimeString NOTIFY recoveryRemainTimeStringChanged)
public:
    explicit SVDiskRecovery(SVScanViewController *page);
    ~SVDiskRecovery() override;

    // Starts a recovery of the checked files, or of the list rows when isRightMouseRecovery.
    void RecoverSelectFiles();
    void recoverySelectedItemsHandle();
    void recoveryMarkedItemsHandle();
    // The Stop button of the progress sheet.
    void CancelSave();

    // Set by the list's context menu before a row run.
    void setIsRightMouseRecovery(bool on) { isRightMouseRecovery = on; }
    void setClickedOnMultipleItems(bool on) { clickedOnMultipleItems = on; }
    void setClickedRow(int row) { clickedRow = row; }
    void setThumbnailMode(bool on) { bThumModel = on; }
    bool rightMouseRecovery() const { return isRightMouseRecovery; }

    // "Salvane 2012-05-06 at 14.03.07"
    static QString proposedName(const QDateTime &now);
    // Creates path with every missing level and answers it; a null text when it cannot.
    static QString GetSaveDirectory(const QString &path);

    // Seam for the destination facts (tests cannot mount volumes).
    void setFactsProvider(SVRecoveryDestination::FactsProvider provider) { factsProvider_ = std::move(provider); }

    bool isRunning() const { return bool(control_); }
    SVDiskRecoveryControl *control() const { return control_.get(); }
    QString directoryPath() const { return directoryPath_; }
    uint64_t totalBytes() const { return totalBytes_; }
    const SVDiskRecoveryResult &lastResult() const { return lastResult_; }
    QString savePercentString() const { return savePercentString_; }
    QString recoveryRemainTimeString() const { return recoveryRemainTimeString_; }
    QDialog *saveWindow() const { return saveWindow_; }
    QProgressBar *saveProgressor() const { return saveProgressor_; }
    QLabel *textFieldOnSave() const { return textFieldOnSave_; }

    void recoveryTimer_hander();
    void saveProgressorHanderToMainThread(bool final);

signals:
    void savePercentStringChanged(const QString &text);
    void recoveryRemainTimeStringChanged(const QString &text);
    // The run ended and its end steps are done.
    void recoveryFinished();

private:
    IDevice *sourceDevice() const;
    std::vector<SVRecoveryItem> takeItems() const;
    uint64_t spaceNeeded(const std::vector<SVRecoveryItem> &items) const;
    QString askDestination(uint64_t space);
    void resetProgress();
    void buildSaveWindow();
    void showSaveWindow();
    void startWorker(std::vector<SVRecoveryItem> items);
    void finishRun(const SVDiskRecoveryResult &result);
    void showFailures(const SVDiskRecoveryResult &result);
    QWidget *windowForSheets() const;

    SVScanViewController *page_;
    SVRecoveryDestination::FactsProvider factsProvider_;
    SVRecoverySource source_;
    int savePanelMark = 0;
    QString directoryPath_;
    std::shared_ptr<SVDiskRecoveryControl> control_;
    uint64_t totalBytes_ = 0;
    float recoveryRemainTime = 0;
    QTimer *recoveryTimer = nullptr;
    QPointer<QDialog> saveWindow_;
    QProgressBar *saveProgressor_ = nullptr;
    QLabel *textFieldOnSave_ = nullptr;
    QString savePercentString_;
    QString recoveryRemainTimeString_;
    bool isRightMouseRecovery = false;
    bool clickedOnMultipleItems = false;
    int clickedRow = -1;
    bool bThumModel = false;
    SVDiskRecoveryResult lastResult_;
};
