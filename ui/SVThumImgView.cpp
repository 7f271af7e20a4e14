/*
 * Keeps one image and stretches it into a fixed rectangle on paint, without regard to its aspect.
 * Key presses go to the shared select-all handler instead of QWidget.
 */
#include "ui/SVThumImgView.h"

#include "platform/Geometry.h"
#include "ui/SelectAllKey.h"

#include <QPainter>

SVThumImgView::SVThumImgView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QRectF SVThumImgView::imageFrame(qreal viewHeight)
{
    const QSizeF size(100, 64);
    const QPointF position(54, 33);
    // The corner is (54 - 50, 33 - 32) = (4, 1) in y-up coordinates, so the distance to the bottom
    // edge stays fixed as the view's height changes.
    return flipFrame(QRectF(position - QPointF(size.width() / 2, size.height() / 2), size), viewHeight);
}

void SVThumImgView::setImage(const QImage &image)
{
    m_layer = image;
    update();
}

void SVThumImgView::paintEvent(QPaintEvent *)
{
    if (m_layer.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageFrame(height()), m_layer);
}

void SVThumImgView::keyPressEvent(QKeyEvent *event)
{
    handleSelectAllKey(event);
}
