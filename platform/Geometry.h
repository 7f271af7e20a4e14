#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

// Frames in the y-up form (origin bottom left) converted once to Qt's top-left rectangles.
QRectF flipFrame(const QRectF &yUpFrame, qreal parentHeight);
QRect flipFrame(const QRect &yUpFrame, int parentHeight);

// frame moved as little as needed to lie inside screen; a frame larger than the screen keeps
// its top-left corner (title bar) on it.
QRect keptOnScreen(const QRect &frame, const QRect &screen);

// Gives content a fixed size and lets its window follow, with the window's top-left corner kept
// where it was unless that would put the window off its screen.
void resizeWindowContent(QWidget *window, QWidget *content, const QSize &size);
