// The backup browser's thumbnail grid as it is shown, scrolled and resized (SVBrowserThumbPaging
// pages it), the conversation's scrolling, and the marks the grid reports.
#include "backup/SVIphoneScanViewController.h"

#include "backup/SVBrowserThumbPaging.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVCategoryKinds.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"

#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace {

// A scroller's value from 0 (top) to 1 (bottom); 0 when nothing scrolls.
float scrollerValue(const QScrollArea *area)
{
    const QScrollBar *bar = area->verticalScrollBar();
    return bar->maximum() > 0 ? float(bar->value()) / float(bar->maximum()) : 0.0f;
}

} // namespace

int SVIphoneScanViewController::thumColumns(float width)
{
    return SVBrowserThumbPaging::thumColumns(width);
}

int SVIphoneScanViewController::thumDocumentHeight(int count, int columns, float visibleHeight)
{
    return SVBrowserThumbPaging::thumDocumentHeight(count, columns, visibleHeight);
}

void SVIphoneScanViewController::buildThumGrid()
{
    // The document follows the viewport's width (set below), so the vertical bar stays put.
    thumScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    thumShowView = new SVThumShowView(thumDocumentView);
    m_thumbs->attach(thumScrollView, thumDocumentView, thumShowView);
    const auto boundsChanged = [this](QScrollArea *area) {
        Notification notification;
        notification.name = NotificationNames::kViewBoundsDidChange;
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

void SVIphoneScanViewController::handleThumPreview(SVIphoneTreeNode *category)
{
    // The caller blocks until the layout is done, so the captured raw pointer only has to stay
    // valid for the length of this call.
    runOnMainAndWait([this, category] { handleThumPreviewOnMainThrread(category); });
}

void SVIphoneScanViewController::handleThumPreviewOnMainThrread(SVIphoneTreeNode *category)
{
    if (!category || !thumShowView)
        return;
    m_thumbs->showCategory(*category);
}

void SVIphoneScanViewController::IphoneWindowResizeDidNotificationHandle(const Notification &notification)
{
    if (qobject_cast<QDialog *>(notification.senderObject()) || bActBackReSize || !thumShowView)
        return;
    const SVIphoneTreeNodeList &categories = treeController->getSubNodeArray();
    if (std::none_of(categories.begin(), categories.end(),
                     [](const SVIphoneTreeNodePtr &c) { return c && isMediaKind(c->TreeNodeType()); }))
        return;
    m_thumbs->fitToWindow(selectTreeNode() ? int(selectTreeNode()->fileChildren().size()) : 0);
    m_thumbs->setWindowResizing(true);
    boundsDidChangeNotification(nullptr);
    m_thumbs->setWindowResizing(false);
}

void SVIphoneScanViewController::boundsDidChangeNotification(const Notification *notification)
{
    const QObject *sender = notification ? notification->senderObject() : nullptr;
    if ((thumScrollView && sender && sender == thumScrollView->viewport()) || m_thumbs->isWindowResizing()) {
        const QModelIndexList rows = treeView ? treeView->selectionModel()->selectedRows() : QModelIndexList();
        SVIphoneTreeNode *node = rows.isEmpty() ? nullptr : treeOutline->nodeForIndex(rows.first());
        if (!node || !isMediaKind(node->TreeNodeType()))
            return;
        if (m_thumbs->isWindowResizing())
            handleResizeThumView(node);
        else
            handleFreshThumView(node);
    } else if (bubbleView && sender && sender == bubbleView->viewport()) {
        handleRefreshBubble(int(float(smsArray.size()) * scrollerValue(bubbleView)));
    }
}

std::pair<int, int> SVIphoneScanViewController::getArrayRange(int count, float position) const
{
    return m_thumbs->getArrayRange(count, position);
}

void SVIphoneScanViewController::handleFreshThumView(SVIphoneTreeNode *category)
{
    if (category && thumShowView)
        m_thumbs->handleFreshThumView(*category);
}

void SVIphoneScanViewController::handleResizeThumView(SVIphoneTreeNode *category)
{
    if (category && thumShowView)
        m_thumbs->handleResizeThumView(*category);
}

void SVIphoneScanViewController::CancledIphoneBmarkedAllArrayHandle(const Notification &notification)
{
    bool isNumber = false;
    const int value = notification.object.toInt(&isNumber);
    if (!isNumber || !selectTreeNode() || value < 0 || value > 2)
        return;
    for (const SVRecordNodePtr &record : selectTreeNode()->fileChildren()) {
        auto *film = dynamic_cast<SVFilmNode *>(record.get());
        if (!film)
            continue;
        if (value == 0 && film->bMarked())
            film->setBMarked(0);
        else if (value != 0)
            film->setBMarked(1);
    }
}
