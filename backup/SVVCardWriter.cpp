/*
 * Builds one contact as vCard 3.0 text and writes it to a file. cardText starts an empty card,
 * adds name, company and note, passes each info row to the add function of its kind and ends with
 * the photo in base64. The add functions pick a line by words found in the label; a label they
 * don't know is written on a second line that shares an itemN prefix with the value. The text and
 * the item counter are members that each card resets, so one object can make cards one after
 * another, but not at the same time.
 */
#include "backup/SVVCardWriter.h"

#include "backup/SVContactNode.h"
#include "backup/SVExportFile.h"

#include <QtGlobal>

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Finds word anywhere in the label, whatever its case, so a label can match several words and the
// order of the tests decides.
bool has(const QString &label, const char *word)
{
    return label.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// A value on one line: every line break (CR LF, CR or LF) becomes replacement.
QString oneLine(const QString &value, const QString &replacement)
{
    // The pair goes first so that CR LF counts as one break: "a\r\nb" becomes "a b", not "a", two
    // blanks and "b".
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), replacement);
}

// For values that must stay on one line: a break inside would end the property and make the rest
// look like a line of its own.
QString flat(const QString &value)
{
    return oneLine(value, QStringLiteral(" "));
}

} // namespace

// Writes srcLen bytes as base64 and returns the number of characters written, without a
// terminator. charset must hold 64 characters. Null or empty arguments write nothing and give 0.
int SVVcfController::baseEncode(const unsigned char *src, int srcLen, char *dest, int destLen, const char *charset,
                                bool padded)
{
    if (srcLen <= 0 || destLen <= 0 || !src || !dest)
        return 0;
    const int full = srcLen / 3;
    const int rest = srcLen % 3;
    // Four bytes make one full group and one byte over: 8 characters with padding, 6 without.
    const int needed = full * 4 + (rest == 0 ? 0 : (padded ? 4 : rest + 1));
    // qFatal ends the program, and the test comes before the first write, so dest is never
    // overrun.
    if (needed > destLen)
        qFatal("our calc for encoded length was wrong");
    int out = 0;
    for (int i = 0; i < full; ++i) {
        // Three bytes are cut into four 6-bit indexes: 0x4D 0x61 0x6E gives 19, 22, 5 and 46,
        // which is "TWFu" in the alphabet above.
        const unsigned char *b = src + i * 3;
        dest[out++] = charset[b[0] >> 2];
        dest[out++] = charset[((b[0] & 0x03) << 4) | (b[1] >> 4)];
        dest[out++] = charset[((b[1] & 0x0F) << 2) | (b[2] >> 6)];
        dest[out++] = charset[b[2] & 0x3F];
    }
    const unsigned char *b = src + full * 3;
    // One byte left fills two characters, its last two bits moved up and followed by zeros: 0x4D
    // gives "TQ", then "==".
    if (rest == 1) {
        dest[out++] = charset[b[0] >> 2];
        dest[out++] = charset[(b[0] & 0x03) << 4];
        if (padded) {
            dest[out++] = '=';
            dest[out++] = '=';
        }
    } else if (rest == 2) {
        // Two bytes left fill three characters: 0x4D 0x61 gives "TWE", then "=".
        dest[out++] = charset[b[0] >> 2];
        dest[out++] = charset[((b[0] & 0x03) << 4) | (b[1] >> 4)];
        dest[out++] = charset[(b[1] & 0x0F) << 2];
        if (padded)
            dest[out++] = '=';
    }
    return out;
}

void SVVcfController::addEmail(const QString &label, const QString &value)
{
    if (has(label, "home")) {
        addLine(QStringLiteral("EMAIL;type=INTERNET;type=HOME;type=pref:") + value);
    } else if (has(label, "work")) {
        addLine(QStringLiteral("EMAIL;type=INTERNET;type=WORK:") + value);
    } else {
        // One number for both lines: the shared prefix is what ties the label to its value.
        const int n = newItem();
        addLine(QStringLiteral("item%1.EMAIL;type=INTERNET:").arg(n) + value);
        addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + (has(label, "other") ? QStringLiteral("_$!<Other>!$_") : label));
    }
}

