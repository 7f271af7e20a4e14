/*
 * Chooses fonts that the machine has and narrows them until a text fits its space. uiFont resolves
 * the family through installedFamily, which remembers its answers, and TextFittingStyle passes
 * item text through fittedFont before the base style draws it.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include <QPainter>

#include <mutex>

namespace {

// Below this a text is no longer read; it is clipped rather than made smaller.
constexpr int kSmallestPixelSize = 7;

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
    // An answer given before the application exists is returned but not kept, or the fallback
    // could stick for a family that is installed.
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

QFont fittedFont(const QFont &font, const QString &text, int width, int flags)
{
    // Keeps the flags that change the width, so that the & of a mnemonic is not measured as a
    // drawn character.
    const int measured = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs);
    const auto fits = [&](const QFont &candidate) {
        return QFontMetrics(candidate).size(measured, text).width() <= width;
    };
    if (text.isEmpty() || width <= 0 || fits(font))
        return font;
    QFont fitted = font;
    fitted.setStretch(QFont::Condensed);
    // QFont::pixelSize is -1 for a font set by point size, so the size to start from comes from
    // QFontInfo.
    int pixels = QFontInfo(font).pixelSize();
    fitted.setPixelSize(pixels);
    // Ends at the smallest size even if the text is still too wide; a font already that small is
    // only condensed.
    while (!fits(fitted) && pixels > kSmallestPixelSize)
        fitted.setPixelSize(--pixels);
    return fitted;
}

void TextFittingStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                    bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // Word-wrapped text can continue on another line, so its font is left alone.
    const QFont fitted = (flags & Qt::TextWordWrap) ? painter->font() : fittedFont(painter->font(), text, rect.width(), flags);
    if (fitted == painter->font()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Restoring afterwards keeps the fitted font from carrying over into what the caller draws
    // next.
    painter->save();
    painter->setFont(fitted);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}
