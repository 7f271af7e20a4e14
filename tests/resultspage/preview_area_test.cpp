#include "ResultsHarness.h"

#include "disk/SVResultsPreviewArea.h"
#include "platform/Bundle.h"
#include "ui/SVCoverFlowView.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

bool showsNamed(const SVResultsPreviewArea &area, const char *name)
{
    const QImage shown = area.imgView()->pixmap().toImage();
    return shown == Bundle::imageNamed(QLatin1String(name)).convertToFormat(shown.format());
}

} // namespace

// The placeholder says that no file is chosen: it shows exactly then, also when a chosen
// file gives nothing to preview.
TEST(ResultsPreviewArea, PlaceholderOnlyWhileNothingIsChosen)
{
    Answers answers;
    ShownPage s(0);
    s.parent.show();
    s.place(L"/Vol/a/unreadable.jpg", 1);
    s.place(L"/Vol/a/layout.ctg", 1);
    s.page->ScanProgressFinished();
    QApplication::processEvents();
    SVResultsPreviewArea &area = *s.page->previewArea();
    ASSERT_TRUE(area.showsPlaceholder());
    EXPECT_TRUE(showsNamed(area, "init"));

    // The folder's first file is chosen with the folder.
    QTreeView *tree = s.page->outlineView;
    tree->expandAll();
    const QModelIndex folder = tree->indexBelow(s.tree()->index(0, 0));
    ASSERT_TRUE(folder.isValid());
    tree->setCurrentIndex(folder);
    QTableView *list = s.page->theTableView;
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_FALSE(area.showsPlaceholder());
    EXPECT_TRUE(showsNamed(area, "NoPreview"));

    list->clearSelection();
    EXPECT_TRUE(area.showsPlaceholder());
    list->selectRow(1);
    EXPECT_FALSE(area.showsPlaceholder());
    EXPECT_TRUE(area.showimageView()->isVisibleTo(&s.parent));

    // A folder without files leaves nothing chosen.
    tree->setCurrentIndex(s.tree()->index(0, 0));
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_TRUE(area.showsPlaceholder());
}

// A new scan keeps the cover flow when the user left the page in it.
TEST(ResultsPreviewArea, NewScanStaysInTheCoverFlow)
{
    Answers answers;
    ShownPage s(0);
    s.parent.show();
    s.place(L"/Vol/a/one.jpg", 1);
    s.page->ScanProgressFinished();
    s.page->changePreViewModel(2);
    ASSERT_TRUE(s.page->bCoverFlowModel());
    s.page->showView(&s.parent);
    s.page->timer()->stop();
    EXPECT_TRUE(s.page->bCoverFlowModel());
    // The found files wait behind the progress view, with the cover flow in the preview area.
    const QWidget *area = s.page->previewArea()->contentView();
    EXPECT_TRUE(s.page->previewArea()->coverFlowView()->isVisibleTo(area));
    EXPECT_FALSE(s.page->previewArea()->showimageView()->isVisibleTo(area));
}
