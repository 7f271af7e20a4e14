/*
 * Outlines itself twice in the palette's text colour and hands its key presses to
 * handleSelectAllKey. The strong focus policy is what lets those presses arrive.
 */
#include "ui/SVDrawBoundView.h"

#include "ui/SelectAllKey.h"

#include <QPainter>
#include <QPolygonF>

SVDrawBoundView::SVDrawBoundView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// Both frames are symmetric top to bottom, so the y-up corners serve as they are.
void SVDrawBoundView::paintEvent(QPaintEvent *)
{
    const qreal w = width();
    const qreal h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(0.1);
    painter.setPen(pen);
    // Half a pixel in, the line runs through the centres of the outermost pixels.
    painter.drawPolygon(QPolygonF({{0.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, h - 0.5}, {0.5, h - 0.5}}));
    painter.drawPolygon(QPolygonF({{6, 6}, {w - 6, 6}, {w - 6, h - 6}, {6, h - 6}}));
}

void SVDrawBoundView::keyPressEvent(QKeyEvent *event)
{
    handleSelectAllKey(event);
}
