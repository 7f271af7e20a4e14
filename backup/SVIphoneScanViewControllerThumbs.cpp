// The backup browser's thumbnail grid: sizing its document and paging the thumbnails of a media
// category as it is shown, scrolled and resized, and the marks the grid reports.
#include "backup/SVIphoneScanViewController.h"

#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVRecordChoice.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"

#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>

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

// A scroller's value from 0 (top) to 1 (bottom); 0 when nothing scrolls.
float scrollerValue(const QScrollArea *area)
{
    const QScrollBar *bar = area->verticalScrollBar();
    return bar->maximum() > 0 ? float(bar->value()) / float(bar->maximum()) : 0.0f;
}
}

int SVIphoneScanViewController::thumColumns(float width)
{
    return std::max(1, int(width / kThumColumnWidth));
}

int SVIphoneScanViewController::thumDocumentHeight(int count, int columns, float visibleHeight)
{
    // The white document never ends above the bottom of the view, also after the view grew.
    const int rows = count / columns + (count % columns != 0 ? 1 : 0);
    const int height = rows * int(kThumRowHeight);
    if (float(height) <= visibleHeight)
        return int(visibleHeight);
    return height;
}

void SVIphoneScanViewController::buildThumGrid()
{
    // The document follows the viewport's width (set below), so the vertical bar stays put.
    thumScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    thumShowView = new SVThumShowView(thumDocumentView);
    const auto boundsChanged = [this](QScrollArea *area) {
        Notification notification;
        notification.name = QStringLiteral("NSViewBoundsDidChangeNotification");
        notification.object = objectVariant(area->viewport());
        boundsDidChangeNotification(&notification);
    };
    connect(thumScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, boundsChanged] { boundsChanged(thumScrollView); });
    if (bubbleView) {
        connect(bubbleView->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, boundsChanged] { boundsChanged(bubbleView); });
    }
}

QRectF SVIphoneScanViewController::thumVisibleRect() const
{
    const QRect viewport(-thumDocumentView->pos(), thumScrollView->viewport()->size());
    return QRectF(viewport.intersected(thumDocumentView->rect()));
}

void SVIphoneScanViewController::fitThumDocumentWidth()
{
    const int width = thumScrollView->viewport()->width();
    if (thumDocumentView->height() == 0)
        thumDocumentView->resize(width, thumScrollView->viewport()->height());
    else
        thumDocumentView->resize(width, thumDocumentView->height());
    thumShowView->resize(width, thumShowView->height());
}

void SVIphoneScanViewController::handleThumPreview(SVIphoneTreeNode *category)
{
    runOnMainAndWait([this, category] { handleThumPreviewOnMainThrread(category); });
}

void SVIphoneScanViewController::handleThumPreviewOnMainThrread(SVIphoneTreeNode *category)
{
    if (!category || !thumShowView)
        return;
    fitThumDocumentWidth();
    const QRectF visible = thumVisibleRect();
    THUM_WIDTH_NUM = thumColumns(float(visible.width()));
    THUM_HEIGHT_NUM = std::max(1, int(float(visible.height()) / kThumRowHeight));
    THUM_PREVIEW_NUM = THUM_WIDTH_NUM * THUM_HEIGHT_NUM;
    const std::vector<SVFilmNode *> films = filmsOf(*category);
    const int height = thumDocumentHeight(int(films.size()), THUM_WIDTH_NUM, float(thumScrollView->viewport()->height()));
    thumDocumentView->resize(thumDocumentView->width(), height);

    thumShowView->setParent(thumDocumentView);
    thumShowView->show();
    thumShowView->setlayout();
    thumShowView->setGeometry(thumDocumentView->rect());
    thumShowView->showPreivewNodeView(std::vector<SVThumbItem *>(films.begin(), films.end()), THUM_PREVIEW_NUM,
                                      category->TreeNodeType());
    thumShowView->update();
}

