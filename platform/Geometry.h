#pragma once

#include <QRect>
#include <QRectF>

// Frames in the y-up form (origin bottom left) converted once to Qt's top-left rectangles.
QRectF flipFrame(const QRectF &yUpFrame, qreal parentHeight);
QRect flipFrame(const QRect &yUpFrame, int parentHeight);

// The top-left corner that keeps a frame of that size inside the available area (a screen's
// available geometry), as close to wanted as it can.
QPoint keepOnScreen(const QPoint &wanted, const QSize &frameSize, const QRect &available);