void SVVcfController::addAddress(const QString &label, const QString &value)
{
    // Line breaks become the field separators of ADR, and the ";;" in the lines below leaves its
    // first two fields empty, so the first line of the value lands in the street field. "10 Elm
    // St\nSpringfield" ends up as ";;10 Elm St;Springfield".
    const QString address = oneLine(value, QStringLiteral(";"));
    // Taken for every label, because the X-ABADR line at the end needs the same prefix as the
    // address.
    const int n = newItem();
    if (has(label, "home")) {
        addLine(QStringLiteral("item%1.ADR;type=HOME;type=pref:;;").arg(n) + address);
    } else if (has(label, "work")) {
        addLine(QStringLiteral("item%1.ADR;type=WORK;type=pref:;;").arg(n) + address);
    } else if (has(label, "other")) {
        addLine(QStringLiteral("item%1.ADR;type=OTHER;type=pref:;;").arg(n) + address);
    } else {
        addLine(QStringLiteral("item%1.ADR;type=pref:;;").arg(n) + address);
        addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + label);
    }
    addLine(QStringLiteral("item%1.X-ABADR:us").arg(n));
}

void SVVcfController::addWebAddress(const QString &label, const QString &value)
{
    // Has to be tested before "home", which is also found in "HomePage".
    if (has(label, "HomePage")) {
        const int n = newItem();
        addLine(QStringLiteral("item%1.URL;type=pref:").arg(n) + value);
        addLine(QStringLiteral("item%1.X-ABLabel:_$!<HomePage>!$_").arg(n));
    } else if (has(label, "home")) {
        addLine(QStringLiteral("URL;type=HOME:") + value);
    } else if (has(label, "work")) {
        addLine(QStringLiteral("URL;type=WORK:") + value);
    } else if (has(label, "other")) {
        const int n = newItem();
        addLine(QStringLiteral("item%1.URL:").arg(n) + value);
        addLine(QStringLiteral("item%1.X-ABLabel:_$!<Other>!$_").arg(n));
    } else {
        const int n = newItem();
        addLine(QStringLiteral("item%1.URL;type=pref:").arg(n) + value);
        addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + label);
    }
}

void SVVcfController::addPhone(const QString &label, const QString &value)
{
    // The first match wins, so the fax entries stand before the plain words they contain: "home
    // fax" would otherwise be written as a voice number by "Home".
    static const struct {
        const char *word;
        const char *line;
    } kPhones[] = {
        {"mobile", "TEL;type=CELL;type=VOICE;type=pref:"}, {"iPhone", "TEL;type=IPHONE;type=CELL;type=VOICE:"},
        {"home fax", "TEL;type=HOME;type=FAX:"},           {"work fax", "TEL;type=WORK;type=FAX:"},
        {"Home", "TEL;type=HOME;type=VOICE:"},             {"work", "TEL;type=WORK;type=VOICE:"},
        {"main", "TEL;type=MAIN:"},                        {"other fax", "TEL;type=OTHER;type=FAX:"},
        {"pager", "TEL;type=PAGER:"},                      {"other", "TEL;type=OTHER;type=VOICE:"},
    };
    for (const auto &phone : kPhones) {
        if (has(label, phone.word)) {
            addLine(QLatin1String(phone.line) + value);
            return;
        }
    }
    const int n = newItem();
    addLine(QStringLiteral("item%1.TEL:").arg(n) + value);
    addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + label);
}

