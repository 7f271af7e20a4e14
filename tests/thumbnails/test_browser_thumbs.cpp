/*
 * Checks how the browser page lays out its thumbnail grid and which cells it loads. Two plain
 * tests cover the arithmetic for ranges, columns and document height. The others use a fixture
 * that shows the page, adds a category of generated photos to its tree, selects it and gives the
 * viewport an exact size. handleThumPreview then builds the grid, and scrolling, resizing or
 * notifications change it. Private counters and views are reached through PageAccess.
 */
#include "TestMedia.h"

#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "ui/SVWhriteView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

TEST(BrowserThumbPaging, ArrayRangeTable)
{
    SVIphoneScanViewController page;
    // The page is not shown here, so the column count and the cells per screen are set by hand.
    PageAccess::THUM_WIDTH_NUM(page) = 4;
    PageAccess::THUM_PREVIEW_NUM(page) = 12;
    // The position counts rows and the range is start and length. At 1.5 the start is 1.5 x 4 = 6,
    // and the length grows from 12 to 14 so that the range ends with a whole row at 20. Position
    // -1 would cover -4 to 8 and is cut to 0 to 8; a start past the last item, as with 10 items at
    // row 5, gives an empty range.
    const struct { int count; float position; std::pair<int, int> range; } cases[] = {
        {100, 0, {0, 12}}, {100, 1.5f, {6, 14}}, {100, 2, {8, 12}}, {100, 12.5f, {50, 14}},
        {10, 0, {0, 10}}, {10, 2, {8, 2}}, {10, 5, {0, 0}}, {0, 0, {0, 0}}, {100, -1, {0, 8}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(page.getArrayRange(c.count, c.position), c.range) << c.count << " at " << c.position;
}

TEST(BrowserThumbPaging, DocumentHeightAndColumns)
{
    EXPECT_EQ(SVIphoneScanViewController::thumColumns(700), 4);
    EXPECT_EQ(SVIphoneScanViewController::thumColumns(100), 1);     // never 0
    EXPECT_EQ(SVIphoneScanViewController::thumColumns(0), 1);
    // The height is the number of rows, rounded up, times 150, but at least the visible height. 13
    // items in 4 columns need 4 rows, so 600; 12 items need 450 and are stretched to a view of
    // 800.
    const struct { int count; int columns; float visible; int height; } cases[] = {
        {10, 4, 450, 450}, {13, 4, 450, 600}, {40, 4, 450, 1500}, {2, 4, 450, 450}, {8, 4, 450, 450},
        {2, 4, 800, 800},      // a view that grew: the document follows it down
        {12, 4, 800, 800}, {24, 4, 800, 900},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVIphoneScanViewController::thumDocumentHeight(c.count, c.columns, c.visible), c.height)
            << c.count << " in " << c.visible;
}

namespace {

// A shown browser page with a camera roll of generated photos in its tree.
class BrowserGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle's root is set before the app and the page's view are made, so that images
        // they look up can be found.
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        app = std::make_unique<SVAppController>();
        app->setIScanFinish(true);
        ASSERT_TRUE(dir.isValid());
        photo = dir.filePath(QStringLiteral("photo"));
        // The file name has no extension, so the format has to be given explicitly. All photo
        // records point to this one file.
        ASSERT_TRUE(patternImage(640, 480, QColor(0x2E, 0x86, 0xC1)).save(photo, "JPG"));
        parent.resize(1000, 700);
        page.showView(&parent);
        parent.show();
    }

    // Adds a category with count photos named IMG_0000.JPG and so on. The returned pointer does
    // not own the node: it is valid as long as the tree controller holds it.
    SVIphoneTreeNode *addCategory(int kind, int count)
    {
        auto category = std::make_shared<SVIphoneTreeNode>();
        category->setTreeNodeType(kind);
        category->setNodeName(QStringLiteral("Camera Roll"));
        for (int i = 0; i < count; ++i) {
            auto film = std::make_shared<SVFilmNode>();
            film->setFilmName(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            film->setFilmPath(photo);
            film->setSize(QFileInfo(photo).size());
            // The link back to the category is a raw pointer, while the category owns its photos,
            // so there is no ownership cycle.
            film->setPParentNode(category.get());
            category->addFileChildren(film);
        }
        page.getiPhoneTreeController()->addTreeNodeBySearch(category);
        return category.get();
    }

    void select(SVIphoneTreeNode *category)
    {
        const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category);
        ASSERT_TRUE(index.isValid());
        // Goes through the tree's selection model, as a click would, so the page's own reaction to
        // a selection runs too.
        PageAccess::treeView(page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Gives the grid's viewport exactly this size.
    void setViewport(int width, int height)
    {
        const QSize viewport = PageAccess::thumScrollView(page)->viewport()->size();
        // Frame and margins make the viewport smaller than the surrounding film view. That
        // difference is added to the wanted size, and the assertion confirms that it came out
        // exactly.
        const QSize extra = PageAccess::filmView(page)->size() - viewport;
        PageAccess::filmView(page)->resize(width + extra.width(), height + extra.height());
        ASSERT_EQ(PageAccess::thumScrollView(page)->viewport()->size(), QSize(width, height));
    }

    int loadedCount() const
    {
        int loaded = 0;
        for (const auto &cell : PageAccess::thumShowView(page)->viewNodes())
            loaded += cell->isload() ? 1 : 0;
        return loaded;
    }

    std::unique_ptr<SVAppController> app;
    QTemporaryDir dir;
    QString photo;
    QWidget parent;
    // Declared last and therefore destroyed first, while the parent widget and the app still
    // exist.
    SVIphoneScanViewController page;
};
}

TEST_F(BrowserGrid, ShowingACategorySizesTheDocumentAndLoadsOneScreen)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 10);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 4);
    EXPECT_EQ(PageAccess::THUM_HEIGHT_NUM(page), 3);
    EXPECT_EQ(PageAccess::THUM_PREVIEW_NUM(page), 12);
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 450);
    EXPECT_EQ(PageAccess::thumShowView(page)->geometry(), PageAccess::thumDocumentView(page)->rect());
    ASSERT_EQ(PageAccess::thumShowView(page)->viewNodes().size(), 10u);
    EXPECT_EQ(loadedCount(), 10);
    // Cell 4 is the first of the second row in a grid of 4 columns: same left edge, one row of 150
    // below a top margin of 10.
    EXPECT_EQ(PageAccess::thumShowView(page)->viewNodes()[4]->frame().topLeft(), QPoint(15, 160));
}

