#pragma once

#include "disk/SVScanInfoTreeNode.h"

#include <QObject>
#include <QSize>

#include <cstdint>
#include <vector>

class QScrollArea;
class SVScanInfoListNode;
class SVThumShowView;
class SVWhriteView;

// The thumbnail mode of the results page: one page of grid cells at a time, on a tall white
// document that stands for every row of the folder, refilled when the first visible row
// changes or the area is resized. Main thread.
class SVThumbPages : public QObject
{
    Q_OBJECT
public:
    static constexpr int kColumnPitch = 155;
    static constexpr int kRowPitch = 150;
    static constexpr int kResizeGrowHeight = 454;

    // Builds the document and the grid inside scroll.
    explicit SVThumbPages(QScrollArea *scroll);

    // Height for n entries in rows of columns (at least one column).
    static int documentHeight(size_t n, int columns);
    // Columns and rows of a grid of that size, each at least 1.
    static QSize gridCounts(const QSize &grid);
    // The entries of the page at row position p: from columns x p, at most perPage of them.
    static std::vector<SVScanInfoListNode *> pageOf(const SVScanInfoListNodeList &list, int p, int columns, int perPage);

    // Shows the first page of list (the list's content is kept by the caller).
    void startThumThread(const SVScanInfoListNodeList *list);
    // The scroller moved (fromClip) or a reload is due.
    void boundsDidChange(bool fromClip);
    void windowResized();
    // The grid's "CancledOrBmarkedAllArray": 1 marks every entry of the folder, 0 clears them.
    void marksFromGrid(int number);
    // Drops the page's cells before their entries go (their marks are not copied back).
    void removeCells();

    SVThumShowView *thumShowView() const { return thumShowView_; }
    SVWhriteView *thumLayoutView() const { return thumLayoutView_; }
    int thumWidthNum() const { return thumWidthNum_; }
    int thumHighNum() const { return thumHighNum_; }
    int thumPreViewNum() const { return thumPreViewNum_; }
    int tmpThumPosition() const { return tmpThumPosition_; }
    void setTmpThumPosition(int p) { tmpThumPosition_ = p; }
    const std::vector<SVScanInfoListNode *> &childArray() const { return childArray_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    size_t count() const { return list_ ? list_->size() : 0; }

    QScrollArea *thumScrollView_;
    QWidget *viewport_;       // the scroll area's; compared only, as events come while it goes
    SVWhriteView *thumLayoutView_;
    SVThumShowView *thumShowView_;
    const SVScanInfoListNodeList *list_ = nullptr;   // the file list's content
    std::vector<SVScanInfoListNode *> childArray_;
    int thumWidthNum_ = 4;
    int thumHighNum_ = 3;
    int thumPreViewNum_ = 12;
    int tmpThumPosition_ = 0;
    bool bWindowResize_ = false;
};
