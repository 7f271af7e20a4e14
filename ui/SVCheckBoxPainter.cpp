#include "ui/SVCheckBoxPainter.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace SVCheckBoxPainter {

void paint(QPainter &painter, const QRectF &box, int state)
{
    const QColor blue(0x3D7FD9);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(state ? blue.darker(120) : QColor(0x8A949E), 1));
    painter.setBrush(state ? blue : QColor(Qt::white));
    painter.drawRoundedRect(r, 3, 3);
    QPen mark(Qt::white, std::max(1.5, r.width() / 6));
    mark.setCapStyle(Qt::RoundCap);
    mark.setJoinStyle(Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (state == 1)
        painter.drawPolyline(QPolygonF({QPointF(x + w * 0.22, y + h * 0.52), QPointF(x + w * 0.43, y + h * 0.74),
                                        QPointF(x + w * 0.78, y + h * 0.28)}));
    else if (state == 2)
        painter.drawLine(QPointF(x + w * 0.25, y + h * 0.5), QPointF(x + w * 0.75, y + h * 0.5));
    painter.restore();
}

} // namespace SVCheckBoxPainter
