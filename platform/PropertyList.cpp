/*
 * Converts between QVariant trees and XML property lists. Reading is recursive: readValue picks a
 * conversion by element name, and readDict and readArray call it for their members. Errors are
 * raised on the shared reader, the levels above stop when they see one, and fromXml reports it
 * with its line. writeValue mirrors this recursion and returns false for a type it cannot store;
 * toXml then returns an empty array, and write() gives up before opening the file.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The quoted T and Z are literal text, so a value must be converted to UTC before formatting.
// Fractions of a second are dropped.
const QString dateFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");

QVariant readValue(QXmlStreamReader &xml);

// Reads key and value pairs up to the dict's end tag. A repeated key keeps its last value: a = 1
// followed by a = 2 gives a = 2.
QVariant readDict(QXmlStreamReader &xml)
{
    QVariantMap map;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"key") {
            xml.raiseError(QStringLiteral("expected <key> in <dict>"));
            return {};
        }
        const QString key = xml.readElementText();
        // False at the dict's end tag, which means the last key has no value.
        if (!xml.readNextStartElement()) {
            xml.raiseError(QStringLiteral("missing value for key \"%1\"").arg(key));
            return {};
        }
        map.insert(key, readValue(xml));
        if (xml.hasError())
            return {};
    }
    // Malformed XML also ends the loop and leads here; fromXml then checks hasError() and drops
    // the partial map.
    return map;
}

QVariant readArray(QXmlStreamReader &xml)
{
    QVariantList list;
    while (xml.readNextStartElement()) {
        list.append(readValue(xml));
        if (xml.hasError())
            return {};
    }
    return list;
}

// Reads the element the reader stands on, leaving it on that element's end.
QVariant readValue(QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (name == u"dict")
        return readDict(xml);
    if (name == u"array")
        return readArray(xml);
    if (name == u"string")
        return xml.readElementText();
    if (name == u"true" || name == u"false") {
        // Taken before the reader moves on, because name is a view into the reader's data.
        const bool value = name == u"true";
        // Moves to the end tag, where the caller's loop expects the reader to stand.
        xml.skipCurrentElement();
        return value;
    }
    if (name == u"integer") {
        const QString text = xml.readElementText().trimmed();
        bool ok = false;
        // Signed is tried first, so ordinary numbers come back as qint64. 18446744073709551615
        // overflows that and is returned as quint64, while 12x fails both and raises the error.
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
        const quint64 large = text.toULongLong(&ok);
        if (ok)
            return large;
        xml.raiseError(QStringLiteral("bad integer \"%1\"").arg(text));
        return {};
    }
    if (name == u"real") {
        const QString text = xml.readElementText().trimmed();
        bool ok = false;
        // The C locale keeps the point as decimal separator whatever the user's settings.
        const double value = QLocale::c().toDouble(text, &ok);
        if (ok)
            return value;
        xml.raiseError(QStringLiteral("bad real \"%1\"").arg(text));
        return {};
    }
    if (name == u"date") {
        const QString text = xml.readElementText().trimmed();
        // A text ending in Z is read as UTC, one without a zone as local time; both are returned
        // in UTC.
        QDateTime value = QDateTime::fromString(text, Qt::ISODate);
        if (value.isValid())
            return value.toUTC();
        xml.raiseError(QStringLiteral("bad date \"%1\"").arg(text));
        return {};
    }
    // fromBase64 skips characters outside its alphabet by default, so line breaks and indentation
    // in the element do no harm.
    if (name == u"data")
        return QByteArray::fromBase64(xml.readElementText().toLatin1());
    xml.raiseError(QStringLiteral("unknown element <%1>").arg(name.toString()));
    return {};
}

// On false the output is left half-written and must be discarded, as toXml does. One unsupported
// value anywhere in the tree fails the whole list.
bool writeValue(QXmlStreamWriter &xml, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        xml.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            xml.writeTextElement(QStringLiteral("key"), it.key());
            if (!writeValue(xml, it.value()))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    // Copied into a map to get sorted keys, so equal contents give the same output despite the
    // hash's arbitrary order.
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return writeValue(xml, map);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant &item : value.toList()) {
            if (!writeValue(xml, item))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QString:
        xml.writeTextElement(QStringLiteral("string"), value.toString());
        return true;
    case QMetaType::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return true;
    // Kept apart from the signed types because toLongLong() would turn values above
    // 9223372036854775807 negative.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toULongLong()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the fewest digits that read back to the same double: 0.1 stays 0.1.
        xml.writeTextElement(QStringLiteral("real"),
                             QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        return true;
    case QMetaType::QDateTime:
        xml.writeTextElement(QStringLiteral("date"), value.toDateTime().toUTC().toString(dateFormat));
        return true;
    case QMetaType::QByteArray:
        xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        return true;
    // An invalid QVariant also ends here, so a null inside a map or list cannot be written.
    default:
        return false;
    }
}

} // namespace

namespace PropertyList {

// An invalid QVariant means failure, since each element that is read successfully gives a valid
// one. On success error is cleared.
QVariant fromXml(const QByteArray &data, QString *error)
{
    QXmlStreamReader xml(data);
    QVariant value;
    if (xml.readNextStartElement()) {
        // The <plist> wrapper is optional; a bare value is accepted as well.
        if (xml.name() != u"plist" || xml.readNextStartElement())
            value = readValue(xml);
        else if (!xml.hasError())
            xml.raiseError(QStringLiteral("empty property list"));
    } else if (!xml.hasError()) {
        // Raised only when the reader has no error of its own, which would be replaced by this
        // vaguer one.
        xml.raiseError(QStringLiteral("no property list"));
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    if (error)
        error->clear();
    return value;
}

QVariant read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return fromXml(file.readAll(), error);
}

QByteArray toXml(const QVariant &value)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    // A negative indent means tabs, here one per level.
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Empty output marks the failure; a successful result holds at least the document header.
    if (!writeValue(xml, value))
        return {};
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool write(const QString &path, const QVariant &value, QString *error)
{
    const QByteArray xml = toXml(value);
    if (xml.isEmpty()) {
        if (error)
            *error = QStringLiteral("value holds a type a property list cannot store");
        return false;
    }
    // QSaveFile writes beside the target and renames on commit: the old file stays whole
    // unless the new one is complete.
    QSaveFile file(path);
    // The order matters: commit() runs only after every byte was accepted. If an earlier step
    // fails, the QSaveFile is destroyed uncommitted and its temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace PropertyList
