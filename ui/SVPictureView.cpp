/*
 * Holds either a ready image or the path of one still to be decoded. The first call of image(),
 * often from paintEvent, decodes the path at the current view size, mirrors the result if asked,
 * and keeps it for later paints.
 */
#include "ui/SVPictureView.h"

#include "ui/ImageResizeTo.h"
#include "ui/ThumbnailImages.h"

#include <QPainter>

SVPictureView::SVPictureView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SVPictureView::setImage(const QImage &image)
{
    m_image = image;
    m_path.clear();
    update();
}

void SVPictureView::setImageFile(const QString &path, bool mirrored)
{
    m_image = QImage();
    m_path = path;
    m_mirrored = mirrored;
    update();
}

QImage SVPictureView::image() const
{
    if (m_image.isNull() && !m_path.isEmpty()) {
        // A view without a size yet still asks for at least 1 x 1.
        m_image = ThumbnailImages::decodeThumbnailFile(m_path, size().expandedTo(QSize(1, 1)));
        if (m_mirrored)
            m_image = ImageResizeTo::reverseImage(m_image);
        // Decoded once, also when the file no longer reads.
        const_cast<SVPictureView *>(this)->m_path.clear();
    }
    return m_image;
}

void SVPictureView::paintEvent(QPaintEvent *)
{
    const QImage shown = image();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Smaller images are enlarged too. A 200 x 100 image in a 100 x 100 view becomes 100 x 50,
    // drawn 25 below the top.
    const QSizeF fitted = QSizeF(shown.size()).scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), shown);
}
