#include "ResultsHarness.h"

#include "disk/SVResultsPreviewArea.h"
#include "platform/Bundle.h"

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
