/*
 * Paints a thumbnail cell in two layers, the grey highlight first and the picture over it, with a
 * child check box below. The setters only store state and schedule a repaint; paintEvent reads it
 * all back.
 */
#include "ui/SVPreGroudView.h"

#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "ui/SVCheckBoxStyle.h"

#include <QCheckBox>
#include <QPainter>

SVPreGroudView::SVPreGroudView(QWidget *parent) : QWidget(parent), m_titleBox(new QCheckBox(this))
{
    setFixedSize(kSide, kSide);
    m_titleBox->setGeometry(kCheckBoxArea);
    m_titleBox->setFont(uiFont(QStringLiteral("Lucida Grande"), 11));
    m_titleBox->setFocusPolicy(Qt::NoFocus);
    // A widget does not take ownership of its style, so the shared one has to outlive the box.
    m_titleBox->setStyle(SVCheckBoxStyle::shared());
}

void SVPreGroudView::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    update();
}

void SVPreGroudView::setImage(const QImage &image)
{
    m_image = image;
    update(kImageArea);
}

QPainterPath SVPreGroudView::highlightPath()
{
    // Bottom, right, top and left bands (y-up), overlapping at the corners: one shape.
    static const QRectF bands[] = {{1, 19, 140, 20}, {129, 19, 12, 121}, {1, 121, 140, 20}, {1, 19, 12, 121}};
    // Winding fill keeps the corners solid where bands overlap; the odd-even default would leave
    // holes there.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF &band : bands)
        path.addRoundedRect(flipFrame(band, kSide), 8, 8);
    return path;
}

void SVPreGroudView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_value) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(highlightPath(), QColor::fromRgbF(176 / 255.0f, 176 / 255.0f, 176 / 255.0f));
    }
    if (m_image.isNull())
        return;
    // Only pictures too large for the area are scaled; smaller ones keep their size. For example
    // 224 x 78 becomes 112 x 39, with its top at 21 + 19.5 = 40.5.
    const QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    const QSizeF shown = size.width() > kImageArea.width() || size.height() > kImageArea.height()
                             ? size.scaled(QSizeF(kImageArea.size()), Qt::KeepAspectRatio)
                             : size;
    const QPointF topLeft(kImageArea.x() + (kImageArea.width() - shown.width()) / 2,
                          kImageArea.y() + (kImageArea.height() - shown.height()) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(topLeft, shown), m_image);
}
