// The thumbnail pages of the results: geometry, paging, scrolling and the grid's marks.
#include "ResultsHarness.h"

#include "disk/SVRightTableController.h"
#include "disk/SVThumbPages.h"
#include "platform/NotificationCenter.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(ThumbPages, DocumentHeightIsRowsOf150)
{
    // Rows are rounded up: 13 entries in 4 columns take 4 rows, 4 * 150 = 600. A column count of
    // zero or less is treated as one, so 5 entries give 5 rows and 750.
    const struct { size_t n; int columns; int height; } cases[] = {
        {12, 4, 450}, {13, 4, 600}, {0, 4, 0}, {1, 4, 150}, {5, 0, 750}, {5, -3, 750},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVThumbPages::documentHeight(c.n, c.columns), c.height) << c.n << " in " << c.columns;
}

TEST(ThumbPages, GridCountsAreClampedToOne)
{
    // A cell takes 155 by 150. 620 / 155 = 4 and 450 / 150 = 3, while one pixel less in either
    // direction loses a whole column or row. A grid too small for a single cell still counts as 1
    // by 1.
    const struct { QSize grid; QSize counts; } cases[] = {
        {{620, 450}, {4, 3}}, {{619, 450}, {3, 3}}, {{620, 449}, {4, 2}}, {{100, 100}, {1, 1}}, {{0, 0}, {1, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVThumbPages::gridCounts(c.grid), c.counts) << c.grid.width() << "x" << c.grid.height();
}

TEST(ThumbPages, PageOfAPositionIsClippedAtTheEnd)
{
    SVScanInfoListNodeList list;
    for (int i = 0; i < 10; ++i)
        list.push_back(std::make_shared<SVScanInfoListNode>());
    const struct { int p; size_t first; size_t count; } cases[] = {{0, 0, 10}, {1, 4, 6}, {2, 8, 2}, {3, 0, 0}, {-1, 0, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p);
        const auto page = SVThumbPages::pageOf(list, c.p, 4, 12);
        ASSERT_EQ(page.size(), c.count);
        if (c.count) {
            EXPECT_EQ(page.front(), list[c.first].get());
        }
    }
    EXPECT_TRUE(SVThumbPages::pageOf({}, 0, 4, 12).empty());
}

class ThumbMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 40; ++i)
            r.place(L"/Vol/photos/img" + std::to_wstring(100 + i) + L".jpg", 1, 1000);
        for (int i = 0; i < 3; ++i)
            r.place(L"/Vol/other/doc" + std::to_wstring(i) + L".jpg", 2, 1000);
        parent.resize(896, 586);
        r.page->showView(&parent);
        r.page->changeToFindView();
        parent.show();
        QCoreApplication::processEvents();
        choose(QStringLiteral("photos"));
        r.page->segmentControl->button(0)->click();
    }
    void choose(const QString &folder)
    {
        r.page->outlineView->setCurrentIndex(r.tree()->indexForNode(findFolder(r.tree()->content(), folder)));
    }
    SVThumbPages *pages() const { return r.page->thumbPages(); }
    QScrollBar *scroller() const { return static_cast<QScrollArea *>(r.page->thumScrollView)->verticalScrollBar(); }
    const SVScanInfoListNodeList &list() const { return r.page->rightTableController()->content(); }
    SVScanInfoListNode *firstCellEntry() const
    {
        const auto &cells = r.page->thumShowView()->viewNodes();
        return cells.empty() ? nullptr : dynamic_cast<SVScanInfoListNode *>(cells.front()->nodeHandle());
    }

    ResultsApp r{0};
    QWidget parent;
};

