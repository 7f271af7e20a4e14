#include "backup/SVRecordReader.h"

#include "backup/SVWideText.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

int SVRecordReader::recordType()
{
    return record_.GetRecordType();
}

std::vector<wchar_t> SVRecordReader::fill(int id, int bufferChars, int capacity)
{
    std::vector<wchar_t> buffer(size_t(bufferChars), 0);
    // The library writes at most capacity bytes; never let that exceed the buffer.
    const int bytes = std::min(capacity, bufferChars * int(sizeof(wchar_t)));
    record_.GetFileAttribute(id, buffer.data(), bytes, nullptr);
    return buffer;
}

QString SVRecordReader::text(int id, int bufferChars, int capacity)
{
    const std::vector<wchar_t> buffer = fill(id, bufferChars, capacity);
    return SVWideText::shortText(buffer.data(), buffer.size());
}

QString SVRecordReader::textWithFallback(int id, int bufferChars, int capacity)
{
    const std::vector<wchar_t> buffer = fill(id, bufferChars, capacity);
    return SVWideText::shortTextWithFallback(buffer.data(), buffer.size());
}

QString SVRecordReader::narrowText(int id, int bufferBytes)
{
    const int chars = (bufferBytes + int(sizeof(wchar_t)) - 1) / int(sizeof(wchar_t));
    const std::vector<wchar_t> buffer = fill(id, chars, bufferBytes);
    const char *bytes = reinterpret_cast<const char *>(buffer.data());
    const size_t length = strnlen(bytes, size_t(bufferBytes));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString result = decoder(QByteArrayView(bytes, qsizetype(length)));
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
