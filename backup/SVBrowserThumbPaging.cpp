#include "backup/SVBrowserThumbPaging.h"

#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeNode.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kThumRowHeight = 150;
constexpr float kThumColumnWidth = 160;

std::vector<SVFilmNode *> filmsOf(const SVIphoneTreeNode &category)
{
    std::vector<SVFilmNode *> films;
    films.reserve(category.fileChildren().size());
    for (const SVRecordNodePtr &record : category.fileChildren()) {
        if (auto *film = dynamic_cast<SVFilmNode *>(record.get()))
            films.push_back(film);
    }
    return films;
}

} // namespace

void SVBrowserThumbPaging::attach(QScrollArea *scroll, SVWhriteView *document, SVThumShowView *grid)
{
    m_scroll = scroll;
    m_document = document;
    m_grid = grid;
}

int SVBrowserThumbPaging::thumColumns(float width)
{
    return std::max(1, int(width / kThumColumnWidth));
}

int SVBrowserThumbPaging::thumDocumentHeight(int count, int columns, float visibleHeight)
{
    // The white document never ends above the bottom of the view, also after the view grew.
    const int rows = count / columns + (count % columns != 0 ? 1 : 0);
    const int height = rows * int(kThumRowHeight);
    if (float(height) <= visibleHeight)
        return int(visibleHeight);
    return height;
}

QRectF SVBrowserThumbPaging::visibleRect() const
{
    const QRect viewport(-m_document->pos(), m_scroll->viewport()->size());
    return QRectF(viewport.intersected(m_document->rect()));
}

void SVBrowserThumbPaging::fitDocumentWidth()
{
    const int width = m_scroll->viewport()->width();
    if (m_document->height() == 0)
        m_document->resize(width, m_scroll->viewport()->height());
    else
        m_document->resize(width, m_document->height());
    m_grid->resize(width, m_grid->height());
}

void SVBrowserThumbPaging::showCategory(const SVIphoneTreeNode &category)
{
    fitDocumentWidth();
    const QRectF visible = visibleRect();
    m_columns = thumColumns(float(visible.width()));
    m_rows = std::max(1, int(float(visible.height()) / kThumRowHeight));
    m_cells = m_columns * m_rows;
    const std::vector<SVFilmNode *> films = filmsOf(category);
    const int height = thumDocumentHeight(int(films.size()), m_columns, float(m_scroll->viewport()->height()));
    m_document->resize(m_document->width(), height);

    m_grid->setParent(m_document);
    m_grid->show();
    m_grid->setlayout();
    m_grid->setGeometry(m_document->rect());
    m_grid->showPreivewNodeView(std::vector<SVThumbItem *>(films.begin(), films.end()), m_cells, category.TreeNodeType());
    m_grid->update();
}

void SVBrowserThumbPaging::fitToWindow(int count)
{
    fitDocumentWidth();
    m_columns = thumColumns(float(m_grid->width()));
    const QRectF visible = visibleRect();
    m_cells = std::max(1, int(float(visible.height()) / kThumRowHeight * float(m_columns)));
    // The viewport, not the visible part of the old document: after an enlargement the old
    // document ends above the view's bottom.
    const int height = thumDocumentHeight(count, m_columns, float(m_scroll->viewport()->height()));
    m_document->resize(m_document->width(), height);
}

float SVBrowserThumbPaging::rowPosition()
{
    // The visible area's top edge in the document, in rows; the document's full height times the
    // scroller's fraction would run one screen past the end and load nothing at the bottom.
    const float y = float(m_scroll->verticalScrollBar()->value());
    m_grid->setlayout();
    m_grid->setGeometry(m_document->rect());
    return y / kThumRowHeight;
}

std::pair<int, int> SVBrowserThumbPaging::getArrayRange(int count, float position) const
{
    int start = int(float(m_columns) * position);
    if (start < 0)
        start = 0;
    int end = int(double(m_cells) + double(m_columns) * std::ceil(double(position)));
    if (end > count)
        end = count;
    if (start > end)
        return {0, 0};
    return {start, end - start};
}

void SVBrowserThumbPaging::handleFreshThumView(const SVIphoneTreeNode &category)
{
    const float position = rowPosition();
    const auto [location, length] = getArrayRange(int(category.fileChildren().size()), position);
    m_grid->showNodeQTMoiveImageFromRange(location, length, 1);
    m_grid->repaint();
}

void SVBrowserThumbPaging::handleResizeThumView(const SVIphoneTreeNode &category)
{
    const float position = rowPosition();
    const auto [location, length] = getArrayRange(int(category.fileChildren().size()), position);
    m_grid->rerizeNodeView(1, location, length);
    m_grid->repaint();
}

void SVBrowserThumbPaging::scrollToTop()
{
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
}
