// The record tables' column sort: the comparison of two records by the flagged column, the
// sort of a category's records, and the page's header clicks and column moves.
#include "BrowserPage.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVContactNode.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordSort.h"
#include "backup/SVRecordTableModel.h"
#include "backup/SVReminidresNode.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QHeaderView>

#include <limits>

namespace {

// These constants index the global arrays SortFlag, which marks the column to compare, and
// SortColumArray, which holds each column's direction (1 ascending, 0 descending). Both outlive a
// test, so tests set or clear the entries they depend on.
constexpr int kCallDateIndex = 0;
constexpr int kReminderDateIndex = 4;
constexpr int kDurationIndex = 5;
constexpr int kContactNameIndex = 6;
constexpr int kMessageNameIndex = 11;

SVRecordNodePtr call(const QString &name, const QString &date, int64_t duration = 0)
{
    auto node = std::make_shared<SVCallHistoryNode>();
    node->setStrName(name);
    node->setDateTime(date);
    node->setDurationValue(duration);
    return node;
}

template <class Node>
SVRecordNodePtr named(const QString &name)
{
    auto node = std::make_shared<Node>();
    node->setStrName(name);
    return node;
}

SVRecordNodePtr reminder(const QString &date)
{
    auto node = std::make_shared<SVReminidresNode>();
    node->setStrDate(date);
    return node;
}

QString nameOf(const SVRecordNode &record)
{
    if (const auto *c = dynamic_cast<const SVCallHistoryNode *>(&record))
        return c->strName();
    if (const auto *c = dynamic_cast<const SVContactNode *>(&record))
        return c->strName();
    if (const auto *m = dynamic_cast<const SVMessageNode *>(&record))
        return m->strName();
    // Whatever is none of the three types above is taken to be a reminder, without a check. Its
    // date stands in for a name, as reminder() sets nothing else.
    return static_cast<const SVReminidresNode &>(record).strDate();
}

QStringList namesOf(const SVRecordNodeList &records)
{
    QStringList names;
    for (const SVRecordNodePtr &record : records)
        names.append(nameOf(*record));
    return names;
}

// Takes the list by value, so that each call sorts the filing order afresh. Sorting descending
// after ascending on the same list would hide whether equal keys keep their order.
QStringList sorted(SVRecordNodeList records, int index, bool ascending)
{
    SortColumArray[index] = ascending ? 1 : 0;
    sortRecordsByColumn(records, index);
    return namesOf(records);
}

// With the year first, comparing the keys as text gives the order in time. Seconds are cut off, so
// two times within one minute have equal keys, and a date without a time gives a null key.
TEST(RecordSort, DateKeyReordersTheDisplayDate)
{
    EXPECT_EQ(ConvertDateTome(QStringLiteral("12-31-2011 10:30")), QStringLiteral("2011-12-31 10:30"));
    EXPECT_EQ(ConvertDateTome(QStringLiteral("01-15-2012 09:00:59")), QStringLiteral("2012-01-15 09:00"));
    EXPECT_TRUE(ConvertDateTome(QStringLiteral("12-31-2011")).isNull());
    EXPECT_TRUE(ConvertDateTome(QString()).isNull());
}

// Each case is sorted in both directions from the same starting order, so the two expected lists
// also show how ties behave.
TEST(RecordSort, TableOfCases)
{
    struct Case {
        const char *what;
        int index;
        SVRecordNodeList records;
        QStringList ascending;
        QStringList descending;
    };
    // The values are chosen to break simpler comparisons. The largest minus the smallest int64_t
    // does not fit in the type, so durations cannot be compared by subtraction. As plain text
    // 01-15-2012 would come before 12-31-2011. Compared with case, bob follows Carl, as capitals
    // have lower codes. Descending, equal dates still read first, second, third, so the list is
    // not simply the ascending one reversed.
    const Case cases[] = {
        {"durations of 10 and 20 seconds", kDurationIndex,
         {call("twenty", {}, 20), call("ten", {}, 10)}, {"ten", "twenty"}, {"twenty", "ten"}},
        {"durations far apart do not overflow", kDurationIndex,
         {call("max", {}, std::numeric_limits<int64_t>::max()), call("min", {}, std::numeric_limits<int64_t>::min()),
          call("zero", {}, 0)},
         {"min", "zero", "max"}, {"max", "zero", "min"}},
        {"10,000 seconds apart are not equal", kDurationIndex,
         {call("long", {}, 10010), call("short", {}, 10)}, {"short", "long"}, {"long", "short"}},
        {"reminders by year first", kReminderDateIndex,
         {reminder("01-15-2012 09:00"), reminder("12-31-2011 23:59")},
         {"12-31-2011 23:59", "01-15-2012 09:00"}, {"01-15-2012 09:00", "12-31-2011 23:59"}},
        {"short and empty dates before every full date, in their own order", kReminderDateIndex,
         {reminder("01-15-2012 09:00"), reminder("soon"), reminder(""), reminder("12-31-2011 23:59"), reminder("later")},
         {"", "later", "soon", "12-31-2011 23:59", "01-15-2012 09:00"},
         {"01-15-2012 09:00", "12-31-2011 23:59", "soon", "later", ""}},
        {"contact names without case", kContactNameIndex,
         {named<SVContactNode>("bob"), named<SVContactNode>("Anna"), named<SVContactNode>("Carl")},
         {"Anna", "bob", "Carl"}, {"Carl", "bob", "Anna"}},
        {"message names with case", kMessageNameIndex,
         {named<SVMessageNode>("bob"), named<SVMessageNode>("Anna"), named<SVMessageNode>("Carl")},
         {"Anna", "Carl", "bob"}, {"bob", "Carl", "Anna"}},
        {"equal keys keep the scan's order", kCallDateIndex,
         {call("first", "03-01-2012 08:00"), call("early", "01-01-2012 08:00"), call("second", "03-01-2012 08:00"),
          call("third", "03-01-2012 08:00")},
         {"early", "first", "second", "third"}, {"first", "second", "third", "early"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sorted(c.records, c.index, true), c.ascending) << c.what;
        EXPECT_EQ(sorted(c.records, c.index, false), c.descending) << c.what;
    }
}

TEST(RecordSort, ComparisonReadsTheFlaggedColumnAndItsDirection)
{
    // Date and duration are set against each other: the earlier call lasts 30 seconds and the
    // later one 10. The sign of the result therefore tells which column was read.
    const SVRecordNodePtr early = call("b", "12-31-2011 10:30", 30);
    const SVRecordNodePtr late = call("a", "01-15-2012 09:00", 10);
    const SVRecordNodePtr shortDate = call("c", "soon", 10);
    // Holds only while every SortFlag entry is 0, so a sort that left its column flagged would
    // show here.
    EXPECT_EQ(sortObjectsByDateTime(*early, *late), 0) << "nothing flagged";
    SortFlag[kCallDateIndex] = 1;
    SortColumArray[kCallDateIndex] = 1;
    EXPECT_EQ(sortObjectsByDateTime(*early, *late), -1);
    EXPECT_EQ(sortObjectsByDateTime(*late, *early), 1);
    EXPECT_EQ(sortObjectsByDateTime(*early, *early), 0);
    // A text too short for a date key comes before any full date when ascending, and the next
    // direction change turns that round too.
    EXPECT_EQ(sortObjectsByDateTime(*shortDate, *early), -1);
    SortColumArray[kCallDateIndex] = 0;
    EXPECT_EQ(sortObjectsByDateTime(*early, *late), 1);
    EXPECT_EQ(sortObjectsByDateTime(*shortDate, *early), 1);
    // The date flag is cleared before the duration flag is set, so that just one column is flagged
    // for the comparison.
    SortFlag[kCallDateIndex] = 0;
    SortFlag[kDurationIndex] = 1;
    SortColumArray[kDurationIndex] = 1;
    EXPECT_EQ(sortObjectsByDateTime(*early, *late), 1) << "30 seconds after 10";
    // Both last 10 seconds, so the result is 0 although their dates differ: there is no fallback
    // to another column.
    EXPECT_EQ(sortObjectsByDateTime(*late, *shortDate), 0);
    // The array is shared with the tests that follow, which expect no flagged column.
    SortFlag[kDurationIndex] = 0;
}

class RecordSortPage : public BrowserPage
{
protected:
    void SetUp() override
    {
        BrowserPage::SetUp();
        const std::pair<const wchar_t *, const wchar_t *> calls[] = {
            {L"Cy", L"03-01-2012 08:00"}, {L"Al", L"01-15-2012 09:00"}, {L"Bo", L"12-31-2011 23:59"}};
        for (const auto &[name, date] : calls)
            file_(record(kRecordCall).text(kAttrFirstName, name).text(kAttrDate, date));
        const int64_t durations[] = {20, 30, 10};
        for (size_t i = 0; i < 3; ++i)
            static_cast<SVCallHistoryNode &>(*category(kKindCallHistory)->fileChildren()[i]).setDurationValue(durations[i]);
        finish();
        select(category(kKindCallHistory));
        table = PageAccess::callHistoryTableView(*page);
        table->clearSelection();
        SortColumArray[kCallDateIndex] = 0;
        SortColumArray[kDurationIndex] = 0;
    }
    // Model column of the named column with this identifier.
    int column(const char *identifier) const
    {
        const SVRecordColumnList &columns = PageAccess::callHistoryController(*page)->columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].identifier == QLatin1String(identifier))
                return SVRecordTableModel::kFirstNamedColumn + int(i);
        return -1;
    }
    void clickHeader(int section) { emit table->horizontalHeader()->sectionClicked(section); }
    QStringList rows() const { return namesOf(PageAccess::callHistoryController(*page)->content()); }

