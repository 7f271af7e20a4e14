/*
 * Answers what a thumbnail asks about a list entry, using the entry's name and engine handle. The
 * kind follows from the suffix, and the bytes come either from the live file through the base
 * class or from the engine into a zeroed buffer.
 */
#include "disk/SVScanInfoListNode.h"

#include "common/inc/ifileinfo.h"
#include "disk/SVFoundFileBytes.h"
#include "ui/SVAppServices.h"

#include <cstring>

QString SVScanInfoListNode::thumbSuffix() const
{
    char name[264] = {};
    const QByteArray utf8 = nodeName().toUtf8();
    // Copies at most 263 bytes, so the zeroed buffer keeps its terminator.
    std::memcpy(name, utf8.constData(), size_t(qMin<qsizetype>(utf8.size(), sizeof(name) - 1)));
    char suffix[100] = {};
    SVAppServices::getSuffix(name, suffix);
    return QString::fromUtf8(suffix);
}

int SVScanInfoListNode::thumbKind() const
{
    return SVAppServices::GetFileType(thumbSuffix().toUtf8().constData());
}

qint64 SVScanInfoListNode::thumbSize() const
{
    return pHandle_ ? qint64(pHandle_->GetFileSize()) : 0;
}

// Also true while a run is paused, since pausing sets the same flag.
bool SVScanInfoListNode::thumbScanOver() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app && app->bScanFinish();
}

QString SVScanInfoListNode::thumbPath() const
{
    return pHandle_ && pHandle_->IsExistingFile() != 0 ? SVFoundFileBytes::livePath(pHandle_) : QString();
}

std::optional<QByteArray> SVScanInfoListNode::thumbBytes() const
{
    return thumbBytesThrough(SVFoundFileBytes::currentScanOperator());
}

std::optional<QByteArray> SVScanInfoListNode::thumbBytesThrough(IScanOperator *scanOperator) const
{
    if (!pHandle_ || pHandle_->IsExistingFile() != 0)
        return SVThumbItem::thumbBytes();
    // A thumbnail makes do with what the engine delivers: the rest stays zero.
    std::optional<QByteArray> bytes = zeroedBuffer();
    // Without a buffer the empty optional is returned and the engine is not asked.
    if (bytes)
        SVFoundFileBytes::readThroughEngine(scanOperator, pHandle_, *bytes);
    return bytes;
}
