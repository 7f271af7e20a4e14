#include "disk/SVThumbPages.h"

#include "disk/SVScanInfoListNode.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

SVThumbPages::SVThumbPages(QScrollArea *scroll)
    : QObject(scroll), thumScrollView_(scroll), viewport_(scroll->viewport()), thumLayoutView_(new SVWhriteView),
      thumShowView_(new SVThumShowView(thumLayoutView_))
{
    thumScrollView_->setWidgetResizable(false);
    thumScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumScrollView_->setWidget(thumLayoutView_);
    const QSize visible = thumScrollView_->viewport()->size();
    thumLayoutView_->resize(visible);
    thumShowView_->setGeometry(0, 0, visible.width(), visible.height());
    connect(thumScrollView_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { boundsDidChange(true); });
    viewport_->installEventFilter(this);
}

int SVThumbPages::documentHeight(size_t n, int columns)
{
    const size_t perRow = size_t(std::max(columns, 1));
    // A partly filled last row takes a full row's height: 10 entries in 4 columns give 2 * 150 +
    // 150 = 450.
    return int(n / perRow) * kRowPitch + (n % perRow ? kRowPitch : 0);
}

QSize SVThumbPages::gridCounts(const QSize &grid)
{
    // Partial cells are not counted: a 640 x 480 area gives 4 columns and 3 rows.
    return {std::max(grid.width() / kColumnPitch, 1), std::max(grid.height() / kRowPitch, 1)};
}

std::vector<SVScanInfoListNode *> SVThumbPages::pageOf(const SVScanInfoListNodeList &list, int p, int columns, int perPage)
{
    if (list.empty())
        return {};
    // Pages advance by rows, not by whole pages, so neighbouring pages overlap: with 10 entries, 4
    // columns and 12 per page, p = 1 gives entries 4 to 9 and p = 2 gives 8 and 9.
    int64_t start = int64_t(columns) * p;
    int64_t end = start + perPage;
    if (start < 1)
        start = 0;
    end = std::min<int64_t>(end, int64_t(list.size()));
    if (start > end)
        return {};
    std::vector<SVScanInfoListNode *> page;
    page.reserve(size_t(end - start));
    for (int64_t i = start; i < end; ++i)
        page.push_back(list[size_t(i)].get());
    return page;
}

void SVThumbPages::startThumThread(const SVScanInfoListNodeList *list)
{
    list_ = list;
    const int height = std::max(documentHeight(count(), thumWidthNum_), thumShowView_->height());
    thumLayoutView_->resize(thumScrollView_->viewport()->width(), height);
    thumShowView_->setlayout();
    thumShowView_->setGeometry(0, 0, thumLayoutView_->width(), thumShowView_->height());
    bWindowResize_ = true;
    // Scrolling to the top runs the page handling itself when the scroller moves.
    thumScrollView_->verticalScrollBar()->setValue(0);
    // Covers the case where the scroller was already at 0 and sent no signal. If it did move, that
    // refill has cleared bWindowResize_ and this call returns at once.
    boundsDidChange(false);
}

void SVThumbPages::boundsDidChange(bool fromClip)
{
    if (!fromClip && !bWindowResize_)
        return;
    const int top = thumScrollView_->verticalScrollBar()->value();
    const QRect visible(0, top, thumScrollView_->viewport()->width(), thumScrollView_->viewport()->height());
    // The page starts at the first visible row.
    const int p = top / kRowPitch;
    childArray_.clear();
    if (!bWindowResize_ && (uint64_t(thumWidthNum_) * uint64_t(p) > count() || p == tmpThumPosition_)) {
        thumShowView_->setGeometry(visible);
        thumShowView_->update();
        return;
    }
    thumShowView_->setlayout();
    if (list_)
        childArray_ = pageOf(*list_, p, thumWidthNum_, thumPreViewNum_);
    thumShowView_->showNodeViewFormChildArray(std::vector<SVThumbItem *>(childArray_.begin(), childArray_.end()), 0);
    thumShowView_->setGeometry(visible);
    tmpThumPosition_ = p;
    thumShowView_->update();
    bWindowResize_ = false;
}

void SVThumbPages::windowResized()
{
    const QSize counts = gridCounts(thumScrollView_->viewport()->size());
    thumWidthNum_ = counts.width();
    thumHighNum_ = counts.height();
    thumPreViewNum_ = thumWidthNum_ * thumHighNum_;
    // Set before the document is resized, because that can move the scroller and run
    // boundsDidChange at once; the column and page counts must be up to date by then too.
    bWindowResize_ = true;
    const int height = documentHeight(count(), thumWidthNum_);
    thumLayoutView_->resize(thumScrollView_->viewport()->width(),
                            height > kResizeGrowHeight ? height : thumLayoutView_->height());
    boundsDidChange(false);
}

void SVThumbPages::marksFromGrid(int number)
{
    if (!list_ || (number != 0 && number != 1))
        return;
    // Walks the whole list and not just childArray_, so entries on pages not shown change as well.
    for (const SVScanInfoListNodePtr &entry : *list_)
        if (number == 1)
            entry->setBMarked(true);
        else if (entry->bMarked())
            entry->setBMarked(false);
}

void SVThumbPages::removeCells()
{
    thumShowView_->removeSubView();
    childArray_.clear();
}

bool SVThumbPages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport_ && event->type() == QEvent::Resize)
        windowResized();
    return QObject::eventFilter(watched, event);
}
