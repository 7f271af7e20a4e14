/*
 * Paints scaled, captioned and mirrored copies of a picture. Captioning takes its band, font and
 * text position from captionLayout, which counts up from the bottom, and converts them to Qt's
 * top-down coordinates as it paints.
 */
#include "ui/ImageResizeTo.h"

#include "platform/Fonts.h"
#include "platform/Geometry.h"

#include <QPainter>

namespace ImageResizeTo {

// Integer division rounds down. A 300x200 picture gets band 40, font 30 and text at x 200, 10 up;
// a 200x400 one gets 80, 50, 80 and 20, since its height passes 1.5 times its width.
CaptionLayout captionLayout(int w, int h)
{
    CaptionLayout layout;
    layout.bandHeight = h / 5;
    layout.fontSize = w > h ? w / 10 : h / 8;
    layout.textX = w > h ? 2 * w / 3 : w / 2;
    if (h > 1.5 * w)
        layout.textX = 2 * w / 5;
    layout.textY = h / 20;
    return layout;
}

QImage resizeTo(const QImage &image, const QSize &size)
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size gives a null image, on which a painter cannot begin.
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    return result;
}

QImage addText(const QImage &image, const QString &text)
{
    if (image.isNull())
        return {};
    const int w = image.width();
    const int h = image.height();
    const CaptionLayout layout = captionLayout(w, h);

    QString ascii = text;
    for (QChar &c : ascii) {
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            c = QLatin1Char('?');
    }

    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPointF(0, 0), image);
    painter.fillRect(flipFrame(QRect(0, 0, w, layout.bandHeight), h), QColor::fromRgbF(0.41f, 0.41f, 0.41f));
    painter.setFont(uiFont(QStringLiteral("Tahoma"), layout.fontSize));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(layout.textX, h - layout.textY), ascii);
    painter.end();
    return result;
}

QImage reverseImage(const QImage &image)
{
    return image.mirrored(true, false);
}
}
