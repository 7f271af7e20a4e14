#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Images of the thumbnail cells.
namespace ThumbnailImages {

// Largest image the decoder may allocate for one thumbnail.
constexpr int kAllocationLimitMB = 256;

// The first image of the data, decoded straight to fit within bound, keeping its aspect
// (never a full-size decode when the format can scale while decoding). Null when none decodes.
QImage decodeThumbnail(QIODevice *device, const QSize &bound);
QImage decodeThumbnailBytes(const QByteArray &bytes, const QSize &bound);
QImage decodeThumbnailFile(const QString &path, const QSize &bound);

// The icon of the file type named by suffix, drawn into size: the desktop's icon when its
// theme has one, else a page with the suffix on it.
QImage typeIcon(const QString &suffix, const QSize &size);
}
