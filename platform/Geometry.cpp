#include "Geometry.h"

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
