#include "disk/SVScanViewController.h"

#include "app/SVAppController.h"
#include "disk/SVLeftTreeController.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

SVScanViewController::SVScanViewController() : leftTreeController_(std::make_shared<SVLeftTreeController>())
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, QStringLiteral("CancledOrBmarkedAllArray"),
                   [this](const Notification &n) { CancledBmarkedAllArrayHandle(n); });
    nc.addObserver(this, QStringLiteral("ThumSelectShowButton"),
                   [this](const Notification &n) { ThumSelectShowButtonHandle(n); });
    nc.addObserver(this, QStringLiteral("recoverySelectedItems"),
                   [this](const Notification &n) { recoverySelectedItemsHandle(n); });
    nc.addObserver(this, QStringLiteral("recoveryMarkedItems"),
                   [this](const Notification &n) { recoveryMarkedItemsHandle(n); });
    nc.addObserver(this, QStringLiteral("selectMarkedItem"),
                   [this](const Notification &n) { selectMarkedItemHandle(n); });
    nc.addObserver(this, QStringLiteral("UnSelectedMarkedItem"),
                   [this](const Notification &n) { UnSelectedMarkedItemHandle(n); });
}

SVScanViewController::~SVScanViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void SVScanViewController::showView(QWidget *parent)
{
    if (!m_view) {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("scanView"));
    }
    if (parent && m_view->parentWidget() == parent)
        m_view->setGeometry(parent->rect());
    m_view->show();
    m_view->raise();
    if (SVAppController *app = SVAppController::GetAppControllor())
        app->setCurrentPage(3);
}

void SVScanViewController::setFileSystem(IFileManager *fileSystem)
{
    if (fileSystem)
        fileSystem_ = fileSystem;
}

void SVScanViewController::ScanProgressFinished() {}

void SVScanViewController::setViewStateWhenActResumeFinished() {}

void SVScanViewController::initActResumeView() {}

void SVScanViewController::initFilterViewButton() {}

void SVScanViewController::FilterScanProgressFinished() {}

void SVScanViewController::closeChildProcessWhenApplicationClosed() {}

void SVScanViewController::startThumThread() {}

void SVScanViewController::boundsDidChangeNotification(const Notification *) {}

void SVScanViewController::CancledBmarkedAllArrayHandle(const Notification &) {}

void SVScanViewController::ThumSelectShowButtonHandle(const Notification &) {}

void SVScanViewController::recoverySelectedItemsHandle(const Notification &) {}

void SVScanViewController::recoveryMarkedItemsHandle(const Notification &) {}

void SVScanViewController::selectMarkedItemHandle(const Notification &) {}

void SVScanViewController::UnSelectedMarkedItemHandle(const Notification &) {}
