// The results tree's expansion, the list's first row after a folder is chosen, and the main
// window that grows after a scan and returns to the pages' size when the page is left.
#include "ResultsHarness.h"

#include "disk/SVRightTableController.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(ResultsOutline, DeletedFileScansExpandTheirFirstFolder)
{
    ShownPage s(0);
    s.place(L"/Vol/a/x", 1);
    s.place(L"/Vol/b/y", 2);
    s.page->refreshOutlineView();
    // Both paths share the top folder, so row 0 is Vol with a and b beneath it. Vol must be open
    // and its first child, a, still closed.
    const QModelIndex top = s.tree()->index(0, 0);
    EXPECT_TRUE(s.page->outlineView->isExpanded(top));
    EXPECT_FALSE(s.page->outlineView->isExpanded(s.tree()->index(0, 0, top)));
}

TEST(ResultsOutline, RawScansExpandEveryTopFolderOnly)
{
    for (int mode : {1, 3}) {
        ShownPage s(mode);
        s.place(L"/jpg/f1.jpg", 1);
        s.place(L"/pdf/d1.pdf", 2);
        s.place(L"/zip/z1.zip", 3);
        // The loop below runs over whatever rows exist, so this keeps it from passing on a tree
        // with too few folders.
        ASSERT_GE(s.tree()->rowCount(), 3) << mode;
        s.page->refreshOutlineView();
        for (int row = 0; row < s.tree()->rowCount(); ++row) {
            const QModelIndex top = s.tree()->index(row, 0);
            EXPECT_TRUE(s.page->outlineView->isExpanded(top)) << mode << " row " << row;
            for (int sub = 0; sub < s.tree()->rowCount(top); ++sub)
                EXPECT_FALSE(s.page->outlineView->isExpanded(s.tree()->index(sub, 0, top)));
        }
    }
}

TEST(ResultsOutline, ChoosingAFolderHighlightsTheListsFirstRow)
{
    ShownPage s(0);
    s.place(L"/Vol/a/x", 1);
    s.place(L"/Vol/a/y", 1);
    // The finished flag is set before the page is told, so the page's end-of-scan handling already
    // sees a completed scan.
    s.app->setBScanFinish(true);
    s.page->ScanProgressFinished();
    s.page->refreshOutlineView();
    // The inner index is the top folder Vol and the outer one its first child, a. That folder
    // holds x and y, hence the two list rows expected below.
    const QModelIndex folder = s.tree()->index(0, 0, s.tree()->index(0, 0));
    // Selecting through the selection model emits selectionChanged as a user's choice would,
    // without needing mouse events or a visible window.
    s.page->outlineView->selectionModel()->select(folder, QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(s.page->rightTableController()->rowCount(), 2);
    const QModelIndexList rows = s.page->theTableView->selectionModel()->selectedRows();
    // selectedRows returns one index per fully selected row, so a size of one rules out both an
    // empty and a multiple selection.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().row(), 0);
}

TEST(ResultsWindow, GrowsAfterTheScanAndReturnsToThePagesSizeOnHome)
{
    // By default Qt quits the application when its last window closes, which would affect tests
    // that run later in the same process.
    qApp->setQuitOnLastWindowClosed(false);
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    Answers answers;
    // Locals are destroyed in reverse order, so the controller goes before the application object
    // that points to it. The pointer is therefore cleared at the end of the test.
    SVAppController app;
    SVMainWindowController controller;
    app.setM_mainWindowController(&controller);
    controller.awakeFromNib();
    controller.setCurrentScanType(ScanType::DeletedFiles);
    controller.showScanView(ScanType::DeletedFiles);
    SVScanViewController *page = controller.GetScanViewController();
    QMainWindow *window = controller.window();
    window->show();
    const QSize before = controller.contentView()->size();

    app.setBScanFinish(true);
    page->ScanProgressFinished();
    EXPECT_TRUE(controller.zoomButton());
    // A fixed size constraint would make the layout hold the window at its size hint, so growing
    // needs the default one as well as raised maximum sizes.
    EXPECT_EQ(window->layout()->sizeConstraint(), QLayout::SetDefaultConstraint);
    // QWIDGETSIZE_MAX is Qt's value for a widget without an upper limit.
    EXPECT_EQ(controller.contentView()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(window->maximumSize(), window->screen()->geometry().size());
    // The offscreen screen is smaller than the page: the content view is grown directly.
    controller.contentView()->resize(before.width() + 300, before.height() + 200);
    QCoreApplication::processEvents();
    // The page follows: its view fills the content, the list widens, the tree keeps its width.
    EXPECT_EQ(page->view()->width(), controller.contentView()->width());
    // From a content width of 896, growing by 300 gives 1196; a tree of 180 and a divider of 4
    // leave 1012 for the list. The loose bounds tell which side took the extra width without
    // fixing exact pixels.
    EXPECT_GT(page->theTableView->width(), 600);
    EXPECT_LT(page->outlineView->width(), 300);

    page->actHome();
    QCoreApplication::processEvents();
    // Going home must undo the growth made above, bringing back the pages' own size and switching
    // the zoom button off again.
    EXPECT_EQ(controller.contentView()->size(), QSize(896, 583));
    EXPECT_FALSE(controller.zoomButton());
    EXPECT_EQ(app.currentPage(), Page::Start);
    window->hide();
    app.setM_mainWindowController(nullptr);
}
