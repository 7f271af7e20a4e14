// A record table of the backup browser. A right click records the row under the pointer in the
// application controller, outlines the rows the context menu will act on with 2-point blue
// boxes and posts "IPHONE_SHOWMENU_FULL" (the row is highlighted) or "IPHONE_SHOWMENU_PART",
// with the pointer's global position under "theEvent". A left release removes the boxes.
#pragma once

#include <QList>
#include <QPointer>
#include <QTableView>

class QFrame;

class ListInfoTableView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 17;

    explicit ListInfoTableView(QWidget *parent = nullptr);

    // Row pitch: the row height and the spacing between rows.
    static int rowPitch() { return kRowHeight + 2; }
    // The row a click at y (from the top of the rows) falls in: (k x rh, (k + 1) x rh] is row k.
    static int rowAtClickHeight(int y);

    void rightMouseUp(const QPoint &viewportPos, const QPoint &globalPos);
    void ClearBoxView();
    void AddLineBox(int firstRow, int rowCount);
    bool GetSeletedRows(int row);
    // The columns after the first `fixedColumns` share the width the table shows, 80 points each
    // at least; a date column is never narrower than a full date.
    void fitColumns(int fixedColumns, const QList<int> &dateColumns);
    // The boxes on show, as (first row, row count).
    QList<QPair<int, int>> boxedRuns() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Box {
        QPointer<QFrame> frame;
        int firstRow;
        int rowCount;
    };
    void placeBox(const Box &box) const;

    QList<Box> m_boxes;
};
