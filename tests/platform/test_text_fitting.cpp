/*
 * Tests how text is made to fit a width: a font that fits is kept, then a condensed face is tried,
 * then smaller sizes down to 7 pixels. TextFittingStyle applies the same choice when it draws,
 * which is checked by comparing its images with those of its base style. Widths come from the
 * installed fonts, so the tests first assert that a text really is too wide.
 */
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

int widthOf(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

TEST(TextFitting, FontIsKeptWhenTheTextFitsAndNarrowedUntilItDoes)
{
    const QFont base = uiFont(11);
    const struct
    {
        const char *text;
        int width;
    } cases[] = {
        {"Pause", 30}, {"Continue", 40}, {"Stop", 18}, {"Remaining Time: Calculating...", 110},
        {"Reading Sectors 16777216 of 41943040", 180}, {"Filter Options", 60},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        ASSERT_GT(widthOf(base, text), c.width) << c.text << ": the case must not fit as it is";
        const QFont fitted = fittedFont(base, text, c.width);
        EXPECT_LE(widthOf(fitted, text), c.width) << c.text;
        EXPECT_GE(fitted.pixelSize(), 7) << c.text;
        EXPECT_LE(fitted.pixelSize(), base.pixelSize()) << c.text;
        EXPECT_EQ(fitted.family(), base.family()) << c.text;
        EXPECT_EQ(fitted.bold(), base.bold()) << c.text;
    }
    EXPECT_EQ(fittedFont(base, QStringLiteral("Stop"), 200), base);
    // An empty text has an advance of 0, which fits even a width of 0.
    EXPECT_EQ(fittedFont(base, QString(), 0), base);
}

TEST(TextFitting, CondensedFaceComesBeforeASmallerSize)
{
    const QFont base = uiFont(11);
    const QString text = QStringLiteral("Remaining Time: Calculating...");
    QFont condensed = base;
    condensed.setStretch(QFont::Condensed);
    const int condensedWidth = widthOf(condensed, text);
    ASSERT_LT(condensedWidth, widthOf(base, text)) << "a condensed face is installed";
    // The width given is exactly that of the condensed text, so an exact fit must count as
    // fitting; shrinking the font here would be one step too many.
    const QFont fitted = fittedFont(base, text, condensedWidth);
    EXPECT_EQ(fitted.pixelSize(), base.pixelSize());
    EXPECT_EQ(fitted.stretch(), int(QFont::Condensed));
}

TEST(TextFitting, TooNarrowStopsAtALegibleSize)
{
    // No size fits 5 pixels, so the search ends at its lower limit and the text stays too wide.
    const QFont fitted = fittedFont(uiFont(11), QStringLiteral("Remaining Time: Calculating..."), 5);
    EXPECT_EQ(fitted.pixelSize(), 7);
}

QImage drawn(const QStyle &style, const QFont &font, const QRect &rect, const QString &text)
{
    // The image is 40 pixels wider than the rectangle, so text that runs past the right edge shows
    // up in the comparison.
    QImage image(rect.width() + 40, rect.height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    style.drawItemText(&painter, rect, Qt::AlignLeft | Qt::AlignVCenter, QPalette(), true, text, QPalette::WindowText);
    return image;
}

TEST(TextFitting, StyleDrawsAClippedTextWithTheFittedFont)
{
    TextFittingStyle style;
    const QFont base = uiFont(11);
    const QString text = QStringLiteral("Continue");
    const QRect rect(0, 0, 36, 20);
    const QImage fitted = drawn(style, base, rect, text);
    // The expected image uses the plain style with the font already fitted, so style and
    // fittedFont() must agree pixel for pixel.
    EXPECT_EQ(fitted, drawn(*style.baseStyle(), fittedFont(base, text, rect.width()), rect, text));
    // Without this difference the comparison above would also pass for a style that fitted
    // nothing.
    EXPECT_NE(fitted, drawn(*style.baseStyle(), base, rect, text)) << "the plain style clips it";
    // What fits is drawn as the base style draws it.
    const QRect wide(0, 0, 200, 20);
    EXPECT_EQ(drawn(style, base, wide, text), drawn(*style.baseStyle(), base, wide, text));
}

} // namespace
