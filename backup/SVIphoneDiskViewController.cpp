#include "backup/SVIphoneDiskViewController.h"

#include <QVBoxLayout>
#include <QWidget>

SVIphoneDiskViewController::SVIphoneDiskViewController() = default;

SVIphoneDiskViewController::~SVIphoneDiskViewController() = default;

void SVIphoneDiskViewController::showView(QWidget *parent)
{
    parentView_ = parent;
    if (!m_view) {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("iPhoneDiskView"));
        if (parent) {
            if (!parent->layout())
                new QVBoxLayout(parent);
            parent->layout()->setContentsMargins(0, 0, 0, 0);
            parent->layout()->addWidget(m_view);
        }
    }
    m_view->show();
}
