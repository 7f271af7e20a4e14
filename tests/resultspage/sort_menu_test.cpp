// The results list's column sort, column moves, context menu and secure erase.
#include "ResultsHarness.h"

#include "disk/SVDiskSort.h"
#include "disk/SVResultsMenu.h"
#include "disk/SVResultsSorter.h"
#include "disk/SVRightTableController.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using C = SVRightTableController;

void resetDirections()
{
    using namespace SVResultsListSort;
    // The directions are shared by all pages and outlast them. Without this reset a test would
    // start with the directions the one before it left, and its first click could sort the wrong
    // way round.
    nameacc = sizeacc = creatimeacc = modifyacc = 1;
}

// A shown page whose list holds the files of one folder, in arrival order.
struct ListPage : ShownPage {
    // In arrival order, which stays the same when the list is sorted.
    std::vector<ScriptedFile *> placed;
    ListPage(int mode, const std::vector<std::pair<std::wstring, uint64_t>> &files) : ShownPage(mode)
    {
        resetDirections();
        for (const auto &[name, size] : files) {
            // All files share the key 7, so they land in one folder.
            ScriptedFile &f = file(L"/Vol/d/" + name, 7, size);
            placed.push_back(&f);
            place(f);
        }
        // The list is filled from the folder, so this has to come after the last file is placed.
        page->rightTableController()->setContent(folder()->fileChildren());
    }
    // The folder that holds the files, wherever the mode's tree puts it.
    const SVScanInfoTreeNode *folder() const
    {
        // Walks the tree with a stack of open nodes and returns the first one that holds files.
        // All files lie in one folder, so the order of the walk does not matter.
        std::vector<const SVScanInfoTreeNode *> open;
        for (const SVScanInfoTreeNodePtr &top : tree()->content())
            open.push_back(top.get());
        while (!open.empty()) {
            const SVScanInfoTreeNode *node = open.back();
            open.pop_back();
            if (!node->fileChildren().empty())
                return node;
            for (const SVScanInfoTreeNodePtr &sub : node->children())
                open.push_back(sub.get());
        }
        // Reached when no folder holds files. The tree needs at least one top folder here, since
        // front() must not be called on an empty list.
        return tree()->content().front().get();
    }
    QStringList names() const
    {
        QStringList out;
        for (const SVScanInfoListNodePtr &entry : page->rightTableController()->content())
            out << entry->nodeName();
        return out;
    }
    void clickHeader(int column)
    {
        // Both steps of a real click, in their real order; a test that left out the first would
        // not follow the path a user takes.
        page->mouseDownInHeaderOfTableColumn(column);
        page->didClickTableColumn(column);
    }
    void highlight(std::initializer_list<int> rows)
    {
        // Highlighting is the view's selection and differs from checking, which is the entry's own
        // isSelected(). Old highlights are cleared first, then whole rows are added one by one,
        // because selectedRows() counts only rows selected in full.
        QItemSelectionModel *selection = page->theTableView->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(page->rightTableController()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void finishScan()
    {
        app->setBScanFinish(true);
        page->ScanProgressFinished();
        // Last, so that the list shows the folder's files whatever the end of the scan did to it.
        // Tests set their highlights after this call.
        page->rightTableController()->setContent(folder()->fileChildren());
    }
    QStringList visibleTitles() const
    {
        QStringList out;
        // Hidden actions and separators are left out, so the result is what a user could read in
        // the open menu.
        for (QAction *action : page->menu()->rightDownMenu()->actions())
            if (action->isVisible() && !action->isSeparator())
                out << action->text();
        return out;
    }
};

} // namespace

TEST(ResultsSort, RawNamesSortByTheirLeadingNumber)
{
    // Plain text order would put "abc.jpg" last, since digits come before letters. It comes first
    // here, because a name without a leading number ranks below 9, 10 and 100.
    ListPage s(1, {{L"00000010.jpg", 1}, {L"00000009.jpg", 1}, {L"00000100.jpg", 1}, {L"abc.jpg", 1}});
    s.clickHeader(C::NameColumn);
    EXPECT_EQ(s.names(), (QStringList{"abc.jpg", "00000009.jpg", "00000010.jpg", "00000100.jpg"}));
    s.clickHeader(C::NameColumn);
    EXPECT_EQ(s.names(), (QStringList{"00000100.jpg", "00000010.jpg", "00000009.jpg", "abc.jpg"}));
}

TEST(ResultsSort, NameNameSizeNameGivesAscendingDescendingSizeThenNameDescending)
{
    // The sizes are chosen so that order by size (a, c, b) differs from both name orders. The last
    // click shows that Name keeps its own direction: the second click in a row turned it to
    // descending, and coming back from Size does not turn it again.
    ListPage s(0, {{L"b.txt", 3000}, {L"a.txt", 1000}, {L"c.txt", 2000}});
    const struct {
        int column;
        QStringList order;
    } clicks[] = {
        {C::NameColumn, {"a.txt", "b.txt", "c.txt"}},
        {C::NameColumn, {"c.txt", "b.txt", "a.txt"}},
        {C::SizeColumn, {"a.txt", "c.txt", "b.txt"}},
        {C::NameColumn, {"c.txt", "b.txt", "a.txt"}},
    };
    for (const auto &click : clicks) {
        s.clickHeader(click.column);
        EXPECT_EQ(s.names(), click.order);
        // Row 0 is highlighted after every sort.
        EXPECT_EQ(s.page->theTableView->selectionModel()->selectedRows().size(), 1);
        EXPECT_TRUE(s.page->theTableView->selectionModel()->isRowSelected(0, QModelIndex()));
    }
    EXPECT_EQ(s.page->sorter()->click(), 4);
    // The check column sorts nothing.
    const QStringList before = s.names();
    // A click here must leave both the order and the rows as they are.
    s.clickHeader(C::CheckColumn);
    EXPECT_EQ(s.names(), before);
}

TEST(ResultsSort, DateColumnsSortByTheTimesTheirTextsShow)
{
    ListPage s(0, {{L"jan.txt", 1}, {L"apr.txt", 1}, {L"dec.txt", 1}});
    // Alphabetically "Apr" < "Dec" < "Jan"; by time Dec 2009 < Jan 2010 < Apr 2010.
    const uint32_t times[] = {1262347200, 1270123200, 1260360000};
    // setTimes() takes the creation time first. The modification times run backwards, so "jan.txt"
    // was modified in December 2009 and "dec.txt" in January 2010. The two columns thus give
    // different orders, and mixing them up would show.
    for (size_t i = 0; i < 3; ++i)
        s.page->rightTableController()->content()[i]->setTimes(times[i], times[2 - i]);
    s.clickHeader(C::ModifiedColumn);
    EXPECT_EQ(s.names(), (QStringList{"jan.txt", "dec.txt", "apr.txt"}));
    s.clickHeader(C::CreatedColumn);
    EXPECT_EQ(s.names(), (QStringList{"dec.txt", "jan.txt", "apr.txt"}));
    s.clickHeader(C::CreatedColumn);
    EXPECT_EQ(s.names(), (QStringList{"apr.txt", "jan.txt", "dec.txt"}));
}

// A sort relies on these rules: an entry equals itself, swapping two entries turns the sign, and
// the last argument turns it too (0 ascending, 1 descending). A comparator that breaks them can
// leave the list in any order.
TEST(ResultsSort, ComparatorsAreStrictWeakOrders)
{
    SVScanInfoListNode a, b, unreadable;
    a.setNodeName(QStringLiteral("00000009.jpg"));
    b.setNodeName(QStringLiteral("00000010.jpg"));
    // As text "10.00K" would come before "9.00K", so this pair shows that sizes are compared by
    // value.
    a.setNodeSizeString(QStringLiteral("9.00K"));
    b.setNodeSizeString(QStringLiteral("10.00K"));
    a.setTimes(100, 100);
    b.setTimes(200, 200);
    // It has a name but no times, like an entry whose dates could not be read.
    unreadable.setNodeName(QStringLiteral("x"));
    using Compare = int (*)(const SVScanInfoListNode &, const SVScanInfoListNode &, signed char);
    // The casts give the comparators one common pointer type, so a single loop can hold them all.
    for (Compare compare : {Compare(ClassSort_name), Compare(ClassSort_size), Compare(ClassSort_CreateTime),
                            Compare(ClassSort_ModifyTime), Compare(ClassDel_Sort_name)}) {
        EXPECT_EQ(compare(a, a, 0), 0);
        EXPECT_EQ(compare(a, b, 0), -compare(b, a, 0));
        EXPECT_EQ(compare(a, b, 0), -compare(a, b, 1));
    }
    EXPECT_LT(ClassSort_name(a, b, 0), 0);
    EXPECT_LT(ClassSort_size(a, b, 0), 0);
    // An entry without times comes before any dated one in ascending order, and two such entries
    // are equal.
    EXPECT_LT(ClassSort_ModifyTime(unreadable, a, 0), 0);
    EXPECT_LT(ClassSort_CreateTime(unreadable, a, 0), 0);
    EXPECT_EQ(ClassSort_CreateTime(unreadable, unreadable, 0), 0);
}

TEST(ResultsSort, ColumnsZeroAndOneNeverMove)
{
    const struct {
        int from, to;
        // A move is refused if either end is column 0 or 1, whichever way it goes.
        bool allowed;
    } moves[] = {{0, 3, false}, {3, 0, false}, {1, 4, false}, {4, 1, false}, {2, 3, true}, {3, 2, true}, {5, 2, true}};
    for (const auto &m : moves)
        EXPECT_EQ(SVResultsSorter::shouldReorderColumn(m.from, m.to), m.allowed) << m.from << "->" << m.to;

    ListPage s(0, {{L"a", 1}});
    QHeaderView *header = s.page->theTableView->horizontalHeader();
    // moveSection() takes positions on the screen, while visualIndex() takes the column's fixed
    // number. The header itself would carry out any move, so a refused one shows as the column
    // being back in its place.
    header->moveSection(0, 3);
    EXPECT_EQ(header->visualIndex(0), 0);
    header->moveSection(4, 1);
    EXPECT_EQ(header->visualIndex(4), 4);
    header->moveSection(2, 3);
    EXPECT_EQ(header->visualIndex(2), 3);
}

TEST(ResultsMenu, TitlesAndVisibilityForOneRowAndForThreeRows)
{
    ListPage s(0, {{L"a", 1}, {L"b", 1}, {L"c", 1}, {L"d", 1}, {L"e", 1}});
    s.finishScan();
    s.highlight({1, 2, 3});
    // The click on row 2 falls inside the highlighted rows 1 to 3, so the menu speaks for all of
    // them.
    s.page->menuNeedsUpdate(2);
    EXPECT_TRUE(s.page->menu()->clickedOnMultipleItems());
    const QList<QAction *> actions = s.page->menu()->rightDownMenu()->actions();
    // Stops the test before the fixed positions below are read from a shorter menu.
    ASSERT_EQ(actions.size(), 11);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Recover Select items"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Select marked items"));
    EXPECT_EQ(actions[6]->text(), QStringLiteral("Select All"));
    EXPECT_EQ(actions[9]->text(), QStringLiteral("Secure erase selected items"));
    EXPECT_EQ(s.visibleTitles().size(), 8);

    // A row outside the highlight, and no row at all: the four one-row titles.
    for (int row : {0, -1}) {
        s.page->menuNeedsUpdate(row);
        EXPECT_FALSE(s.page->menu()->clickedOnMultipleItems());
        EXPECT_EQ(s.visibleTitles(),
                  (QStringList{"Recover the item", "Select the item", "UnSelect the item", "Earse the item"}));
    }
}