TEST_F(ThumbMode, EnteringShowsTheFirstPageOnADocumentOfAllRows)
{
    EXPECT_TRUE(r.page->bThumModel());
    EXPECT_TRUE(r.page->thumScrollView->isVisible());
    EXPECT_FALSE(r.page->listPreView->isVisible());
    const int columns = pages()->thumWidthNum();
    EXPECT_EQ(columns, (static_cast<QScrollArea *>(r.page->thumScrollView)->viewport()->width()) / 155);
    EXPECT_EQ(pages()->thumPreViewNum(), columns * pages()->thumHighNum());
    // The folder has enough entries to fill the first page, so no cell is left out.
    EXPECT_EQ(r.page->thumShowView()->viewNodes().size(), size_t(pages()->thumPreViewNum()));
    EXPECT_EQ(firstCellEntry(), list().front().get());
    // The document is as tall as all 40 entries need, not just those on the page; with 5 columns
    // that would be 8 rows, 1200.
    EXPECT_EQ(pages()->thumLayoutView()->height(), SVThumbPages::documentHeight(40, columns));
}

TEST_F(ThumbMode, ScrollingWithinARowKeepsTheCellsAndARowFurtherLoadsThePage)
{
    const SVThumNodeView *before = r.page->thumShowView()->viewNodes().front().get();
    scroller()->setValue(100);
    // The same address shows that the cells were kept and not built anew.
    EXPECT_EQ(r.page->thumShowView()->viewNodes().front().get(), before);
    // The view holding the cells moves along with the scroll value, which keeps it inside the
    // visible part of the tall document.
    EXPECT_EQ(r.page->thumShowView()->y(), 100);
    // 310 / 150 = 2, so two full rows have gone by and the page starts at entry 2 * columns.
    scroller()->setValue(310);
    EXPECT_EQ(pages()->tmpThumPosition(), 2);
    EXPECT_EQ(firstCellEntry(), list()[size_t(2 * pages()->thumWidthNum())].get());
    EXPECT_EQ(r.page->thumShowView()->y(), 310);
}

TEST_F(ThumbMode, SelectAllMarksTheWholeFolderAndAPlainClickClearsIt)
{
    // A value of 1 marks and 0 unmarks. The loops go over list(), so entries without a cell on the
    // current page are checked as well.
    NotificationCenter::defaultCenter().post(QStringLiteral("CancledOrBmarkedAllArray"), QVariant(1));
    for (const SVScanInfoListNodePtr &entry : list())
        EXPECT_TRUE(entry->bMarked());
    NotificationCenter::defaultCenter().post(QStringLiteral("CancledOrBmarkedAllArray"), QVariant(0));
    for (const SVScanInfoListNodePtr &entry : list())
        EXPECT_FALSE(entry->bMarked());
}

TEST_F(ThumbMode, AnotherFolderShowsItsFirstPageAndTheListComesBack)
{
    // Scrolled away from the top first, so that the 0 expected after the change of folder proves a
    // reset.
    scroller()->setValue(310);
    choose(QStringLiteral("other"));
    EXPECT_EQ(r.page->thumShowView()->viewNodes().size(), 3u);
    EXPECT_EQ(firstCellEntry(), list().front().get());
    EXPECT_EQ(scroller()->value(), 0);
    EXPECT_TRUE(r.page->bPreviewFlag());

    r.page->segmentControl->button(1)->click();
    EXPECT_TRUE(r.page->bListModel());
    EXPECT_TRUE(r.page->listPreView->isVisible());
    EXPECT_FALSE(r.page->thumScrollView->isVisible());
    EXPECT_FALSE(r.page->bPreviewFlag());
    EXPECT_EQ(r.page->listItemFlag(), 0);
}
}

namespace {
// Cells give out plain pointers to entries that the list owns through shared pointers, so a cell
// left behind after the release could point at a freed entry.
TEST_F(ThumbMode, ReleasingTheResultsDropsTheCellsBeforeTheirEntries)
{
    // Without cells at the start, the emptiness checked below would prove nothing.
    ASSERT_FALSE(r.page->thumShowView()->viewNodes().empty());
    r.page->ReleaseAllUIMemory();
    EXPECT_TRUE(r.page->thumShowView()->viewNodes().empty());
    EXPECT_TRUE(pages()->childArray().empty());
    // A scroll or resize afterwards finds no entries to show.
    scroller()->setValue(0);
    pages()->windowResized();
    EXPECT_TRUE(r.page->thumShowView()->viewNodes().empty());
}
}
