#include "Geometry.h"

#include <algorithm>

QRectF flipFrame(const QRectF &yUpFrame, qreal parentHeight)
{
    return QRectF(yUpFrame.x(), parentHeight - yUpFrame.y() - yUpFrame.height(), yUpFrame.width(),
                  yUpFrame.height());
}

QRect flipFrame(const QRect &yUpFrame, int parentHeight)
{
    return QRect(yUpFrame.x(), parentHeight - yUpFrame.y() - yUpFrame.height(), yUpFrame.width(),
                 yUpFrame.height());
}

QPoint keepOnScreen(const QPoint &wanted, const QSize &frameSize, const QRect &available)
{
    const int x = std::max(available.left(), std::min(wanted.x(), available.right() + 1 - frameSize.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - frameSize.height()));
    return {x, y};
}