void SVIphoneScanViewController::IphoneWindowResizeDidNotificationHandle(const Notification &notification)
{
    if (qobject_cast<QDialog *>(notification.senderObject()) || bActBackReSize || !thumShowView)
        return;
    const SVIphoneTreeNodeList &categories = treeController->getSubNodeArray();
    if (std::none_of(categories.begin(), categories.end(),
                     [](const SVIphoneTreeNodePtr &c) { return c && isMediaKind(c->TreeNodeType()); }))
        return;
    fitThumDocumentWidth();
    THUM_WIDTH_NUM = thumColumns(float(thumShowView->width()));
    bWindowReSize = true;
    const int count = selectTreeNode ? int(selectTreeNode->fileChildren().size()) : 0;
    const QRectF visible = thumVisibleRect();
    THUM_PREVIEW_NUM = std::max(1, int(float(visible.height()) / kThumRowHeight * float(THUM_WIDTH_NUM)));
    // The viewport, not the visible part of the old document: after an enlargement the old
    // document ends above the view's bottom.
    const int height = thumDocumentHeight(count, THUM_WIDTH_NUM, float(thumScrollView->viewport()->height()));
    thumDocumentView->resize(thumDocumentView->width(), height);
    boundsDidChangeNotification(nullptr);
    bWindowReSize = false;
}

void SVIphoneScanViewController::boundsDidChangeNotification(const Notification *notification)
{
    const QObject *sender = notification ? notification->senderObject() : nullptr;
    if ((thumScrollView && sender && sender == thumScrollView->viewport()) || bWindowReSize) {
        const QModelIndexList rows = treeView ? treeView->selectionModel()->selectedRows() : QModelIndexList();
        SVIphoneTreeNode *node = rows.isEmpty() ? nullptr : treeOutline->nodeForIndex(rows.first());
        if (!node || !isMediaKind(node->TreeNodeType()))
            return;
        if (bWindowReSize)
            handleResizeThumView(node);
        else
            handleFreshThumView(node);
    } else if (bubbleView && sender && sender == bubbleView->viewport()) {
        handleRefreshBubble(int(float(smsArray.size()) * scrollerValue(bubbleView)));
    }
}

float SVIphoneScanViewController::thumRowPosition()
{
    // The visible area's top edge in the document, in rows; the document's full height times the
    // scroller's fraction would run one screen past the end and load nothing at the bottom.
    const float y = float(thumScrollView->verticalScrollBar()->value());
    thumShowView->setlayout();
    thumShowView->setGeometry(thumDocumentView->rect());
    return y / kThumRowHeight;
}

std::pair<int, int> SVIphoneScanViewController::getArrayRange(int count, float position) const
{
    int start = int(float(THUM_WIDTH_NUM) * position);
    if (start < 0)
        start = 0;
    int end = int(double(THUM_PREVIEW_NUM) + double(THUM_WIDTH_NUM) * std::ceil(double(position)));
    if (end > count)
        end = count;
    if (start > end)
        return {0, 0};
    return {start, end - start};
}

void SVIphoneScanViewController::handleFreshThumView(SVIphoneTreeNode *category)
{
    if (!category || !thumShowView)
        return;
    const float position = thumRowPosition();
    const auto [location, length] = getArrayRange(int(category->fileChildren().size()), position);
    thumShowView->showNodeQTMoiveImageFromRange(location, length, 1);
    thumShowView->repaint();
}

void SVIphoneScanViewController::handleResizeThumView(SVIphoneTreeNode *category)
{
    if (!category || !thumShowView)
        return;
    const float position = thumRowPosition();
    const auto [location, length] = getArrayRange(int(category->fileChildren().size()), position);
    thumShowView->rerizeNodeView(1, location, length);
    thumShowView->repaint();
}

void SVIphoneScanViewController::CancledIphoneBmarkedAllArrayHandle(const Notification &notification)
{
    bool isNumber = false;
    const int value = notification.object.toInt(&isNumber);
    if (!isNumber || !selectTreeNode || value < 0 || value > 2)
        return;
    for (const SVRecordNodePtr &record : selectTreeNode->fileChildren()) {
        auto *film = dynamic_cast<SVFilmNode *>(record.get());
        if (!film)
            continue;
        if (value == 0 && film->bMarked())
            film->setBMarked(0);
        else if (value != 0)
            film->setBMarked(1);
    }
}
