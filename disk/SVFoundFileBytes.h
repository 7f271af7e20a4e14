#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class IFileInfo;
class IScanOperator;

// The whole content of a found file: a live file from its path now, else through the current
// scan operator's file access, its reads assembled in order. Main thread (engine reads).
namespace SVFoundFileBytes {

enum class Status {
    Read,         // bytes holds the whole file
    NoBuffer,     // no buffer of the file's size could be had
    Unreadable,   // the live file cannot be read from its path
    NotOpened,    // the engine cannot open the found file
    Short,        // the reads stopped before the file's size: never show a half-zero buffer
};

struct Result
{
    Status status = Status::NotOpened;
    QByteArray bytes;
};

Result readWhole(IFileInfo *file, uint64_t size);
// Where a live found file is; empty when the engine gives no path.
QString livePath(IFileInfo *file);
// Fills bytes from the found file's start through scanOperator's file access; what is not
// delivered stays as it was. Read, NotOpened or Short.
Status readThroughEngine(IScanOperator *scanOperator, IFileInfo *file, QByteArray &bytes);
// The running scan's operator, or null.
IScanOperator *currentScanOperator();
}
