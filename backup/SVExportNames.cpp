#include "backup/SVExportNames.h"

#include <QFileInfo>

namespace {

// Cuts text to at most maxBytes UTF-8 bytes without splitting a character.
QString cutToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, step);
        const int pieceBytes = int(piece.toUtf8().size());
        if (bytes + pieceBytes > maxBytes)
            break;
        out += piece;
        bytes += pieceBytes;
        i += step;
    }
    return out;
}

} // namespace

QString safeFileComponent(const QString &text)
{
    QString name = text;
    name.remove(QChar(0));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    name = cutToBytes(name, kMaxFileNameBytes);
    return name.isEmpty() ? QStringLiteral("unnamed") : name;
}

QString fitFileName(const QString &stem, const QString &tail)
{
    return cutToBytes(stem, kMaxFileNameBytes - int(tail.toUtf8().size())) + tail;
}

bool SVFolderNames::isFree(const QString &name) const
{
    return !m_taken.contains(name.toCaseFolded()) && !QFileInfo::exists(m_folder + QLatin1Char('/') + name);
}

bool SVFolderNames::take(const QString &name)
{
    if (!isFree(name))
        return false;
    m_taken.insert(name.toCaseFolded());
    return true;
}
