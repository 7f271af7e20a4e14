#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace FileNames {

QByteArray cutUtf8(const QByteArray &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype end = limit < 0 ? 0 : limit;
    // text[end] is the first byte dropped; while it is a continuation byte, the cut lies inside a
    // character. Bytes 61 C3 A9 with limit 2 step back to 1 and leave 61.
    while (end > 0 && (uchar(text[end]) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

QByteArray safeComponent(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name)
        clean.append(c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u'_') : c);
    if (clean.isEmpty() || clean == u"." || clean == u"..")
        clean = QString(std::max<qsizetype>(clean.size(), 1), u'_');
    const QByteArray bytes = clean.toUtf8();
    if (bytes.size() <= kMaxNameBytes)
        return bytes;
    const qsizetype dot = bytes.lastIndexOf('.');
    const qsizetype suffixBytes = dot > 0 ? bytes.size() - dot : 0;
    // 300 ASCII letters plus ".jpg" are 304 bytes: the stem is cut to 251, which gives 255 with
    // the suffix.
    if (suffixBytes > 0 && suffixBytes <= kMaxSuffixBytes)
        return cutUtf8(bytes.left(dot), kMaxNameBytes - suffixBytes) + bytes.mid(dot);
    return cutUtf8(bytes, kMaxNameBytes);
}

QString existingParent(const QString &path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return {};
        existing = parent;
    }
    return existing;
}

} // namespace FileNames
