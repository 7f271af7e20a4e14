#pragma once

#include <QFont>
#include <QProxyStyle>
#include <QString>

// One point is one logical pixel: fonts are set by pixel size. Families the machine lacks
// ("Lucida Grande", "Tahoma") fall back to DejaVu Sans.
QFont uiFont(const QString &family, int points, bool bold = false);
QFont uiFont(int points = 11);                   // "Lucida Grande"

// The font that shows text whole in width pixels: font itself when the text fits, else its
// condensed face, made smaller pixel by pixel until it fits. flags are those of drawText
// (mnemonics, tabs).
QFont fittedFont(const QFont &font, const QString &text, int width, int flags = 0);

// The program's style: every control's text that would be clipped is drawn with fittedFont
// instead. The installed fonts (DejaVu in place of the narrower faces the layouts were made
// for) are wider than those layouts allow in places.
class TextFittingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
