/*
 * Turns the bytes of a found file into a Preview value that says which pane to show and carries
 * its data. kindOfType maps a type number to a Kind, and decode hands the bytes to the renderer of
 * that Kind. A renderer that gets nothing usable returns the named image "NoPreview" instead of an
 * error, so the caller has one result type to handle. Apart from the temporary file written for a
 * movie, nothing is kept between calls.
 */
#include "disk/SVPreviewDecode.h"

#include "disk/SVDocumentText.h"
#include "disk/SVZipArchive.h"
#include "ui/SVMovieFrame.h"
#include "ui/ThumbnailImages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>

namespace SVPreviewDecode {
namespace {

Preview image(const QByteArray &bytes)
{
    const QImage decoded = ThumbnailImages::decodeThumbnailBytes(bytes, QSize(kImageSide, kImageSide));
    if (decoded.isNull())
        return named("NoPreview");
    Preview p;
    p.pane = Preview::Pane::Image;
    p.image = decoded;
    return p;
}

Preview pdf(const QByteArray &bytes)
{
    // The bytes are opened here only to prove that they hold a page; no page is rendered, and the
    // pane receives the original bytes.
    if (pdfPages(bytes) < 1)
        return named("NoPreview");
    Preview p;
    p.pane = Preview::Pane::Pdf;
    p.pdf = bytes;
    return p;
}

// The text pane lays out a whole line at once on the main thread: a minified page of one
// long line would stall it, so such lines are broken into pieces.
QString withShortLines(const QString &text)
{
    QString out;
    // One break per kTextLine characters is the most that can be added, so the appends below stay
    // within this reservation.
    out.reserve(text.size() + text.size() / kTextLine);
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            run = 0;
        } else if (++run > kTextLine) {
            // The character that exceeds the limit opens the next piece, hence run restarts at 1.
            // A line of 2500 characters becomes pieces of 1000, 1000 and 500; one of exactly 1000
            // stays whole.
            out += u'\n';
            run = 1;
        }
        out += c;
    }
    return out;
}

Preview text(const QString &decoded)
{
    if (decoded.isEmpty())
        return named("NoPreview");
    Preview p;
    p.pane = Preview::Pane::Text;
    p.text = withShortLines(decoded);
    return p;
}

Preview zip(const QByteArray &bytes)
{
    const auto names = SVZipArchive::listing(bytes);
    // An unreadable archive and one without names both give an empty text, which text() turns into
    // "NoPreview".
    return text(names ? names->join(QLatin1Char('\n')) : QString());
}

Preview movie(const QByteArray &bytes, const QString &suffix)
{
    const QString path = SVMovieFrame::writePrivateTempFile(bytes, suffix);
    if (path.isEmpty())
        return named("NoPreview");
    const SVMovieFrame::Frame frame = SVMovieFrame::firstFrame(path);
    // A movie whose frame could not be drawn still counts when its time scale is known: the pane
    // then gets the path and length without a still.
    if (frame.image.isNull() && frame.timeScale == 0)
        return named("NoPreview");
    Preview p;
    p.pane = Preview::Pane::Movie;
    p.moviePath = path;
    p.movieFrame = frame.image;
    p.movieLength = SVMovieFrame::movieLengthText(frame.timeValue, frame.timeScale);
    return p;
}

// The document's text drawn on a white page of 800 x 600.
Preview document(const QByteArray &bytes, const QString &suffix)
{
    const QString body = SVDocumentText::documentText(bytes, suffix.toLower());
    if (body.isEmpty())
        return named("NoPreview");
    QImage page(kDocumentWidth, kDocumentHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    // Only the first 20000 characters are laid out, which bounds the drawing time; p.text below
    // keeps the whole body.
    painter.drawText(QRect(12, 12, kDocumentWidth - 24, kDocumentHeight - 24),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body.left(20000));
    painter.end();
    Preview p;
    p.pane = Preview::Pane::Image;
    p.image = page;
    p.text = body;
    return p;
}

// Without a desktop thumbnail service: the icon of the file's kind.
Preview thumbnail(const QString &suffix)
{
    Preview p;
    p.pane = Preview::Pane::Image;
    p.image = ThumbnailImages::typeIcon(suffix, QSize(kImageSide, kImageSide));
    return p.image.isNull() ? named("NoPreview") : p;
}
}

// The numbers between the ranges, 26 and 50, and those below 1 or above 60 fall through to NoType.
Kind kindOfType(int type)
{
    if ((type >= 1 && type <= 15) || (type >= 21 && type <= 25))
        return Kind::Image;
    if (type == 16)
        return Kind::Unchanged;
    if (type == 17)
        return Kind::Pdf;
    if (type == 18 || type == 19)
        return Kind::Text;
    if (type == 20)
        return Kind::Zip;
    if (type >= 27 && type <= 49)
        return Kind::Movie;
    if (type >= 51 && type <= 56)
        return Kind::Thumbnail;
    if (type >= 57 && type <= 60)
        return Kind::Document;
    return Kind::NoType;
}

Preview named(const char *imageName)
{
    Preview p;
    p.pane = Preview::Pane::Image;
    p.namedImage = QString::fromLatin1(imageName);
    return p;
}

int pdfPages(const QByteArray &bytes, QImage *firstPage)
{
    // The document reads from the buffer, so the buffer is declared first and thereby destroyed
    // last.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return 0;
    // One point becomes one pixel: a page of 612 x 792 points gives an image of that size. When 0
    // is returned, *firstPage is left untouched.
    if (firstPage)
        *firstPage = document.render(0, document.pagePointSize(0).toSize());
    return document.pageCount();
}

Preview decode(Kind kind, const QByteArray &bytes, const QString &suffix)
{
    switch (kind) {
    case Kind::Image: return image(bytes);
    case Kind::Unchanged: return {};
    case Kind::Pdf: return pdf(bytes);
    case Kind::Text: return text(SVDocumentText::decodeText(bytes));
    case Kind::Zip: return zip(bytes);
    case Kind::Movie: return movie(bytes, suffix);
    case Kind::Thumbnail: return thumbnail(suffix);
    case Kind::Document: return document(bytes, suffix);
    case Kind::NoType: return named("NoTypePreview");
    }
    return {};
}
}
