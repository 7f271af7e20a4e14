/*
 * Checks how text in the .strings format becomes a table of keys and values, and how L() looks
 * keys up. Parsing returns the table and reports trouble through an optional error string, whereas
 * L() reads a table set for the whole process.
 */
#include "platform/Localization.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(Localization, ParsesEscapesAndComments)
{
    // A raw literal, so the backslash sequences reach the parser undecoded.
    const QByteArray text = R"(/* Start page
   "Commented" = "out"; */
"WizardTop" = "Choose a mode";
// "Line" = "comment";
"Two\nLines" = "first\nsecond\ttabbed";
  "Quote"="say \"hi\" \\ back";   /* trailing */
"Unicode" = "caf\U00e9 \u2014";
"Empty" = "";
"Facebook Link" = "Facebook link";
)";
    // Starts out non-empty, so the check below proves that a successful parse clears it.
    QString error = QStringLiteral("unset");
    const auto table = Localization::parseStrings(text, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    const QHash<QString, QString> expected = {
        {QStringLiteral("WizardTop"), QStringLiteral("Choose a mode")},
        {QStringLiteral("Two\nLines"), QStringLiteral("first\nsecond\ttabbed")},
        {QStringLiteral("Quote"), QStringLiteral("say \"hi\" \\ back")},
        {QStringLiteral("Unicode"), QStringLiteral("caf\u00e9 \u2014")},
        {QStringLiteral("Empty"), QString()},
        {QStringLiteral("Facebook Link"), QStringLiteral("Facebook link")},
    };
    // Comparing whole tables also rules out extra entries, such as the two keys inside comments.
    EXPECT_EQ(table, expected);
}

TEST(Localization, ReadsUtf16WithByteOrderMark)
{
    QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray text = encode(QStringLiteral("\"MainCameraRoll\" = \"Camera Roll\";\n"));
    const auto table = Localization::parseStrings(text);
    EXPECT_EQ(table.value(QStringLiteral("MainCameraRoll")), QStringLiteral("Camera Roll"));
}

TEST(Localization, ReportsSyntaxErrors)
{
    // In turn: no semicolon after the first pair, a string that never closes, no equals sign, and
    // a \U escape with two hex digits where the valid ones above have four.
    for (const QByteArray &text : {QByteArray("\"a\" = \"b\"\n\"c\" = \"d\";"), QByteArray("\"a\" = \"unterminated;"),
                                  QByteArray("\"a\" \"b\";"), QByteArray("\"a\" = \"\\U12\";")}) {
        QString error;
        Localization::parseStrings(text, &error);
        EXPECT_FALSE(error.isEmpty()) << text.constData();
    }
}

TEST(Localization, MissingKeyReturnsTheKey)
{
    Localization::setTable({{QStringLiteral("NOSupportEncrypte"), QStringLiteral("Encrypted backups are not supported.")}});
    EXPECT_EQ(L("NOSupportEncrypte"), QStringLiteral("Encrypted backups are not supported."));
    EXPECT_EQ(L(QStringLiteral("No drive")), QStringLiteral("No drive"));
    // The bytes c3 a9 are é in UTF-8. The key is not in the table, so what comes back shows how
    // the narrow string was decoded.
    EXPECT_EQ(L("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    // Empties the shared table so this entry does not reach later tests.
    Localization::setTable({});
}
