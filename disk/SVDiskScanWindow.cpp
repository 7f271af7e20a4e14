#include "disk/SVDiskScanWindow.h"

#include "disk/SVScanViewController.h"
#include "platform/Geometry.h"
#include "ui/SVAppServices.h"

#include <QLayout>
#include <QMainWindow>

namespace {
constexpr QSize kScanContentSize(896, 586);
}

SVDiskScanWindow::SVDiskScanWindow(SVMainWindowServices &window, SVAppServices &app)
    : m_window(window),
      m_app(app),
      m_geometry(window.window()->frameGeometry()),
      m_contentSize(window.contentView()->size()),
      m_page(app.currentPage())
{
}

void SVDiskScanWindow::resizeForScan()
{
    // The disk page is already as wide as the results page: the corner stays, so that repeated
    // scans never walk the window off the screen.
    resizeWindowContent(m_window.window(), m_window.contentView(), kScanContentSize);
}

void SVDiskScanWindow::restore(QWidget *diskPage)
{
    m_window.contentView()->setFixedSize(m_contentSize);
    if (QLayout *layout = m_window.window()->layout())
        layout->activate();
    m_window.window()->move(m_geometry.topLeft());
    if (SVScanViewController *results = m_window.GetScanViewController())
        if (QWidget *resultsView = results->view())
            resultsView->hide();
    m_app.setCurrentPage(m_page);
    diskPage->show();
    diskPage->raise();
}
