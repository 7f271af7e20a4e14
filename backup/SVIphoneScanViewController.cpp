#include "backup/SVIphoneScanViewController.h"

#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"

#include <QUrl>
#include <QWidget>

SVIphoneScanViewController::SVIphoneScanViewController()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, QStringLiteral("MybuttonMouseEntered"),
                   [this](const Notification &n) { handleMouseEntered(n); });
    nc.addObserver(this, QStringLiteral("MybuttonMouseExited"),
                   [this](const Notification &n) { handleMouseExited(n); });
}

SVIphoneScanViewController::~SVIphoneScanViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void SVIphoneScanViewController::showView(QWidget *parent)
{
    if (!m_view) {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("iPhoneScanView"));
    }
    if (parent && m_view->parentWidget() == parent)
        m_view->setGeometry(parent->rect());
    m_view->show();
    m_view->raise();
}

void SVIphoneScanViewController::pauseScan() {}

void SVIphoneScanViewController::resizeScroll() {}

QString SVIphoneScanViewController::pStrFinishDate() const
{
    std::lock_guard lock(textMutex);
    return pStrFinishDate_;
}

void SVIphoneScanViewController::setPStrFinishDate(const QString &date)
{
    std::lock_guard lock(textMutex);
    pStrFinishDate_ = date;
}

QString SVIphoneScanViewController::selectTreeNodeString() const
{
    std::lock_guard lock(textMutex);
    return selectTreeNodeString_;
}

void SVIphoneScanViewController::setSelectTreeNodeString(const QString &name)
{
    std::lock_guard lock(textMutex);
    selectTreeNodeString_ = name;
}

QString SVIphoneScanViewController::recoverDir() const
{
    std::lock_guard lock(textMutex);
    return recoverDir_;
}

void SVIphoneScanViewController::setRecoverDir(const QString &dir)
{
    std::lock_guard lock(textMutex);
    recoverDir_ = dir;
}

QString SVIphoneScanViewController::recoverPath() const
{
    std::lock_guard lock(textMutex);
    return recoverPath_;
}

void SVIphoneScanViewController::setRecoverPath(const QString &path)
{
    std::lock_guard lock(textMutex);
    recoverPath_ = path;
}

QString SVIphoneScanViewController::recoverFilePath() const
{
    std::lock_guard lock(textMutex);
    return recoverFilePath_;
}

void SVIphoneScanViewController::setRecoverFilePath(const QString &path)
{
    std::lock_guard lock(textMutex);
    recoverFilePath_ = path;
}

void SVIphoneScanViewController::handleScanFinish()
{
    runOnMainAndWait([this] { handleScanFinishOnMainThread(); });
}

void SVIphoneScanViewController::handleScanFinishOnMainThread() {}

void SVIphoneScanViewController::actHome() {}

void SVIphoneScanViewController::tableViewClick() {}

void SVIphoneScanViewController::handleThumPreviewOnMainThrread(SVIphoneTreeNode *) {}

void SVIphoneScanViewController::IphoneWindowResizeDidNotificationHandle(const Notification &) {}

void SVIphoneScanViewController::handleRefreshBubble(int) {}

void SVIphoneScanViewController::handleMouseEntered(const Notification &) {}

void SVIphoneScanViewController::handleMouseExited(const Notification &) {}

void SVIphoneScanViewController::clickFaceBookLink()
{
    Workspace::openUrl(QUrl(L("Facebook Link")));
}

void SVIphoneScanViewController::clickTwitterLink()
{
    Workspace::openUrl(QUrl(L("Twitter Link")));
}

void SVIphoneScanViewController::clickFeedBackLink()
{
    Workspace::openUrl(QUrl(L("FeedBack Link")));
}

void SVIphoneScanViewController::sendRecoveryAccount() {}

bool SVIphoneScanViewController::isValidString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        if (c != ' ')
            return true;
    }
    return false;
}