void SVVcfController::addInstantMessage(const QString &label, const QString &value)
{
    // "account (Service)": the account before the blank that precedes the last "(", the
    // service part from that "(" up to the last character.
    const qsizetype open = value.lastIndexOf(QLatin1Char('('));
    QString account;
    QString service;
    if (open >= 0) {
        // With "(" as the first character the length would be -1, for which left returns the whole
        // text; qMax makes it 0 and the account empty.
        account = value.left(qMax<qsizetype>(0, open - 1));
        service = value.mid(open, qMax<qsizetype>(0, value.size() - 1 - open));
    } else {
        service = value.left(qMax<qsizetype>(0, value.size() - 1));
    }
    if (has(label, "home")) {
        addLine(QStringLiteral("X-AIM;type=HOME;type=pref:") + account);
        addLine(QStringLiteral("IMPP;X-SERVICE-TYPE=AIM;type=HOME;type=pref:") + account + QLatin1Char(':') + service);
    } else if (has(label, "work")) {
        addLine(QStringLiteral("X-AIM;type=WORK:") + account);
        addLine(QStringLiteral("IMPP;X-SERVICE-TYPE=AIM;type=WORK:") + account + QLatin1Char(':') + service);
    } else if (has(label, "other")) {
        // The two properties take separate numbers, so each gets a label line of its own.
        int n = newItem();
        addLine(QStringLiteral("item%1.X-AIM:").arg(n) + account);
        addLine(QStringLiteral("item%1.X-ABLabel:_$!<Other>!$_").arg(n));
        n = newItem();
        addLine(QStringLiteral("item%1.IMPP;X-SERVICE-TYPE=AIM:").arg(n) + account + QLatin1Char(':') + service);
        addLine(QStringLiteral("item%1.X-ABLabel:_$!<Other>!$_").arg(n));
    } else {
        const int n = newItem();
        addLine(QStringLiteral("item%1.IMPP;X-SERVICE-TYPE=").arg(n) + service + QStringLiteral(":xmpp:") + account);
        addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + label);
    }
}

QString SVVcfController::cardText(const SVContactNode &contact)
{
    // Item numbers start over with each card, as they only have to be unique within it.
    itemCount = 0;
    strContent = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    addLine(QStringLiteral("N:") + flat(contact.strName()));
    addLine(QStringLiteral("FN:") + flat(contact.strName()));
    addLine(QStringLiteral("ORG:") + flat(contact.strCompany()));
    addLine(QStringLiteral("NOTE:") + flat(contact.note()));
    for (const SVContactNodeInfoPtr &row : contact.fileInfoChildren()) {
        const QString label = flat(row->strNodeName());
        const int kind = row->nNodeFlag();
        // Addresses go on with their line breaks, which addAddress still needs to tell the fields
        // apart; the other values are flattened first.
        if (kind == kContactInfoAddress) {
            addAddress(label, row->strNodeValue());
            continue;
        }
        const QString value = flat(row->strNodeValue());
        switch (kind) {
        // A separator row adds nothing to the card.
        case kContactInfoSeparator: break;
        case kContactInfoEmail: addEmail(label, value); break;
        case kContactInfoWebPage: addWebAddress(label, value); break;
        case kContactInfoPhone: addPhone(label, value); break;
        case kContactInfoInstantMessage: addInstantMessage(label, value); break;
        // A row of another kind is kept as a phone line with its own label.
        default: {
            const int n = newItem();
            addLine(QStringLiteral("item%1.TEL:").arg(n) + value);
            addLine(QStringLiteral("item%1.X-ABLabel:").arg(n) + label);
        }
        }
    }
    const QByteArray photo = contact.imageData();
    if (!photo.isEmpty()) {
        // Exactly the padded length that baseEncode works out: 10 bytes give 4 * (12 / 3) = 16
        // characters, so its size check passes.
        QByteArray encoded(4 * ((photo.size() + 2) / 3), '\0');
        const int length = baseEncode(reinterpret_cast<const unsigned char *>(photo.constData()), int(photo.size()),
                                      encoded.data(), int(encoded.size()), kBase64Alphabet, true);
        addLine(QStringLiteral("PHOTO;ENCODING=b;TYPE=PNG:") + QString::fromLatin1(encoded.constData(), length));
    }
    strContent += QStringLiteral("END:VCARD\r\n");
    return strContent;
}

bool SVVcfController::creatFile(const SVContactNode &contact, const QString &path)
{
    // The card is complete in memory before writeNewFile is called, and the result is that call's.
    return writeNewFile(path, cardText(contact).toUtf8());
}
