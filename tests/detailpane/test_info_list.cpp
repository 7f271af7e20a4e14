// The label/value lists of the detail pane and the contact card's header.
#include "backup/SVContactNode.h"
#include "backup/SVRecordDetailPane.h"
#include "platform/Fonts.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVInfoPanel.h"
#include "ui/SVPlainTextField.h"

#include <gtest/gtest.h>

namespace {

QRect frameOf(const SVPlainTextField *field)
{
    return field->geometry();
}

// Follows nIndex, the y at which the next row will go, through every kind of row. It starts at 5,
// and AddItem moves it by the height of the value plus 5.
TEST(InfoList, RowsStackFromTheTopWithMeasuredValueHeights)
{
    InfoListScrollView list;
    list.resize(262, 300);
    // The argument is the width of the label column. Values start 5 to the right of it and get
    // what is left of 236: 166 wide for 70, and 146 for 90 further down.
    list.InitData(70);
    EXPECT_EQ(list.nIndex, 5);
    EXPECT_EQ(list.bgView->geometry(), QRect(0, 0, 260, 300));

    const QString value = QStringLiteral("Bring the notes and the brass gears for the engine review");
    const int h = int(InfoListScrollView::initMessageRect(value, 166).height());
    // The value has to be taller than the 14 of its label, or the steps below could not show that
    // the value's height moves the next row.
    ASSERT_GT(h, 14) << "the value wraps at 166 points";
    list.AddItem(QStringLiteral("Title: "), value);
    const QList<SVPlainTextField *> rows = list.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(frameOf(rows[0]), QRect(0, 5, 70, 14));
    EXPECT_EQ(rows[0]->alignment(), Qt::AlignRight);
    EXPECT_EQ(rows[0]->textColor(), QColor(100, 112, 128));
    EXPECT_EQ(frameOf(rows[1]), QRect(75, 5, 166, h));
    EXPECT_EQ(rows[1]->font().pixelSize(), 11) << "drawn at 11, measured at 12";
    EXPECT_EQ(list.nIndex, 5 + h + 5);
    EXPECT_EQ(list.bgView->geometry(), QRect(0, 0, 240, 300)) << "never below the list's height";

    // A value of exactly one line feed takes no height: the next row starts 5 points lower.
    list.AddItem(QStringLiteral("Note: "), QStringLiteral("\n"));
    EXPECT_EQ(frameOf(list.rows().last()).height(), 0);
    EXPECT_EQ(list.nIndex, 5 + h + 5 + 5);
    list.AddItem(QStringLiteral("Note: "), QStringLiteral(""));
    EXPECT_EQ(frameOf(list.rows().last()).height(), 0) << "an empty value takes no height either";
    EXPECT_EQ(list.nIndex, 5 + h + 5 + 5 + 5);
    // True leaves a gap of 10 without a row. False adds a row of 60 dots at the cursor and moves
    // the cursor by 20, from 5 + h + 25 to 5 + h + 45.
    list.addLineSpace(true);
    EXPECT_EQ(list.nIndex, 5 + h + 5 + 5 + 5 + 10);
    list.addLineSpace(false);
    const SVPlainTextField *rule = list.rows().last();
    EXPECT_EQ(frameOf(rule), QRect(5, 5 + h + 25, 260, 14));
    EXPECT_EQ(rule->text(), QString(60, QLatin1Char('.')));
    EXPECT_EQ(list.nIndex, 5 + h + 45);
    EXPECT_EQ(list.bgView->width(), 260);

    // A long list grows its panel to 30 points below the last row.
    for (int i = 0; i < 30; ++i)
        list.AddItem(QStringLiteral("Row"), QStringLiteral("value"));
    // nIndex already includes the gap of 5 after the last row, so that is taken off before the 30
    // is added. Thirty rows of at least 16 each come to 480, well past the list's own height of
    // 300.
    EXPECT_EQ(list.bgView->height(), list.nIndex - 5 + 30);

    // InitData can be called again on a filled list: it drops the old rows and puts the cursor
    // back to 5.
    list.InitData(90);
    EXPECT_TRUE(list.rows().isEmpty());
    EXPECT_EQ(list.nIndex, 5);
    list.AddItem(QString(), QString());
    EXPECT_EQ(list.rows()[0]->text(), QString());
    EXPECT_EQ(frameOf(list.rows()[1]), QRect(95, 5, 146, 0)) << "a missing value takes no height";
}

TEST(InfoList, MeasuresZeroForTheEmptyCases)
{
    EXPECT_EQ(InfoListScrollView::initMessageRect(QString(), 146), QRectF());
    EXPECT_EQ(InfoListScrollView::initMessageRect(QStringLiteral("\n"), 146), QRectF());
    // A value of one space is treated like an empty one, so it takes no height either.
    EXPECT_EQ(InfoListScrollView::initMessageRect(QStringLiteral(" "), 146), QRectF());
    const QRectF one = InfoListScrollView::initMessageRect(QStringLiteral("x"), 146);
    EXPECT_GT(one.height(), 11);
    // A word longer than the row breaks anywhere rather than widening the row.
    const QRectF word = InfoListScrollView::initMessageRect(QString(300, QLatin1Char('w')), 146);
    EXPECT_EQ(word.width(), 146);
    // Fitting 300 letters into five lines would need 60 of them across 146, under 2.5 points each,
    // so the check holds without knowing the exact font.
    EXPECT_GT(word.height(), 5 * one.height());
}

// One contact and the header expected for it. A null pointer stands for a field never filled in,
// as opposed to an empty one. nameLength counts the characters of the name line without its line
// feed; the pane draws the text after it smaller.
struct HeaderCase {
    const char *prefix, *name, *suffix, *job, *department, *company;
    const char *text;
    int nameLength;
};

TEST(ContactHeader, NameJobDepartmentAndCompany)
{
    // The line feed after a name is there even when nothing follows, and a company brings its own
    // in front, so a company alone starts with one. The dash appears when both job and department
    // are given. In the longest case 12 + 1 + 3 gives the name length of 16.
    const HeaderCase cases[] = {
        {"Dr", "Ann Lee", "", "", "", "", "Dr Ann Lee\n", 10},
        {"", "", "", "", "", "Analytical Engines", "\nAnalytical Engines", 0},
        {"", "Ann", "", "Engineer", "Sales", "", "Ann\nEngineer - Sales", 3},
        {"", "Ann", "", "", "Sales", "", "Ann\nSales", 3},
        {"", "Ann", "", "Engineer", "", "", "Ann\nEngineer", 3},
        {"", "Ada Lovelace", "PhD", "Engineer", "Research", "Engines", "Ada Lovelace PhD\nEngineer - Research\nEngines", 16},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", 0},
    };
    for (const HeaderCase &c : cases) {
        SVContactNode contact;
        const auto text = [](const char *s) { return s ? QString::fromUtf8(s) : QString(); };
        contact.setStrPreName(text(c.prefix));
        contact.setStrName(text(c.name));
        contact.setStrSuffixName(text(c.suffix));
        contact.setJobTitle(text(c.job));
        contact.setDepartment(text(c.department));
        contact.setStrCompany(text(c.company));
        const SVRecordDetailPane::ContactHeader header = SVRecordDetailPane::contactHeader(contact);
        EXPECT_EQ(header.text, QString::fromUtf8(c.text));
        EXPECT_EQ(header.nameLength, c.nameLength) << c.text;
    }
}

TEST(ContactHeader, HeightByDisplayLength)
{
    // The heights fit one line of 15 for every full 18 characters, plus one, and never less than
    // 86. At 107 that is (5 + 1) * 15 = 90, at 108 it is (6 + 1) * 15 = 105, while 89 gives 75 and
    // is raised to 86.
    const std::pair<int, int> cases[] = {{0, 86}, {89, 86}, {90, 90}, {107, 90}, {108, 105}, {300, 255}};
    for (const auto &[length, height] : cases)
        EXPECT_EQ(SVRecordDetailPane::contactHeaderHeight(length), height) << length;
}
}
