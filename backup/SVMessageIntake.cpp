/*
 * Builds a message node from one record. The reader fetches the texts, body and parts,
 * messageDirection and messageBody translate the raw values, and addMessagePieces attaches the
 * parts in order. Sizes are estimates made of text lengths, content bytes and flat allowances,
 * added up in the caller's foundSize.
 */
#include "backup/SVMessageIntake.h"

#include "backup/SVRecordText.h"
#include "platform/SVWideText.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

QString strictUtf8(const char *bytes, size_t length)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Building the QString is what runs the decoder, so hasError can be asked only after this
    // line. A null result tells messageBody that the bytes did not decode.
    const QString text = decoder(QByteArrayView(bytes, qsizetype(length)));
    return decoder.hasError() ? QString() : presentText(text);
}

QString rowText(const wchar_t (&field)[kBackupTextChars])
{
    return SVWideText::shortText(field, kBackupTextChars - 1);
}

} // namespace

QString messageDirection(const QString &code)
{
    if (code == QLatin1String("2") || code == QLatin1String("22"))
        return QStringLiteral("Received");
    if (code == QLatin1String("3") || code == QLatin1String("16387"))
        return QStringLiteral("Send");
    // An empty or unlisted code also ends here, so the type is never null.
    return QStringLiteral("unknown");
}

// Tries up to three decodings and returns the first that is not null: the characters as they
// stand, then the UTF-8 detour for certain versions, then the text with the offending range
// blanked. The order matters, since the last step loses characters.
QString messageBody(const SWideTextData *body, const QString &deviceVersion)
{
    if (!body || !body->text)
        return {};
    const std::wstring_view chars = SVWideText::longTextChars(body);
    // Scalar text decodes as it stands (the same text as by way of UTF-8).
    if (const QString text = SVWideText::decodeUtf32(chars); !text.isNull())
        return text;
    // Reached only when the plain decoding failed. A null from strictUtf8 falls through to the
    // blanking below.
    if (deviceVersion.contains(QLatin1Char('6'))) {
        char buffer[2000];
        const int written = Uincode2Char(chars, buffer, int(sizeof buffer));
        const QString text = strictUtf8(buffer, size_t(written));
        if (!text.isNull())
            return text;
    }
    std::wstring blanked(chars);
    // Blanks 55001 to 59999, which takes in all surrogate halves (55296 to 57343), values that are
    // not valid on their own in UTF-32. Each one becomes a single space, so the text keeps its
    // length. The work is done on a copy because the view refers to the record's data.
    for (wchar_t &c : blanked)
        if (c > 55000 && c < 60000)
            c = L' ';
    return SVWideText::decodeUtf32(blanked);
}

// Appends one piece for each part, then sorts the message's whole list, including pieces it held
// before the call. The pointers in parts must not be null.
int addMessagePieces(const std::vector<SMSmeg_piecesData *> &parts, SVMessageNode &message)
{
    int estimate = 0;
    for (const SMSmeg_piecesData *part : parts) {
        auto piece = std::make_shared<SVMessagePieces>();
        piece->setMpType(rowText(part->contentType));
        piece->setMpLoc(rowText(part->fileName));
        piece->setMpAttachPic(rowText(part->attachPic));
        piece->setMpPartId(part->partId);
        piece->setMpId(part->id);
        qsizetype bytes = 0;
        if (part->content) {
            bytes = qsizetype(static_cast<uint32_t>(part->content->size));
            if (!part->content->bytes)
                bytes = 0;
            // Content of zero length gives an empty but non-null array; a part without content
            // keeps the null default, so the two stay distinguishable.
            piece->setMpContent(bytes ? QByteArray(reinterpret_cast<const char *>(part->content->bytes), bytes)
                                      : QByteArray(""));
        }
        // Text lengths plus 30 plus the content bytes: a type of 10 characters, a location of 8,
        // no picture text and 500 bytes give 548.
        estimate += int(piece->mpType().size() + piece->mpLoc().size() + piece->mpAttachPic().size() + 30 + bytes);
        message.addMessagePieces(piece);
    }
    SVMessagePiecesList &pieces = message.getMessagePieces();
    // The stable sort keeps parts with equal numbers in the order they were read.
    if (pieces.size() > 1)
        std::stable_sort(pieces.begin(), pieces.end(), [](const auto &a, const auto &b) {
            return ClassSort_partId(*a, *b) < 0;
        });
    return estimate;
}

SVMessageNodePtr readMessageRecord(SVRecordReader &record, const QString &deviceVersion,
                                   int64_t &foundSize)
{
    auto message = std::make_shared<SVMessageNode>();
    message->setRowId(lowInt(record.number(kAttrRowId)));
    message->setGroupId(lowInt(record.number(kAttrChatId)));
    message->setIsGroupText(lowInt(record.number(kAttrIsGroupChat)));
    const QString lastName = record.text(kAttrLastName, 520, 2048);
    const QString firstName = record.text(kAttrFirstName, 260, 1040);
    const QString phone = record.text(kAttrPhoneNumber, 260, 1040);
    const QString type = messageDirection(record.text(kAttrDirection, 260, 1040));
    const QString date = record.text(kAttrDate, 260, 1040);
    const QString subject = record.text(kAttrSubject, 260, 1040);
    const QString content = messageBody(record.longText(kAttrBody), deviceVersion);
    const bool isImessage = record.number(kAttrIsIMessage) == 1;
    const std::vector<SMSmeg_piecesData *> parts = record.piecesList();

    // Counts characters, not encoded bytes: names of 4 and 3, a phone of 12, "Received" (8), a
    // date of 19 and a body of 40 give 186 with the flat 100.
    int64_t estimate = lastName.size() + firstName.size() + phone.size() + type.size() + date.size()
                       + content.size() + 100;
    QString name = joinNames(firstName, lastName);
    if (name.endsWith(QLatin1Char(',')))
        name.chop(1);
    message->setStrName(name);
    message->setType(type);
    message->setDate(date);
    message->setSubject(subject);
    message->setContent(content);
    message->setStrPhone(phone);
    if (isImessage) {
        const QString handle = record.text(kAttrIMessageHandle, 520, 2048);
        const QString attachment = record.text(kAttrIMessageAttachment, 520, 2080);
        const QString direction = record.text(kAttrIMessageDirection, 260, 1040);
        estimate += handle.size() + attachment.size() + direction.size();
        message->setIsImessageFlag(true);
        // A handle with an @ is stored as the email and leaves the phone alone. Any other
        // non-empty handle replaces the phone read above, and an empty one changes neither field.
        if (handle.contains(QLatin1Char('@'))) {
            message->setImessageEmail(handle);
        } else if (!handle.isEmpty()) {
            message->setImessageEmail(presentText(QString()));
            message->setStrPhone(handle);
        }
        message->setImessageAttachment(attachment);
        message->setImessageType(direction);
    }
    // The node's size covers the message's own texts only; the estimate for its parts goes into
    // foundSize below and is not stored on the node.
    message->setSize(estimate);
    foundSize += estimate;
    foundSize += addMessagePieces(parts, *message);
    return message;
}
