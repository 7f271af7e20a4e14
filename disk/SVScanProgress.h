#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class FlashView;
class QLabel;
class QProgressBar;
class QTimer;
class QWidget;
class SVAlert;
class SVChangeBtn;
class SVProgressView;
class SVScanViewController;
struct Notification;

// The results page's progress view and its run: the busy animation, the percent bar and texts,
// the one-second timer, the intake of found files, Pause and Stop, and the end of a scan, a
// saved-result load or a filter run. The page owns it and forwards its entry points.
class SVScanProgress : public QObject
{
public:
    explicit SVScanProgress(SVScanViewController &page);
    ~SVScanProgress() override;

    // Makes the progress view inside parent.
    void build(QWidget *parent);
    QWidget *progressView() const { return progressView_; }
    QLabel *backgroundView() const { return blackGroundImageView_; }
    // The view takes the page's content size; what it shows stays in its middle.
    void place(int width, int height);
    SVChangeBtn *pauseButton() const { return pauseButton_; }
    SVChangeBtn *stopButton() const { return stopButton_; }

    // The progress view's state for a new scan: cleared texts, "Pause", spinning indicator.
    void prepareForScan();
    // The texts and state a new scan starts from, after its columns are set.
    void resetTexts();
    void changeToProgressView();
    void changeToFlashView();
    void changeToMovImage();
    // The sector label belongs to the raw modes.
    void setSectorLabelVisible(bool visible);
    void initFilterView();
    void initActResumeView();
    // A saved result did not open: the run's clock stops.
    void stopTimer();

    void mytimer_hander();
    void ThreadHandleFindFile(const Notification &notification);
    void ScanProgressHandle(const Notification &notification);
    void ScanSectorHandle(const Notification &notification);
    void pauseScan();
    void stopScan();
    void finishRun(bool filterRun);
    void setViewStateWhenActResumeFinished();
    void initFilterViewButton();

    QString scanPercentValue() const { return scanPercentValue_; }
    QString scanSector() const { return scanSector_; }
    QString fileFoundString() const { return fileFoundString_; }
    QString remainTimeString() const { return remainTimeString_; }
    int32_t findFilesNum() const { return findFilesNum_; }
    // A filter rebuild counts the files it placed.
    void setFindFilesNum(int32_t count) { findFilesNum_ = count; }
    uint64_t remainTime() const { return remainTime_; }
    int32_t oldProgressorValue() const { return oldProgressorValue_; }
    bool bclickPaused() const { return bclickPaused_; }
    // The user paused the scan and it waits for Continue.
    bool isHeldByUser() const;
    QTimer *timer() const { return timer_; }

private:
    friend struct SVScanProgressTestAccess;

    void switchToMainThread(const Notification &notification);
    void showFoundCounts();
    void setScanPercentValue(const QString &text);
    void setScanSector(const QString &text);
    void setFileFoundString(const QString &text);
    void setRemainTimeString(const QString &text);

    SVScanViewController &page_;
    QWidget *progressView_ = nullptr;
    QLabel *blackGroundImageView_ = nullptr;
    QWidget *block_ = nullptr;
    QWidget *movCoustomView_ = nullptr;
    FlashView *flashView_ = nullptr;
    QLabel *movImage_ = nullptr;
    SVProgressView *scan_progresser_ = nullptr;
    QLabel *progressFiled_ = nullptr;
    QLabel *scanSectorLab_ = nullptr;
    QLabel *remainTimeField_ = nullptr;
    QLabel *fileFoundFiled_ = nullptr;
    QProgressBar *scanProgressor_ = nullptr;
    SVChangeBtn *pauseButton_ = nullptr;
    SVChangeBtn *stopButton_ = nullptr;
    QTimer *timer_ = nullptr;
    std::unique_ptr<SVAlert> alert_;

    QString scanPercentValue_;
    QString scanSector_;
    QString fileFoundString_;
    QString remainTimeString_;
    int32_t findFilesNum_ = 0;
    uint64_t remainTime_ = 0;
    int32_t oldProgressorValue_ = 0;
    bool bclickPaused_ = false;
};
