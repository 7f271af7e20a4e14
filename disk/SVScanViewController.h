#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class IFileManager;

class SVLeftTreeController;
class SVThumShowView;
struct Notification;

// The results page of a disk scan.
class SVScanViewController : public QObject
{
    Q_OBJECT
public:
    SVScanViewController();
    ~SVScanViewController() override;

    // Sets the page up for a new scan inside parent.
    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }
    // Keeps the scan's file manager; none is ignored.
    void setFileSystem(IFileManager *fileSystem);
    IFileManager *fileSystem() const { return fileSystem_; }
    SVLeftTreeController *leftTreeController() const { return leftTreeController_.get(); }
    SVThumShowView *thumShowView() const { return thumShowView_; }

    void ScanProgressFinished();
    void setViewStateWhenActResumeFinished();
    void initActResumeView();
    void initFilterViewButton();
    void FilterScanProgressFinished();
    void closeChildProcessWhenApplicationClosed();
    void startThumThread();

    void boundsDidChangeNotification(const Notification *notification);
    void CancledBmarkedAllArrayHandle(const Notification &notification);
    void ThumSelectShowButtonHandle(const Notification &notification);
    void recoverySelectedItemsHandle(const Notification &notification);
    void recoveryMarkedItemsHandle(const Notification &notification);
    void selectMarkedItemHandle(const Notification &notification);
    void UnSelectedMarkedItemHandle(const Notification &notification);

private:
    QPointer<QWidget> m_view;
    IFileManager *fileSystem_ = nullptr;
    std::shared_ptr<SVLeftTreeController> leftTreeController_;
    SVThumShowView *thumShowView_ = nullptr;
};
