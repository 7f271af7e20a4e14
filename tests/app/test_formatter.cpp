/*
 * Checks that only digits can be inserted, first through the bare rule and then through a line
 * edit with the formatter attached.
 */
#include "app/MyFormatter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

TEST(MyFormatter, InsertedTextMustBeDigits)
{
    EXPECT_TRUE(MyFormatter::isPartialStringValid(QStringLiteral("125"), 3, 2));
    EXPECT_FALSE(MyFormatter::isPartialStringValid(QStringLiteral("12a"), 3, 2));
    EXPECT_FALSE(MyFormatter::isPartialStringValid(QStringLiteral("15x"), 3, 1));
    EXPECT_TRUE(MyFormatter::isPartialStringValid(QStringLiteral("1"), 1, 1));
    EXPECT_TRUE(MyFormatter::isPartialStringValid(QStringLiteral("1"), 0, 1));
}

TEST(MyFormatter, AttachedToAField)
{
    QLineEdit field;
    new MyFormatter(&field);
    field.insert(QStringLiteral("12"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    field.insert(QStringLiteral("5"));
    EXPECT_EQ(field.text(), QStringLiteral("125"));
    field.insert(QStringLiteral("a"));
    EXPECT_EQ(field.text(), QStringLiteral("125"));

    field.setSelection(1, 2);
    // A mixed insert is refused whole: the 7 isn't kept, and the selected 25 stays in place.
    field.insert(QStringLiteral("7b"));
    EXPECT_EQ(field.text(), QStringLiteral("125"));
    field.setSelection(1, 2);
    // An insert of digits alone replaces the selection, turning 125 into 170.
    field.insert(QStringLiteral("70"));
    EXPECT_EQ(field.text(), QStringLiteral("170"));

    field.end(false);
    // Deleting must pass as well, since it inserts nothing.
    field.backspace();
    EXPECT_EQ(field.text(), QStringLiteral("17"));
}
