#include "Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <mutex>

namespace {

// The font database answers only once the GUI application exists; remember answers from then on.
QString installedFamily(const QString &family)
{
    static std::mutex mutex;
    static QHash<QString, QString> resolved;
    std::lock_guard lock(mutex);
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return it.value();
    const QString chosen = QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                               ? family
                               : QStringLiteral("DejaVu Sans");
    if (QGuiApplication::instance())
        resolved.insert(family, chosen);
    return chosen;
}

} // namespace

QFont uiFont(const QString &family, int points, bool bold)
{
    QFont font(installedFamily(family));
    font.setPixelSize(points);
    font.setBold(bold);
    return font;
}

QFont uiFont(int points)
{
    return uiFont(QStringLiteral("Lucida Grande"), points);
}