TEST_F(BrowserGrid, ScrollingALargeCategoryLoadsOnlyTheVisibleRange)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 1000);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    // 1000 photos in 4 columns make 250 rows. Just the 12 cells of the first screen are loaded.
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 250 * 150);
    EXPECT_EQ(loadedCount(), 12);

    QScrollBar *bar = PageAccess::thumScrollView(page)->verticalScrollBar();
    bar->setValue(150 * 100);                       // row 100 at the top
    const auto &cells = PageAccess::thumShowView(page)->viewNodes();
    EXPECT_TRUE(cells[400]->isload() && cells[411]->isload());
    EXPECT_FALSE(cells[399]->isload());
    EXPECT_FALSE(cells[412]->isload());
    // The jump loads cells 400 to 411 and nothing in between, and the first screen stays loaded:
    // 12 + 12.
    EXPECT_EQ(loadedCount(), 24);

    // The largest scroll value is 37500 - 450 = 37050, which is row 247, so the last screen begins
    // at cell 988.
    bar->setValue(bar->maximum());                  // straight to the end: the last screen loads
    EXPECT_TRUE(cells[999]->isload());
    EXPECT_TRUE(cells[988]->isload());
    EXPECT_EQ(loadedCount(), 36);
}

TEST_F(BrowserGrid, ResizingRecomputesColumnsAndPlacesEveryCellAgain)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 30);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    // Highlights a cell without touching its record. Placing the cells again on resize must carry
    // the highlight over, which the mark of record 2 shows below.
    PageAccess::thumShowView(page)->viewNodes()[2]->setValue(true);
    setViewport(1000, 500);
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 6);
    // Truncating 500 / 150 to 3 rows first would give 18 cells and leave the partly visible row
    // incomplete.
    EXPECT_EQ(PageAccess::THUM_PREVIEW_NUM(page), 20);           // 500 / 150 x 6, truncated once
    EXPECT_FALSE(PageAccess::bWindowReSize(page));
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 750);
    EXPECT_EQ(PageAccess::thumShowView(page)->viewNodes()[6]->frame().topLeft(), QPoint(15, 160));
    EXPECT_EQ(loadedCount(), 20);
    auto *film = static_cast<SVFilmNode *>(roll->fileChildren()[2].get());
    EXPECT_EQ(film->bMarked(), 1);                  // highlights went into the marks

    setViewport(100, 300);                          // narrower than one column: one column
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 1);
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 30 * 150);
}

