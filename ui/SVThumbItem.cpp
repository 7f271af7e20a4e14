#include "ui/SVThumbItem.h"

#include <QFile>

#include <new>

std::optional<QByteArray> SVThumbItem::zeroedBuffer() const
{
    try {
        return QByteArray(qsizetype(thumbSize()), '\0');
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<QByteArray> SVThumbItem::thumbBytes() const
{
    std::optional<QByteArray> bytes = zeroedBuffer();
    if (!bytes)
        return std::nullopt;
    const QString path = thumbPath();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 offset = 0;
    while (offset < bytes->size()) {
        const qint64 got = file.read(bytes->data() + offset, bytes->size() - offset);
        if (got <= 0)
            break;
        offset += got;
    }
    return bytes;
}
