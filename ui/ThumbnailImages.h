#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Images of the thumbnail cells.
namespace ThumbnailImages {

// Largest image the decoder may allocate for one thumbnail.
constexpr int kAllocationLimitMB = 256;

// The first image of the data, decoded straight to at most maxSide pixels on its longer side
// (never a full-size decode when the format can scale while decoding). Null when none decodes.
QImage decodeThumbnail(QIODevice *device, int maxSide);
QImage decodeThumbnailBytes(const QByteArray &bytes, int maxSide);
QImage decodeThumbnailFile(const QString &path, int maxSide);

// The icon of the file type named by suffix, drawn into size: the desktop's icon when its
// theme has one, else a page with the suffix on it.
QImage typeIcon(const QString &suffix, const QSize &size);
}
