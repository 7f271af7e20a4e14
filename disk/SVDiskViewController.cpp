#include "disk/SVDiskViewController.h"

#include "app/SVAppController.h"
#include "disk/SVFilterOptWindowController.h"

#include <QWidget>

SVDiskViewController::SVDiskViewController() = default;

SVDiskViewController::~SVDiskViewController() = default;

void SVDiskViewController::showView(QWidget *parent, int)
{
    if (SVAppController *app = SVAppController::GetAppControllor())
        app->setCurrentPage(1);
    if (!m_view) {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("diskView"));
    }
    if (parent && m_view->parentWidget() == parent)
        m_view->setGeometry(parent->rect());
    m_view->show();
    m_view->raise();
}

void SVDiskViewController::refreshDeviceList(int) {}

void SVDiskViewController::partitionProgressFinish() {}
