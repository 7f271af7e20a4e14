/*
 * Turns image data into thumbnails no larger than a given bound, and draws icons for file types.
 * The byte and file variants open a device and hand it to decodeThumbnail, and a failed open or
 * decode comes back as a null image. typeIcon asks the desktop theme first and falls back to a
 * page built from painter paths.
 */
#include "ui/ThumbnailImages.h"

#include "platform/Fonts.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace ThumbnailImages {

QImage decodeThumbnail(QIODevice *device, const QSize &bound)
{
    QImageReader reader(device);
    // The data itself picks the format, so a wrong file extension does not prevent decoding.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMB);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Images that already fit are not enlarged. A very flat image can scale to a zero side:
    // 10000x10 in 100x100 gives 100x0, which expandedTo lifts to 100x1.
    if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
        reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Still needed after a scaled decode, because the automatic rotation comes later: 4000x3000 in
    // a 200x100 bound is read as 133x100, turned to 100x133, and reduced here to 75x100.
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage decodeThumbnailBytes(const QByteArray &bytes, const QSize &bound)
{
    QBuffer buffer;
    // The data must be set before open, since an open QBuffer refuses setData.
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return decodeThumbnail(&buffer, bound);
}

QImage decodeThumbnailFile(const QString &path, const QSize &bound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeThumbnail(&file, bound);
}

namespace {

QColor kindColor(const QMimeType &mime)
{
    const QString name = mime.name();
    if (name.startsWith(QLatin1String("image/")))
        return QColor(0xE8, 0x8A, 0x2E);
    if (name.startsWith(QLatin1String("video/")))
        return QColor(0x8E, 0x5B, 0xC8);
    if (name.startsWith(QLatin1String("audio/")))
        return QColor(0xD6, 0x4F, 0x8A);
    if (name.startsWith(QLatin1String("text/")))
        return QColor(0x4A, 0x8A, 0xD8);
    return QColor(0x7A, 0x86, 0x94);
}

// A folded page with the suffix in a coloured band, centred in size.
QImage drawnIcon(const QString &suffix, const QMimeType &mime, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes derive from the height: a 100x100 image gives a page 94 high and about 73 wide, with a
    // fold of about 20.
    const qreal h = size.height() * 0.94;
    const qreal w = h * 0.78;
    const QRectF page((size.width() - w) / 2, (size.height() - h) / 2, w, h);
    const qreal fold = w * 0.28;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(0xA0, 0xA8, 0xB2), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    painter.setBrush(QColor(0xDD, 0xE2, 0xE8));
    painter.drawPath(corner);

    const QString label = suffix.isEmpty() ? QStringLiteral("?") : suffix.toUpper().left(5);
    // The band overhangs the page by 2 on both sides. For a page 94 high it is about 22.6 high, so
    // the font size is 15.
    const QRectF band(page.left() - 2, page.top() + h * 0.55, w + 4, h * 0.24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kindColor(mime));
    painter.drawRoundedRect(band, 2, 2);
    QFont font = uiFont(QStringLiteral("Lucida Grande"), qMax(6, int(band.height() * 0.7)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, label);
    return image;
}
}

QImage typeIcon(const QString &suffix, const QSize &size)
{
    static const QMimeDatabase database;
    // MatchExtension looks at the name alone, so no file "x." plus suffix has to exist. An unknown
    // suffix yields the default type.
    const QMimeType mime = database.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        return drawnIcon(suffix, mime, size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Theme icons are painted in a centred square: 120x80 gives a side of 80 starting at x = 20.
    const int side = qMin(size.width(), size.height());
    icon.paint(&painter, QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return image;
}
}
