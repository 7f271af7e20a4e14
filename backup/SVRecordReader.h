// Reads the properties of one backup library record into zeroed buffers of fixed sizes and
// decodes them; the buffer is one per thread, zeroed once and put back to zero after each read.
// Everything the library hands out stays the library's and is read only while the record is
// being filed.
#pragma once

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <QString>
#include <cstdint>
#include <vector>

class SVRecordReader
{
public:
    explicit SVRecordReader(IfileInfo &record) : record_(record) {}

    int recordType();
    // Text of bufferChars characters; capacity is the byte count passed to the library.
    QString text(int id, int bufferChars, int capacity);
    QString textWithFallback(int id, int bufferChars, int capacity);
    // An 8-bit, zero-terminated UTF-8 text in a buffer of bufferBytes bytes.
    QString narrowText(int id, int bufferBytes);
    uint64_t number(int id, uint64_t initial = 0);
    const SWideTextData *longText(int id);
    std::vector<SContactNumberData *> contactList(int id);
    std::vector<SMSmeg_piecesData *> piecesList();
    const SBinaryData *binary(int id);

private:
    wchar_t *fill(int id, int bufferChars, int capacity);

    IfileInfo &record_;
};

// The low 32 bits of a library number as a signed integer.
inline int lowInt(uint64_t number) { return static_cast<int>(static_cast<uint32_t>(number)); }
