/*
 * Makes record texts usable as file names and remembers which names an export has taken in a
 * folder.
 */
#include "backup/SVExportNames.h"

#include <QFileInfo>

QString safeFileComponent(const QString &text)
{
    QString name = text;
    name.remove(QChar(0));
    // The loop stops at the first other character: "..a.b" becomes "__a.b".
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("unnamed") : QString::fromUtf8(FileNames::safeComponent(name));
}

QString fitFileName(const QString &stem, const QString &tail)
{
    const QByteArray tailBytes = tail.toUtf8();
    // The tail is reserved first: " 2.jpg" takes 6 bytes, and the stem gets the rest, so number
    // and extension survive the cut.
    return QString::fromUtf8(FileNames::cutUtf8(stem.toUtf8(), kMaxFileNameBytes - tailBytes.size())) + tail;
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
