#include "ui/SVPreGroudView.h"

#include "platform/Geometry.h"

#include <QPainter>

SVPreGroudView::SVPreGroudView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
}

void SVPreGroudView::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    update();
}

QPainterPath SVPreGroudView::highlightPath()
{
    // Bottom, right, top and left bands (y-up), overlapping at the corners: one shape.
    static const QRectF bands[] = {{1, 19, 140, 20}, {129, 19, 12, 121}, {1, 121, 140, 20}, {1, 19, 12, 121}};
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF &band : bands)
        path.addRoundedRect(flipFrame(band, kSide), 8, 8);
    return path;
}

void SVPreGroudView::paintEvent(QPaintEvent *)
{
    if (!m_value)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(highlightPath(), QColor::fromRgbF(176 / 255.0f, 176 / 255.0f, 176 / 255.0f));
}
