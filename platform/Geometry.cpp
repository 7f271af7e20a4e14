/*
 * Converts and places rectangles: flipFrame turns y-up frames into top-left ones, and
 * resizeWindowContent uses keptOnScreen to place a window after its content has changed size.
 */
#include "Geometry.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

QRectF flipFrame(const QRectF &yUpFrame, qreal parentHeight)
{
    // With parent height 100, a frame at y 10 and 20 high has its upper edge at 30, so its new top
    // is 70.
    return QRectF(yUpFrame.x(), parentHeight - yUpFrame.y() - yUpFrame.height(), yUpFrame.width(),
                  yUpFrame.height());
}

QRect flipFrame(const QRect &yUpFrame, int parentHeight)
{
    return QRect(yUpFrame.x(), parentHeight - yUpFrame.y() - yUpFrame.height(), yUpFrame.width(),
                 yUpFrame.height());
}

QRect keptOnScreen(const QRect &frame, const QRect &screen)
{
    QRect out = frame;
    if (out.right() > screen.right())
        out.moveRight(screen.right());
    if (out.bottom() > screen.bottom())
        out.moveBottom(screen.bottom());
    // Left and top are corrected last so that they win for an oversized frame: 150 wide at x 10 on
    // a screen 100 wide, it first moves to -50, then back to 0.
    if (out.left() < screen.left())
        out.moveLeft(screen.left());
    if (out.top() < screen.top())
        out.moveTop(screen.top());
    return out;
}

void resizeWindowContent(QWidget *window, QWidget *content, const QSize &size)
{
    const QPoint topLeft = window->frameGeometry().topLeft();
    content->setFixedSize(size);
    // Applies the new content size now instead of at a later layout event, before the frame is
    // measured again.
    if (QLayout *layout = window->layout())
        layout->activate();
    QRect frame = window->frameGeometry();
    frame.moveTopLeft(topLeft);
    const QScreen *screen = window->screen();
    window->move(screen ? keptOnScreen(frame, screen->availableGeometry()).topLeft() : topLeft);
}