    ListInfoTableView *table = nullptr;
};

TEST_F(RecordSortPage, EachColumnAlternatesItsOwnDirection)
{
    struct Click {
        const char *column;
        QStringList rows;
    };
    // The Date direction goes 0 to 1, to 0, and after the Duration click to 1 again: each column
    // turns only its own entry round.
    const Click clicks[] = {
        {"Date", {"Bo", "Al", "Cy"}},       // ascending
        {"Date", {"Cy", "Al", "Bo"}},       // descending
        {"Duration", {"Bo", "Cy", "Al"}},   // its own first click: ascending
        {"Date", {"Bo", "Al", "Cy"}},       // Date goes on alternating
    };
    for (const Click &click : clicks) {
        clickHeader(column(click.column));
        EXPECT_EQ(rows(), click.rows) << click.column;
        // The sort reorders the category's records themselves, not just the table's view of them,
        // so row numbers and record positions go on matching.
        EXPECT_EQ(namesOf(category(kKindCallHistory)->fileChildren()), click.rows) << "the category keeps the order";
        EXPECT_EQ(page->GetSelectedRowArray(table, -1), QList<int>{0});
        EXPECT_EQ(browser->app->nTalbeViewCount(), 3);
    }
    // The flag marks a column only while its sort runs. What lasts between clicks is the
    // direction.
    EXPECT_EQ(std::count(std::begin(SortFlag), std::end(SortFlag), 1), 0) << "no column stays flagged";
}

