#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Image operations of the thumbnail cell, the backup browser and the disk results page. Each
// returns a new image and leaves its argument unchanged; all are safe off the main thread.
namespace ImageResizeTo {

// The caption band of addText in whole pixels, y-up from the image's bottom edge.
struct CaptionLayout
{
    int bandHeight = 0;
    int fontSize = 0;
    int textX = 0;
    int textY = 0;              // the text's baseline
};
CaptionLayout captionLayout(int width, int height);

// The whole image drawn over (0, 0, size), source over at full opacity.
QImage resizeTo(const QImage &image, const QSize &size);
// A copy with a gray band along the bottom carrying the caption in white (ASCII; other
// characters become '?'). Null for a null image.
QImage addText(const QImage &image, const QString &text);
// Mirrored left to right, same size.
QImage reverseImage(const QImage &image);
}