TEST_F(BrowserGrid, EnlargedViewKeepsTheDocumentDownToItsBottom)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 12);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 450);
    // Three rows need 450, so the document follows the view up to 650, but at a view height of 300
    // it goes back to 450 and not below.
    setViewport(700, 650);
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 650);
    EXPECT_EQ(PageAccess::thumShowView(page)->height(), 650);
    setViewport(700, 300);
    EXPECT_EQ(PageAccess::thumDocumentView(page)->height(), 450);   // three rows: the document scrolls again
}

TEST_F(BrowserGrid, PanelsAndTheHomeResizeLeaveTheGridAlone)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 30);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    QDialog panel;
    // A planted value that no layout here would give: any recomputation replaces it with 4. It has
    // to survive the resize of a foreign window and one announced while bActBackReSize is set, and
    // give way to the ordinary one.
    PageAccess::THUM_WIDTH_NUM(page) = 9;
    page.IphoneWindowResizeDidNotificationHandle({QStringLiteral("NSWindowDidResizeNotification"), objectVariant(&panel), {}});
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 9);
    PageAccess::bActBackReSize(page) = true;
    page.IphoneWindowResizeDidNotificationHandle({QStringLiteral("NSWindowDidResizeNotification"), objectVariant(&parent), {}});
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 9);
    PageAccess::bActBackReSize(page) = false;
    page.IphoneWindowResizeDidNotificationHandle({QStringLiteral("NSWindowDidResizeNotification"), objectVariant(&parent), {}});
    EXPECT_EQ(PageAccess::THUM_WIDTH_NUM(page), 4);
}

TEST_F(BrowserGrid, GridMarksReachEveryRecordOfTheCategoryOnShow)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 30);
    select(roll);
    // Makes this the category the mark notifications act on. The grid itself is not built by the
    // test, so the marks have to reach the records directly.
    page.setSelectTreeNode(roll);
    auto film = [&](int i) { return static_cast<SVFilmNode *>(roll->fileChildren()[size_t(i)].get()); };
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.post(QStringLiteral("CancledOrIphoneBmarkedAllArray"), 2);
    EXPECT_EQ(film(0)->bMarked(), 1);
    EXPECT_EQ(film(29)->bMarked(), 1);          // also records whose cells are not loaded
    // A value that is not a number must be ignored: the marks set by the 2 before it remain. After
    // that, 0 clears them and 1 sets them again.
    nc.post(QStringLiteral("CancledOrIphoneBmarkedAllArray"), QStringLiteral("x"));
    EXPECT_EQ(film(5)->bMarked(), 1);
    nc.post(QStringLiteral("CancledOrIphoneBmarkedAllArray"), 0);
    EXPECT_EQ(film(5)->bMarked(), 0);
    nc.post(QStringLiteral("CancledOrIphoneBmarkedAllArray"), 1);
    EXPECT_EQ(film(7)->bMarked(), 1);
    EXPECT_EQ(film(7)->isSelect(), 0);           // marks never change checks
}

TEST_F(BrowserGrid, ScrollingAnotherViewDoesNotTouchTheGrid)
{
    SVIphoneTreeNode *roll = addCategory(kKindCameraRoll, 200);
    select(roll);
    setViewport(700, 450);
    page.handleThumPreview(roll);
    Notification other;
    other.object = objectVariant(PageAccess::treeView(page)->viewport());
    // With signals blocked the bar moves to row 20 without the grid noticing. If the notification
    // from the tree's viewport were taken for the grid's, another 12 cells would load and the
    // count would be 24.
    PageAccess::thumScrollView(page)->verticalScrollBar()->blockSignals(true);
    PageAccess::thumScrollView(page)->verticalScrollBar()->setValue(150 * 20);
    PageAccess::thumScrollView(page)->verticalScrollBar()->blockSignals(false);
    page.boundsDidChangeNotification(&other);
    EXPECT_EQ(loadedCount(), 12);
}
