#pragma once

#include "platform/PageModes.h"

#include <QRect>
#include <QSize>

class QWidget;
class SVAppServices;
class SVMainWindowServices;

// The main window around a scan start from the disk page: it takes the results page's size
// for the scan and, when the scan does not start, goes back to where it was with the page
// it showed.
class SVDiskScanWindow
{
public:
    // Notes the window's place, content size and page as they are before the start.
    SVDiskScanWindow(SVMainWindowServices &window, SVAppServices &app);

    void resizeForScan();
    // Back to what was noted, the results page hidden and diskPage shown again.
    void restore(QWidget *diskPage);

private:
    SVMainWindowServices &m_window;
    SVAppServices &m_app;
    QRect m_geometry;
    QSize m_contentSize;
    Page m_page;
};
