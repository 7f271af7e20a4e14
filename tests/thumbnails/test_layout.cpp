/*
 * Checks the arithmetic that places views in rows, on bare sizes through place and on real widgets
 * through layoutSubviews. place returns a y-up bottom-left corner and moves a cursor, so the order
 * of calls decides the result, and initPointRect comes first to set the start. layoutSubviews ends
 * in Qt's y-down frames.
 */
#include "ui/ViewLayout.h"
#include "ui/WrappedViewLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QList<QPointF> flow(const QRectF &bounds, const QList<QSizeF> &sizes)
{
    WrappedViewLayout layout;
    layout.initPointRect(bounds);
    QList<QPointF> origins;
    for (const QSizeF &size : sizes)
        origins << layout.place(size);
    return origins;
}
}

// The top limit is 600 - 10 = 590, so the rows sit at 590 - 140 = 450, then 450 - 10 - 140 = 300.
TEST(WrappedViewLayout, FlowsCellsInRowsFromTheTop)
{
    const QList<QPointF> origins = flow(QRectF(0, 0, 640, 600), QList<QSizeF>(9, QSizeF(140, 140)));
    const QList<QPointF> expected = {{15, 450}, {170, 450}, {325, 450}, {480, 450}, {15, 300},
                                     {170, 300}, {325, 300}, {480, 300}, {15, 150}};
    EXPECT_EQ(origins, expected);
}

TEST(WrappedViewLayout, ContainerIsTheBoundsInset)
{
    WrappedViewLayout layout;
    layout.initPointRect(QRectF(0, 0, 640, 600));
    EXPECT_EQ(layout.container1(), QRectF(15, 10, 610, 580));
    EXPECT_EQ(layout.pt(), QPointF(15, 590));
    EXPECT_EQ(layout.rowHeight(), 0);
}

// Ending exactly on the limit of 625 counts as fitting. After that even a width of 1 wraps.
TEST(WrappedViewLayout, CellEndingAtTheRightEdgeStaysInItsRow)
{
    WrappedViewLayout layout;
    layout.initPointRect(QRectF(0, 0, 640, 600));
    EXPECT_EQ(layout.place(QSizeF(455, 140)), QPointF(15, 450));   // cursor now at 485
    EXPECT_EQ(layout.place(QSizeF(140, 140)), QPointF(485, 450));  // 485 + 140 = 625
    EXPECT_EQ(layout.place(QSizeF(1, 140)), QPointF(15, 300));
}

// A view wider than the 610 available wraps even from an empty row, so the first lands at 590 - 10
// - 100 = 480 and not at 490.
TEST(WrappedViewLayout, WideViewGetsARowOfItsOwnAndTheFirstDropsByTheRowGap)
{
    const QList<QPointF> origins = flow(QRectF(0, 0, 640, 600), {{700, 100}, {700, 50}, {140, 140}});
    EXPECT_EQ(origins, (QList<QPointF>{{15, 480}, {15, 420}, {15, 270}}));
}

// The tallest reaches down to 590 - 200 = 390, so the fifth view lands at 390 - 10 - 140 = 240.
TEST(WrappedViewLayout, RowsAlignToTheirTopAndTheNextStartsBelowTheTallest)
{
    const QList<QPointF> origins = flow(QRectF(0, 0, 640, 600), {{140, 100}, {140, 200}, {140, 50}, {140, 140},
                                                                 {140, 140}});
    EXPECT_EQ(origins, (QList<QPointF>{{15, 490}, {170, 390}, {325, 540}, {480, 450}, {15, 240}}));
}

// Two cells fit in a row; from the top at 190 the rows go to 50, -100 and -250.
TEST(WrappedViewLayout, PlacesBelowTheBottomToo)
{
    const QList<QPointF> origins = flow(QRectF(0, 0, 330, 200), QList<QSizeF>(6, QSizeF(140, 140)));
    EXPECT_EQ(origins.back(), QPointF(170, -250));
}

// A y-up origin of 450 becomes 600 - 450 - 140 = 10 from the top.
TEST(WrappedViewLayout, MovesViewsToTheirTopLeftFramesAndKeepsTheirSize)
{
    QWidget grid;
    grid.resize(640, 600);
    QList<QWidget *> cells;
    for (int i = 0; i < 5; ++i) {
        auto *cell = new QWidget(&grid);
        cell->resize(140, 140);
        cells << cell;
    }
    WrappedViewLayout layout;
    layout.layoutSubviews(cells, &grid);
    EXPECT_EQ(cells[0]->geometry(), QRect(15, 10, 140, 140));
    EXPECT_EQ(cells[3]->geometry(), QRect(480, 10, 140, 140));
    EXPECT_EQ(cells[4]->geometry(), QRect(15, 160, 140, 140));
}

TEST(ViewLayout, BaseClassPlacesNothing)
{
    QWidget grid;
    auto *cell = new QWidget(&grid);
    // Moved off the origin, so that an untouched cell differs from one placed at (0, 0).
    cell->move(7, 9);
    auto layout = ViewLayout::viewLayout();
    layout->layoutSubviews({cell}, &grid);
    EXPECT_EQ(cell->pos(), QPoint(7, 9));
}
