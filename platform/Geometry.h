#pragma once

#include <QRect>
#include <QRectF>

// Frames in the y-up form (origin bottom left) converted once to Qt's top-left rectangles.
QRectF flipFrame(const QRectF &yUpFrame, qreal parentHeight);
QRect flipFrame(const QRect &yUpFrame, int parentHeight);
