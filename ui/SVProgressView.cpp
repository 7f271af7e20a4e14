/*
 * Paints a progress bar from back to front: a faint highlight line, the trough, then the bar whose
 * rectangle barRect computes from the stored fraction. Geometry is written in y-up coordinates and
 * passed through flipFrame before drawing.
 */
#include "ui/SVProgressView.h"

#include "platform/Geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

SVProgressView::SVProgressView(QWidget *parent) : QWidget(parent) {}

// At width 200, a value of 0.5 gives a length of 200 * 0.5 - 4 = 96. A value of 0.01 would give
// -2, so the bar falls back to a length of 2 and stays visible.
QRectF SVProgressView::barRect(float value, qreal width, qreal height)
{
    if (value > 1 || value == 0)
        return {};
    const qreal length = width * value - 4;
    return {2, 1, length > 0 ? length : 2, height - 4 + 0.5};
}

void SVProgressView::setProgressValue(float value)
{
    m_value = value;
    update();
}

void SVProgressView::paintEvent(QPaintEvent *)
{
    const qreal w = width();
    const qreal h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.save();
    // Limits the highlight to the upper half; the restore below lifts the clip before the trough
    // is filled.
    painter.setClipRect(flipFrame(QRectF(0, h / 2, w, h / 2), h));
    QPainterPath highlight;
    highlight.addRoundedRect(flipFrame(QRectF(0.5, 0, w - 1, h - 1), h), 8, 8);
    painter.strokePath(highlight, QColor::fromRgbF(1, 1, 1, 0.2));
    painter.restore();

    QPainterPath trough;
    trough.addRoundedRect(flipFrame(QRectF(1, -0.5, w, h - 1), h), 8, 8);
    painter.fillPath(trough, QColor(168, 168, 168));

    const QRectF bar = barRect(m_value, w, h);
    if (bar.isNull())
        return;
    const QRectF shown = flipFrame(bar, h);
    QPainterPath path;
    path.addRoundedRect(shown, 4, 4);
    // Upward gradient: the start colour at the bar's bottom edge.
    QLinearGradient gradient(shown.bottomLeft(), shown.topLeft());
    gradient.setColorAt(0, QColor(100, 161, 255));
    gradient.setColorAt(1, QColor(87, 151, 255));
    painter.fillPath(path, gradient);
}
