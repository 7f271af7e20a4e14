#include "backup/SVRecordReader.h"

#include "platform/SVWideText.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

int SVRecordReader::recordType()
{
    return record_.GetRecordType();
}

namespace {

// The thread's read buffer. It reads as zero wherever a reader could look: the library writes
// its text with a terminator or fills all it was given, and after each read the characters up
// to and including the terminator are zeroed again.
wchar_t *scratch(size_t chars)
{
    thread_local std::vector<wchar_t> buffer;
    if (buffer.size() < chars)
        buffer.resize(chars, 0);
    return buffer.data();
}

// Zeroes what a wide read looked at: the text and its terminator.
void clearWide(wchar_t *buffer, int bufferChars)
{
    const size_t length = SVWideText::terminated(buffer, size_t(bufferChars)).size();
    std::fill_n(buffer, std::min(length + 1, size_t(bufferChars)), wchar_t(0));
}

} // namespace

wchar_t *SVRecordReader::fill(int id, int bufferChars, int capacity)
{
    wchar_t *buffer = scratch(size_t(bufferChars));
    // The library writes at most capacity bytes; never let that exceed the buffer.
    const int bytes = std::min(capacity, bufferChars * int(sizeof(wchar_t)));
    // A text filling all of it ends at the first character the library may not touch.
    const int edge = std::max(bytes, 0) / int(sizeof(wchar_t));
    std::fill(buffer + edge, buffer + std::min(bufferChars, edge + 2), wchar_t(0));
    record_.GetFileAttribute(id, buffer, bytes, nullptr);
    return buffer;
}

QString SVRecordReader::text(int id, int bufferChars, int capacity)
{
    wchar_t *buffer = fill(id, bufferChars, capacity);
    const QString result = SVWideText::shortText(buffer, size_t(bufferChars));
    clearWide(buffer, bufferChars);
    return result;
}

QString SVRecordReader::textWithFallback(int id, int bufferChars, int capacity)
{
    wchar_t *buffer = fill(id, bufferChars, capacity);
    const QString result = SVWideText::shortTextWithFallback(buffer, size_t(bufferChars));
    clearWide(buffer, bufferChars);
    return result;
}

QString SVRecordReader::narrowText(int id, int bufferBytes)
{
    const int chars = (bufferBytes + int(sizeof(wchar_t)) - 1) / int(sizeof(wchar_t));
    wchar_t *buffer = fill(id, chars, bufferBytes);
    const char *bytes = reinterpret_cast<const char *>(buffer);
    const size_t limit = size_t(std::max(bufferBytes, 0));
    const size_t length = strnlen(bytes, limit);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString result = decoder(QByteArrayView(bytes, qsizetype(length)));
    std::memset(buffer, 0, std::min(length + 1, limit));
    if (decoder.hasError())
        return {};
    return result.isNull() ? QString(QLatin1String("")) : result;
}

uint64_t SVRecordReader::number(int id, uint64_t initial)
{
    uint64_t value = initial;
    record_.GetFileAttribute(id, nullptr, 0, &value);
    return value;
}

const SWideTextData *SVRecordReader::longText(int id)
{
    SWideTextData *data = nullptr;
    record_.GetLongText(id, nullptr, kBackupListCapacity, nullptr, &data);
    return data;
}

std::vector<SContactNumberData *> SVRecordReader::contactList(int id)
{
    std::vector<SContactNumberData *> rows;
    record_.GetContactList(id, nullptr, kBackupListCapacity, nullptr, &rows);
    std::erase(rows, nullptr);
    return rows;
}

std::vector<SMSmeg_piecesData *> SVRecordReader::piecesList()
{
    std::vector<SMSmeg_piecesData *> parts;
    record_.GetPiecesList(kAttrMessageParts, nullptr, kBackupListCapacity, nullptr, &parts);
    std::erase(parts, nullptr);
    return parts;
}

const SBinaryData *SVRecordReader::binary(int id)
{
    SBinaryData *data = nullptr;
    record_.GetBinaryData(id, nullptr, kBackupListCapacity, nullptr, &data);
    return data;
}
