#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What the list preview makes of a found file's bytes, without touching a widget, so that a
// large file is decoded on a worker thread.
namespace SVPreviewDecode {

constexpr int kImageSide = 512;
constexpr int kDocumentWidth = 800;
constexpr int kDocumentHeight = 600;
constexpr int kTextLine = 1000;       // longer lines are broken for the text pane

// The renderer of a preview type (the index in the preview-type table; -1 for none).
enum class Kind { Image, Unchanged, Pdf, Text, Zip, Movie, Thumbnail, Document, NoType };
Kind kindOfType(int type);

struct Preview
{
    enum class Pane { None, Image, Pdf, Text, Movie };
    Pane pane = Pane::None;       // None: the preview area keeps what it shows
    QString namedImage;           // for the image pane: a named image instead of `image`
    QImage image;
    QString text;
    QByteArray pdf;
    QString moviePath;
    QImage movieFrame;
    QString movieLength;
};

Preview named(const char *imageName);

// The number of pages of the PDF in bytes, 0 when it does not open; with firstPage, also its
// first page rendered at its size in points.
int pdfPages(const QByteArray &bytes, QImage *firstPage = nullptr);

// Any thread, but the Thumbnail kind (the desktop's icons) on the main thread only. suffix is
// the file's suffix as found. The movie is written to the process's private temporary folder
// under one name per suffix, so movie decodes run one at a time.
Preview decode(Kind kind, const QByteArray &bytes, const QString &suffix);
}
