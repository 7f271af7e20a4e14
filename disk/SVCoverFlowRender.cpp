/*
 * Turns a found file's bytes into a small cover flow picture. A preview type is mapped to a
 * renderer, and render() decodes the bytes with it, drawing text-like content onto a page image
 * first. The result carries an outcome that tells a finished picture from a kept icon or a missing
 * preview.
 */
#include "disk/SVCoverFlowRender.h"

#include "disk/SVDocumentText.h"
#include "disk/SVPreviewDecode.h"
#include "disk/SVZipArchive.h"
#include "ui/ThumbnailImages.h"

#include <QPainter>

namespace SVCoverFlowRender {
namespace {

Picture picture(const QImage &image)
{
    if (image.isNull())
        return {Picture::Outcome::NoPreview, {}};
    return {Picture::Outcome::Picture, image};
}

QImage pdfFirstPage(const QByteArray &bytes)
{
    QImage page;
    SVPreviewDecode::pdfPages(bytes, &page);
    return page;
}

// Only the first 8000 characters are laid out, inside a 4-pixel margin; what does not fit the page
// is cut off.
QImage textPage(const QString &text)
{
    QImage page(kTextWidth, kTextHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, 4, kTextWidth - 8, kTextHeight - 8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text.left(8000));
    return page;
}
}

Renderer rendererOf(int type)
{
    if ((type >= 1 && type <= 15) || (type >= 21 && type <= 23))
        return Renderer::Image;
    if (type == 17)
        return Renderer::Pdf;
    if (type == 18 || type == 19)
        return Renderer::Html;
    if (type == 20)
        return Renderer::Zip;
    if (type == 55 || type == 56)
        return Renderer::Office;
    return Renderer::None;
}

// Every renderer other than Image, None included, gets the document limit.
uint64_t sizeLimit(Renderer renderer)
{
    return renderer == Renderer::Image ? kImageLimit : kDocumentLimit;
}

Picture render(Renderer renderer, const QByteArray &bytes, const QString &suffix)
{
    switch (renderer) {
    case Renderer::None:
        return {};
    case Renderer::Image: {
        const QImage thumb = ThumbnailImages::decodeThumbnailBytes(bytes, QSize(512, 512));
        // An image that fails to decode keeps its icon, while the other renderers report NoPreview
        // on failure.
        if (thumb.isNull())
            return {};
        return picture(itemImage(thumb, true));
    }
    case Renderer::Pdf:
        return picture(itemImage(pdfFirstPage(bytes), false));
    case Renderer::Html: {
        const QString text = SVDocumentText::decodeText(bytes);
        return text.isEmpty() ? picture({}) : picture(itemImage(textPage(text), false));
    }
    case Renderer::Zip: {
        const auto names = SVZipArchive::listing(bytes);
        if (!names || names->isEmpty())
            return picture({});
        return picture(itemImage(textPage(names->join(QLatin1Char('\n'))), false));
    }
    case Renderer::Office: {
        const QString text = SVDocumentText::documentText(bytes, suffix.toLower());
        return text.isEmpty() ? picture({}) : picture(itemImage(textPage(text), false));
    }
    }
    return {};
}

QImage itemImage(const QImage &image, bool photo)
{
    const int w = image.width();
    const int h = image.height();
    if (photo || image.isNull() || w * h <= kSmallArea)
        return image;
    // A 600 x 400 text page becomes 100 x 66, as integer division drops the fraction.
    const QSize scaled = w >= h ? QSize(100, h * 100 / w) : QSize(w * 100 / h, 100);
    // A very thin render can round to zero: 2000 x 5 gives 100 x 0, which is raised to 100 x 1 so
    // that the scaled image is not null.
    return image.scaled(scaled.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
}