TEST(ResultsMenu, EveryItemIsEnabledOnlyAfterTheScan)
{
    ListPage s(0, {{L"a", 1}, {L"b", 1}});
    s.highlight({0, 1});
    // The enabled states are worked out in this call, so it has to be repeated after the scan has
    // finished.
    s.page->menuNeedsUpdate(0);
    for (QAction *action : s.page->menu()->rightDownMenu()->actions())
        EXPECT_FALSE(action->isEnabled());
    s.finishScan();
    // Set again because finishScan() gives the list its content anew.
    s.highlight({0});
    s.page->menuNeedsUpdate(0);
    for (QAction *action : s.page->menu()->rightDownMenu()->actions())
        if (action->isVisible() && !action->isSeparator()) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        }
}

TEST(ResultsMenu, SelectMarkedItemsChecksEveryHighlightedRow)
{
    ListPage s(0, {{L"a", 1}, {L"b", 1}, {L"c", 1}, {L"d", 1}});
    s.finishScan();
    s.highlight({0, 2, 3});
    // Row 2 is among the highlighted rows, so the action covers all three. A click on row 1 would
    // have meant that row alone.
    s.page->menuNeedsUpdate(2);
    s.page->SelcteMarkedItems();
    std::vector<int> checked;
    for (const SVScanInfoListNodePtr &entry : s.page->rightTableController()->content())
        checked.push_back(entry->isSelected());
    // Row 1 was not highlighted and stays unchecked.
    EXPECT_EQ(checked, (std::vector<int>{1, 0, 1, 1}));
    s.page->UnSelcteMarkedItems();
    EXPECT_EQ(s.page->rightTableController()->content()[0]->isSelected(), 0);
    // This one clears the highlight, where the call before it cleared check marks.
    s.page->UnSelctedAllItems();
    EXPECT_TRUE(s.page->theTableView->selectionModel()->selectedRows().isEmpty());
}