TEST_F(RecordSortPage, ColumnWithoutASortIndexOnlySelectsRowZero)
{
    const QStringList before = rows();
    // Starts on row 2, so that the move of the highlight to row 0 can be seen.
    table->selectRow(2);
    clickHeader(SVRecordTableModel::kCheckColumn);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(page->GetSelectedRowArray(table, -1), QList<int>{0});
}

TEST_F(RecordSortPage, FirstTwoColumnsStayInFront)
{
    QHeaderView *header = table->horizontalHeader();
    const int last = header->count() - 1;
    struct Move {
        int from;
        int to;
        bool allowed;
    };
    // The moves build on one another. A refused move leaves the header as it was, so the first
    // four all meet the original order; the fifth puts a column at 5, and the sixth takes that
    // same column to 2, the first position open to it.
    const Move moves[] = {{3, 0, false}, {3, 1, false}, {0, 4, false}, {1, last, false}, {3, 5, true}, {5, 2, true}};
    for (const Move &move : moves) {
        EXPECT_EQ(page->tableViewShouldReorderColumn(move.from, move.to), move.allowed) << move.from << "->" << move.to;
        // Looked up before the move, because positions shift with it while the logical index goes
        // on naming the same column.
        const int logical = header->logicalIndex(move.from);
        header->moveSection(move.from, move.to);
        EXPECT_EQ(header->visualIndex(logical), move.allowed ? move.to : move.from) << move.from << "->" << move.to;
    }
    EXPECT_EQ(header->logicalIndex(0), SVRecordTableModel::kCheckColumn);
    EXPECT_EQ(header->logicalIndex(1), SVRecordTableModel::kNumberColumn);
}

} // namespace
