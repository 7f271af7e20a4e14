#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class SVIphoneTreeController;
class SVIphoneTreeNode;
struct Notification;

// The backup browser page: the categories and records of one scanned backup.
class SVIphoneScanViewController : public QObject
{
    Q_OBJECT
public:
    SVIphoneScanViewController();
    ~SVIphoneScanViewController() override;

    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }

    virtual std::shared_ptr<SVIphoneTreeController> getiPhoneTreeController() const { return treeController; }
    // Toggles the pause of the running backup scan; nothing without one.
    virtual void pauseScan();

    // Scrolls the thumbnail grid back to its top.
    void resizeScroll();

    qint64 findFilesNum() const { return findFilesNum_; }
    void setFindFilesNum(qint64 count) { findFilesNum_ = count; }
    QString pStrFinishDate() const;
    void setPStrFinishDate(const QString &date);
    QString selectTreeNodeString() const;
    void setSelectTreeNodeString(const QString &name);
    bool bChange() const { return bChange_; }
    void setBChange(bool change) { bChange_ = change; }
    QString recoverDir() const;
    void setRecoverDir(const QString &dir);
    QString recoverPath() const;
    void setRecoverPath(const QString &path);
    QString recoverFilePath() const;
    void setRecoverFilePath(const QString &path);
    bool bThumRecovery() const { return bThumRecovery_; }
    void setBThumRecovery(bool thumbnails) { bThumRecovery_ = thumbnails; }

    // The end of a scan or search: handleScanFinish runs the page's part on the main thread
    // and waits for it.
    void handleScanFinish();
    void handleScanFinishOnMainThread();
    void actHome();
    void tableViewClick();
    void handleThumPreviewOnMainThrread(SVIphoneTreeNode *category);
    void IphoneWindowResizeDidNotificationHandle(const Notification &notification);
    void handleRefreshBubble(int index);
    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void clickFaceBookLink();
    void clickTwitterLink();
    void clickFeedBackLink();
    // Usage hook of the recovery run: no effect.
    void sendRecoveryAccount();

    // NO for the empty text and for a text of blanks only.
    static bool isValidString(const QString &text);

protected:
    std::shared_ptr<SVIphoneTreeController> treeController;

private:
    QPointer<QWidget> m_view;
    std::atomic<qint64> findFilesNum_{0};
    std::atomic<bool> bChange_{false};
    std::atomic<bool> bThumRecovery_{false};
    mutable std::mutex textMutex;
    QString pStrFinishDate_;
    QString selectTreeNodeString_;
    QString recoverDir_;
    QString recoverPath_;
    QString recoverFilePath_;
};