TEST(ResultsMenu, SecureEraseIsAskedThenGoesThroughTheEngineInListOrderAndIsReported)
{
    ListPage s(0, {{L"a", 1}, {L"b", 1}, {L"c", 1}, {L"d", 1}});
    ScriptedOperator op;
    SVAppControllerTestAccess::setScanOperator(*s.app, &op);
    s.finishScan();
    const SVScanInfoListNodeList &rows = s.page->rightTableController()->content();
    // Rows 0, 2 and 3 are checked, while 0, 1 and 2 are highlighted below. The sets differ, so the
    // opened files tell which of them an action used.
    for (int i : {0, 2, 3})
        rows[size_t(i)]->setIsSelected(1);
    // The engine turns down row 2, which leaves two of the three checked files erased and one
    // refused.
    op.refusedFile = rows[2]->pHandle();
    s.highlight({0, 1, 2});
    s.page->menuNeedsUpdate(1);

    {
        // The inner block ends these answers before the next set is made. Answer 0 cancels, so no
        // file may even be opened.
        Answers cancel;
        cancel.questionAnswer = 0;
        s.page->EraseSelctedItems();
        EXPECT_TRUE(op.opened.empty());
        ASSERT_EQ(cancel.asked.size(), 1u);
        EXPECT_TRUE(cancel.asked[0].message.contains(QStringLiteral("3")));
    }
    Answers erase;
    // These answers stay in force to the end, so the erase calls further down are confirmed as
    // well.
    erase.questionAnswer = 1;
    const QStringList before = s.names();
    s.page->EraseSelctedItems();
    const std::vector<IFileInfo *> expected{rows[0]->pHandle(), rows[2]->pHandle(), rows[3]->pHandle()};
    EXPECT_EQ(op.opened, expected);
    // The refused file is in this list too: it holds what was tried, and one refusal does not end
    // the run.
    EXPECT_EQ(op.erased, expected);
    EXPECT_EQ(s.page->menu()->erasedCount(), 2);
    EXPECT_EQ(s.page->menu()->refusedCount(), 1);
    ASSERT_EQ(erase.asked.size(), 2u);
    EXPECT_EQ(erase.asked[1].kind, PanelRequest::Alert);
    EXPECT_TRUE(erase.asked[1].message.contains(QStringLiteral("2")));
    // Erasing leaves the entries in the list.
    EXPECT_EQ(s.names(), before);

    // The highlighted rows, and the clicked row alone.
    op.opened.clear();
    // Now the highlight decides: row 1 goes in although it is not checked, and row 3 stays out
    // although it is.
    s.page->EraseMarkedItems();
    EXPECT_EQ(op.opened, (std::vector<IFileInfo *>{rows[0]->pHandle(), rows[1]->pHandle(), rows[2]->pHandle()}));
    op.opened.clear();
    // Row 3 lies outside the highlight, so the next erase is for that row alone.
    s.page->menuNeedsUpdate(3);
    s.page->EraseMarkedItems();
    EXPECT_EQ(op.opened, (std::vector<IFileInfo *>{rows[3]->pHandle()}));
}

TEST(ResultsMenu, SecureEraseIsRefusedWhileTheScanRunsOrIsPaused)
{
    ListPage s(0, {{L"a", 1}});
    ScriptedOperator op;
    SVAppControllerTestAccess::setScanOperator(*s.app, &op);
    s.finishScan();
    // A paused scan counts as finished for checks, but its sink is still running.
    SVAppControllerTestAccess::setSink(*s.app, std::make_shared<CScanparam>());
    Answers answers;
    // This answer would confirm an erase, so an empty list of opened files shows that the refusal
    // came first. The single request is the alert, not a question.
    answers.questionAnswer = 1;
    s.page->menuNeedsUpdate(0);
    s.page->EraseMarkedItems();
    EXPECT_TRUE(op.opened.empty());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].kind, PanelRequest::Alert);
    SVAppControllerTestAccess::setSink(*s.app, nullptr);
}
