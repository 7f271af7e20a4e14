#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a thumbnail cell and its grid read of the record they show: a file a disk scan found or
// a backup's media record. The grid keeps the record's mark equal to its cell's highlight. The
// cell reads it on the main thread, except that a backup picture is decoded on workers from
// thumbSuffix, thumbSize and thumbPath.
class SVThumbItem
{
public:
    virtual ~SVThumbItem() = default;

    virtual QString thumbName() const = 0;
    // The name's suffix as the type icons take it.
    virtual QString thumbSuffix() const = 0;
    // The preview type number of the suffix (image, movie, document ranges).
    virtual int thumbKind() const = 0;
    virtual qint64 thumbSize() const = 0;
    // The record's own check state (0 off).
    virtual int thumbCheckState() const = 0;
    virtual bool thumbMarked() const = 0;
    virtual void setThumbMarked(bool marked) = 0;
    // Whether the scan that made the record has ended: check boxes and menu commands wait for it.
    virtual bool thumbScanOver() const = 0;
    // Whether there is content to read at all.
    virtual bool hasThumbContent() const { return true; }
    // A file holding the content now; empty when there is none.
    virtual QString thumbPath() const = 0;
    // The first thumbSize() bytes, zeros where the source delivered none; nothing when no
    // buffer can be had or thumbPath cannot be opened. By default read from thumbPath.
    virtual std::optional<QByteArray> thumbBytes() const;

protected:
    SVThumbItem() = default;
    SVThumbItem(const SVThumbItem &) = default;
    SVThumbItem &operator=(const SVThumbItem &) = default;

    // A zeroed buffer of thumbSize() bytes; nothing when it cannot be had.
    std::optional<QByteArray> zeroedBuffer() const;
};
