// Paging of the browser's thumbnail grid: its columns, rows and cells per page from the visible
// size, the document height for a category's record count, and which cells load as the grid is
// shown, scrolled and resized. Only the visible page of a large category loads its images.
#pragma once

#include <QRectF>

#include <utility>
#include <vector>

class QScrollArea;
class SVFilmNode;
class SVIphoneTreeNode;
class SVThumShowView;
class SVWhriteView;

class SVBrowserThumbPaging
{
public:
    // The grid's widgets come with the page's view; until then only the numbers are there.
    void attach(QScrollArea *scroll, SVWhriteView *document, SVThumShowView *grid);

    // Columns of the grid in a width, at least one; the grid document's height for a count.
    static int thumColumns(float width);
    static int thumDocumentHeight(int count, int columns, float visibleHeight);
    // Records whose thumbnails load at a row position: (location, length).
    std::pair<int, int> getArrayRange(int count, float position) const;

    // A media category comes on show: the first page of its cells loads.
    void showCategory(const SVIphoneTreeNode &category);
    // The window was resized: the numbers and the document follow; the cells do not move yet.
    void fitToWindow(int count);
    void handleFreshThumView(const SVIphoneTreeNode &category);
    void handleResizeThumView(const SVIphoneTreeNode &category);
    void scrollToTop();

    // Set while a window resize lays the grid out.
    bool isWindowResizing() const { return m_windowResizing; }
    void setWindowResizing(bool resizing) { m_windowResizing = resizing; }

private:
    QRectF visibleRect() const;
    void fitDocumentWidth();
    float rowPosition();

    QScrollArea *m_scroll = nullptr;
    SVWhriteView *m_document = nullptr;
    SVThumShowView *m_grid = nullptr;
    int m_columns = 4;
    int m_rows = 3;
    int m_cells = 12;
    bool m_windowResizing = false;

    friend struct SVIphoneScanViewControllerTestAccess;
};
