#pragma once

#include "disk/SVRecoveryDestination.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

class CScanparam;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class SVScanViewController;
struct Notification;

// Saving the scan result and leaving the results page: the save command with its panel and
// progress sheet, the save run on a worker with its Stop question, and Back and Home with their
// save question. The page owns it and forwards its commands here.
class SVScanResultSave : public QObject
{
    Q_OBJECT
public:
    explicit SVScanResultSave(SVScanViewController *page);
    ~SVScanResultSave() override;

    // The save command: mount point, pause notice, save panel.
    void SaveScanInfo();
    // End of the save panel: 1 with the chosen path saves, anything else keeps the page.
    void saveScanInfoDidEnd(int returnCode, const QString &path);
    // The save run: the engine writes on a worker; the sheet, its bar and Stop stay live.
    void SaveScanInfoThread();
    void showSaveScanInfoWindow();
    // "OperateSaveScan", posted on the save worker.
    void handleSaveScanInfoProgress(const Notification &notification);
    void handleSaveScanInfoFinish();
    void stopSaveScanInfo();
    void actBack();
    void actHome();

    // The chosen name with ".res" appended unless its last three characters are "res".
    static QString resultPath(const QString &chosen);
    // The engine's wide path holds 264 characters with its NUL.
    static bool fitsWidePath(const QString &path);

    bool isSaving() const { return bool(pSaveScanParam); }
    bool bHomeSavescanFinished() const { return bHomeSavescanFinished_; }
    bool bBackSavescanFinished() const { return bBackSavescanFinished_; }
    QString saveScanFilePath() const { return saveScanFilePath_; }
    QString mountPoint() const { return mountPoint_; }
    int savePanelMark() const { return savePanelMark_; }
    QDialog *saveScanInfoWindow() const { return saveScanInfoWindow_; }
    QLabel *saveScanInfoLabel() const { return saveScanInfoLabel_; }
    QProgressBar *saveScanInfoProgress() const { return saveScanInfoProgress_; }
    QPushButton *saveStopButton() const { return stopButton_; }

    // Seam for the destination facts (tests cannot mount volumes).
    void setFactsProvider(SVRecoveryDestination::FactsProvider provider) { factsProvider_ = std::move(provider); }

signals:
    // A save run ended; result is the engine's (0 saved).
    void saveFinished(int result);

private:
    QWidget *windowForSheets() const;
    QString askResultPath();
    void buildSaveWindow();
    void finishSave(int result, const std::shared_ptr<CScanparam> &sink);
    void endSaveRequests();
    void leavePage(bool back);
    void leaveAfterSave();
    void emptyPage();
    void restoreWindow(const QSize &contentSize);
    void finishLeaving();
    void showStartPage();

    SVScanViewController *page_;
    SVRecoveryDestination::FactsProvider factsProvider_;
    std::shared_ptr<CScanparam> pSaveScanParam;
    QString saveScanFilePath_;
    QString mountPoint_;
    int savePanelMark_ = 0;
    bool bHomeSavescanFinished_ = false;
    bool bBackSavescanFinished_ = false;
    QPointer<QDialog> saveScanInfoWindow_;
    QLabel *saveScanInfoLabel_ = nullptr;
    QProgressBar *saveScanInfoProgress_ = nullptr;
    QPushButton *stopButton_ = nullptr;
};
