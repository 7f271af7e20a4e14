#include "backup/ListInfoTableView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/SVAppServices.h"

#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

ListInfoTableView::ListInfoTableView(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row arithmetic in rowAtClickHeight() and placeBox() holds only while sections have this
    // size; the fixed resize mode stops the user from changing it.
    verticalHeader()->setDefaultSectionSize(rowPitch());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// With a pitch of 19, y = 19 gives 1 - 1 = row 0 and y = 20 gives 2 - 1 = row 1; y = 0 gives -1,
// no row.
int ListInfoTableView::rowAtClickHeight(int y)
{
    const int rh = rowPitch();
    const int row = y % rh == 0 ? y / rh : y / rh + 1;
    return row - 1;
}

void ListInfoTableView::rightMouseUp(const QPoint &viewportPos, const QPoint &globalPos)
{
    ClearBoxView();
    const int row = rowAtClickHeight(viewportPos.y() + verticalOffset());
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (app)
        app->setRightMenuRow(row);
    if (row < 0 || !app || row >= app->nTalbeViewCount())
        return;
    const bool selected = GetSeletedRows(row);
    NotificationCenter::defaultCenter().post(selected ? NotificationNames::kIphoneShowMenuFull
                                                      : NotificationNames::kIphoneShowMenuPart,
                                             {}, {{QStringLiteral("theEvent"), globalPos}});
}

void ListInfoTableView::ClearBoxView()
{
    for (const Box &box : std::as_const(m_boxes))
        delete box.frame.data();
    m_boxes.clear();
    viewport()->update();
}

void ListInfoTableView::AddLineBox(int firstRow, int rowCount)
{
    auto *frame = new QFrame(viewport());
    // The frame lies over the rows; without this it would take the clicks meant for the table.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 2px solid blue; background: transparent; }"));
    const Box box{frame, firstRow, rowCount};
    placeBox(box);
    frame->show();
    m_boxes.append(box);
}

bool ListInfoTableView::GetSeletedRows(int row)
{
    QList<int> rows;
    if (selectionModel()) {
        for (const QModelIndex &index : selectionModel()->selectedRows())
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    const bool selected = rows.contains(row);
    if (!selected) {
        AddLineBox(row, 1);
        return false;
    }
    // Each run of consecutive rows gets one box: rows 2, 3, 5 give (2, 2) and (5, 1). The extra
    // pass at i == rows.size() closes the last run, and is tested first so that rows[i] is not
    // read past the end.
    int start = 0;
    for (int i = 1; i <= rows.size(); ++i) {
        if (i == rows.size() || rows[i] != rows[i - 1] + 1) {
            AddLineBox(rows[start], i - start);
            start = i;
        }
    }
    return true;
}

QList<QPair<int, int>> ListInfoTableView::boxedRuns() const
{
    QList<QPair<int, int>> runs;
    for (const Box &box : m_boxes)
        runs.append({box.firstRow, box.rowCount});
    return runs;
}

void ListInfoTableView::fitColumns(int fixedColumns, const QList<int> &dateColumns)
{
    const int columns = model() ? model()->columnCount() : 0;
    if (columns <= fixedColumns)
        return;
    int free = viewport()->width();
    for (int column = 0; column < fixedColumns; ++column)
        free -= columnWidth(column);
    const int named = columns - fixedColumns;
    const int share = std::max(80, free / named);
    // The widest date the tables show, with the cell's margins.
    const int fullDate = fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00:00")) + 16;
    const int dates = int(std::count_if(dateColumns.begin(), dateColumns.end(),
                                         [&](int column) { return column >= fixedColumns && column < columns; }));
    const int dateWidth = std::max(share, fullDate);
    const int others = named - dates;
    const int otherWidth = others > 0 ? std::max(80, (free - dates * dateWidth) / others) : 0;
    for (int column = fixedColumns; column < columns; ++column)
        setColumnWidth(column, dateColumns.contains(column) ? dateWidth : otherWidth);
}

void ListInfoTableView::placeBox(const Box &box) const
{
    const int rh = rowPitch();
    box.frame->setGeometry(0, box.firstRow * rh - verticalOffset(), viewport()->width(), box.rowCount * rh);
}

void ListInfoTableView::mousePressEvent(QMouseEvent *event)
{
    // The right button acts on release only, and leaves the selection as it is.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ListInfoTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        rightMouseUp(event->position().toPoint(), event->globalPosition().toPoint());
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        ClearBoxView();
    QTableView::mouseReleaseEvent(event);
}

void ListInfoTableView::scrollContentsBy(int dx, int dy)
{
    // The base class updates the offset that placeBox() subtracts, so the boxes are placed after
    // it.
    QTableView::scrollContentsBy(dx, dy);
    for (const Box &box : std::as_const(m_boxes))
        if (box.frame)
            placeBox(box);
}
