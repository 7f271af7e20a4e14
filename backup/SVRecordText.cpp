/*
 * Joins texts and splits paths while keeping absent (null) text apart from empty text: the path
 * helpers return null only for a null path.
 */
#include "backup/SVRecordText.h"

QString joinNames(const QString &first, const QString &last)
{
    if (!first.isEmpty() && !last.isEmpty())
        return first + QLatin1Char(' ') + last;
    return first.isEmpty() ? last : first;
}

QString joinNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept.append(part);
    // With nothing kept, the result is empty text and not null.
    return presentText(kept.join(QLatin1Char(' ')));
}

bool sameText(const QString &a, const QString &b)
{
    return !a.isNull() && !b.isNull() && a == b;
}

QString presentText(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

namespace {

QString withoutTrailingSlashes(const QString &path)
{
    QString p = path;
    // Stops at one character so that the root "/" survives; "/a/b//" becomes "/a/b".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

QString folderOfPath(const QString &path)
{
    if (path.isNull())
        return {};
    const QString p = withoutTrailingSlashes(path);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return presentText(QString());
    // For "/a" the part before the slash is empty, but its folder is the root.
    if (slash == 0)
        return QStringLiteral("/");
    return p.left(slash);
}

QString lastPathComponent(const QString &path)
{
    if (path.isNull())
        return {};
    const QString p = withoutTrailingSlashes(path);
    if (p == QLatin1String("/"))
        return p;
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole path.
    return presentText(p.mid(p.lastIndexOf(QLatin1Char('/')) + 1));
}
