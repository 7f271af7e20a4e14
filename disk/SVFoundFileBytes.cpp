/*
 * Loads a found file's whole content into memory. readWhole picks the way: a live file is read
 * with QFile from the path the engine gives, any other through the current scan operator in as
 * many reads as it takes. Bytes are handed on only with Status::Read; a failed or partial read
 * returns an empty array.
 */
#include "disk/SVFoundFileBytes.h"

#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"
#include "ui/SVAppServices.h"

#include <QFile>

#include <limits>
#include <new>

namespace SVFoundFileBytes {

QString livePath(IFileInfo *file)
{
    wchar_t buffer[1024] = {};
    uint32_t length = 1024;
    if (file->GetFullPath(buffer, &length) != 0)
        return {};
    // Ends the text within the buffer even if the engine filled all 1024 places.
    buffer[1023] = 0;
    qsizetype count = 0;
    while (count < 1024 && buffer[count] != 0)
        ++count;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(buffer), count);
}

namespace {

Result readLive(IFileInfo *file)
{
    const QString path = livePath(file);
    QFile live(path);
    if (path.isEmpty() || !live.open(QIODevice::ReadOnly))
        return {Status::Unreadable, {}};
    QByteArray bytes = live.readAll();
    if (live.error() != QFileDevice::NoError)
        return {Status::Unreadable, {}};
    return {Status::Read, bytes};
}
}

IScanOperator *currentScanOperator()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    return app ? app->GetScanOperate() : nullptr;
}

Status readThroughEngine(IScanOperator *scanOperator, IFileInfo *file, QByteArray &bytes)
{
    IFileAccess *access = nullptr;
    if (!scanOperator || scanOperator->OpenFile(file, &access) != 0 || !access)
        return Status::NotOpened;
    const uint64_t size = uint64_t(bytes.size());
    uint64_t offset = 0;
    while (offset < size) {
        const uint64_t missing = size - offset;
        // ReadData counts in 32 bits. For 5368709120 missing bytes the first request is 4294967295
        // and a full delivery leaves 1073741825.
        const uint32_t wanted = missing > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(missing);
        uint32_t got = 0;
        // A successful read of 0 bytes also ends the loop, which would otherwise repeat the same
        // request forever.
        if (access->ReadData(bytes.data() + offset, wanted, offset, &got) != 0 || got == 0)
            break;
        offset += got > wanted ? wanted : got;
    }
    return offset < size ? Status::Short : Status::Read;
}

Result readWhole(IFileInfo *file, uint64_t size)
{
    // The bound keeps the cast to qsizetype below from overflowing.
    if (!file || size > uint64_t(std::numeric_limits<qsizetype>::max() / 2))
        return {Status::NoBuffer, {}};
    if (file->IsExistingFile() != 0)
        return readLive(file);
    QByteArray bytes;
    try {
        bytes.resize(qsizetype(size));
    } catch (const std::bad_alloc &) {
        return {Status::NoBuffer, {}};
    }
    const Status status = readThroughEngine(currentScanOperator(), file, bytes);
    if (status != Status::Read)
        return {status, {}};
    return {Status::Read, bytes};
}
}
