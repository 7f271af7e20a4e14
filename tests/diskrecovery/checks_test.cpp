/*
 * Exercises how a check mark spreads through the results tree, where a state is 0 for unchecked, 1
 * for checked and -2 for partly checked. The CheckState tests run the state functions on a bare
 * TestTree; the ResultChecks tests drive SVScanChecks on a page with its list, icons, selection
 * label and button. A click sets the whole branch below a folder and then recomputes the folders
 * above it from their direct content. The page tests share bSelected, which must be set before a
 * tree click for that click to count.
 */
#include "RecoveryHarness.h"

#include "disk/SVCheckState.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanChecks.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

int stateOf(TestTree &tree, const QString &path)
{
    return tree.folder(path)->isSelected();
}

// An empty setter, so the state functions can be tested on nodes that have no page to supply
// images.
const SVCheckState::IconSetter noIcons;

TEST(CheckState, NextStateOfAClickedFolder)
{
    EXPECT_EQ(SVCheckState::NewStateAfterChangeState(0), 1);
    EXPECT_EQ(SVCheckState::NewStateAfterChangeState(1), 0);
    // A partly checked folder is completed before it can be cleared, so going from -2 to 0 takes
    // two clicks.
    EXPECT_EQ(SVCheckState::NewStateAfterChangeState(-2), 1);
}

TEST(CheckState, PartlyCheckedFolderClickedChecksAllThenUnchecksAll)
{
    TestTree tree;
    SVScanInfoListNode *a = tree.entry("Vol/docs", "a.txt");
    SVScanInfoListNode *b = tree.entry("Vol/docs/old", "b.txt");
    SVScanInfoListNode *c = tree.entry("Vol/docs/old/older", "c.txt");
    // These start states are set by hand to agree with each other: a.txt is checked and old is
    // not, which makes docs partly checked, and Vol above it too.
    a->setIsSelected(1);
    tree.folder("Vol/docs")->setIsSelected(-2);
    tree.folder("Vol")->setIsSelected(-2);

    // The click returns the state it applied. Here -2 becomes 1 and reaches entries at three
    // depths; Vol holds nothing but docs, so it ends at 1 and not at -2.
    EXPECT_EQ(SVCheckState::clickFolder(tree.folder("Vol/docs"), noIcons), 1);
    for (const SVScanInfoListNode *entry : {a, b, c})
        EXPECT_EQ(entry->isSelected(), 1);
    for (const char *path : {"Vol/docs", "Vol/docs/old", "Vol/docs/old/older", "Vol"})
        EXPECT_EQ(stateOf(tree, path), 1) << path;

    // This click starts from the 1 that the first one left, so the same call now clears the
    // branch.
    EXPECT_EQ(SVCheckState::clickFolder(tree.folder("Vol/docs"), noIcons), 0);
    for (const SVScanInfoListNode *entry : {a, b, c})
        EXPECT_EQ(entry->isSelected(), 0);
    for (const char *path : {"Vol/docs", "Vol/docs/old", "Vol/docs/old/older", "Vol"})
        EXPECT_EQ(stateOf(tree, path), 0) << path;
}

TEST(CheckState, AncestorsFollowTheirDirectContent)
{
    TestTree tree;
    SVScanInfoListNode *x = tree.entry("Vol/a/b", "x");
    SVScanInfoListNode *y = tree.entry("Vol/a/b", "y");
    tree.entry("Vol/a/c", "z");      // a sibling folder stays unchecked
    y->setIsSelected(1);
    x->setIsSelected(1);
    // The walk starts at the folder that holds the edited entry, and the entry must already have
    // its new state, because b is judged by what x and y hold at that moment.
    SVCheckState::walkUp(x->parent(), true, 1, noIcons);
    EXPECT_EQ(stateOf(tree, "Vol/a/b"), 1);   // its last unchecked entry was checked
    EXPECT_EQ(stateOf(tree, "Vol/a"), -2);    // b checked, c not
    EXPECT_EQ(stateOf(tree, "Vol"), -2);      // a partly checked
    EXPECT_EQ(stateOf(tree, "Vol/a/c"), 0);   // beside the path: not recomputed
}

TEST(CheckState, FolderWithEntriesOfTheOtherStateBecomesPartlyChecked)
{
    TestTree tree;
    tree.entry("Vol/a", "own.txt");           // unchecked entry of a
    tree.entry("Vol/a/sub", "inner.txt");
    SVCheckState::clickFolder(tree.folder("Vol/a/sub"), noIcons);
    // All of a's sub-folders agree (1), but its own entry holds 0.
    EXPECT_EQ(stateOf(tree, "Vol/a"), -2);
    // A partly checked folder makes its parent partly checked even as the only child: Vol holds
    // nothing but a.
    EXPECT_EQ(stateOf(tree, "Vol"), -2);
}

TEST(CheckState, SameLevelLooksOnlyAtItsOwnKind)
{
    TestTree tree;
    SVScanInfoListNode *e = tree.entry("Vol/a", "e");
    tree.folder("Vol/a/s")->setIsSelected(0);
    e->setIsSelected(1);
    const SVScanInfoTreeNode *a = tree.folder("Vol/a");
    // The last argument picks the kind that is compared. With true the entry e answers, which
    // holds 1; with false the sub-folder s answers, which holds 0.
    EXPECT_TRUE(SVCheckState::sameLevelState(1, a, true));
    EXPECT_FALSE(SVCheckState::sameLevelState(1, a, false));
    EXPECT_TRUE(SVCheckState::GetSelectedOverItem(a, 1));
    // Now the entry agrees with the asked state 0, so the answer below can come from the
    // sub-folder alone.
    tree.folder("Vol/a/s")->setIsSelected(-2);
    e->setIsSelected(0);
    EXPECT_TRUE(SVCheckState::GetSelectedOverItem(a, 0));   // a partly checked sub-folder
}

// The page: clicks, refusals, thumbnails, the marked command and the selection line.
struct CheckedPage : RecoveryApp
{
    // Built after the RecoveryApp base, so page already exists when it is passed in.
    SVScanChecks checks{page};
    CheckedPage() : RecoveryApp(0)
    {
        // Two folders under one top folder: checking all of a still leaves Vol partly checked
        // because of b. The 1,500 bytes of one.txt are what the selection line test counts on.
        place("/Vol/a/one.txt", QByteArray(1500, 'a'), 1);
        place("/Vol/a/two.txt", "two", 1);
        place("/Vol/a/three.txt", "three", 1);
        place("/Vol/b/four.txt", "four", 2);
        showFolder("a");
    }
    // Takes the first top-level node, so at least one file must have been placed before; the
    // constructor does that ahead of showFolder.
    SVScanInfoTreeNode *vol() const { return page->leftTreeController()->content().front().get(); }
    // Gives nullptr for an unknown name, and the callers use the result unchecked, so pass only a
    // folder that was placed.
    SVScanInfoTreeNode *sub(const char *name) const
    {
        for (const SVScanInfoTreeNodePtr &node : vol()->children())
            if (node->nodeName() == QLatin1String(name))
                return node.get();
        return nullptr;
    }
    void showFolder(const char *name) { page->rightTableController()->setContent(sub(name)->fileChildren()); }
    SVScanInfoListNode *row(int r) const { return page->rightTableController()->entryAt(r); }
    // Replaces the highlight instead of adding to it, so an empty list leaves no row highlighted.
    // Rows widens each index to its full row, which matters because selectedRows() reports a row
    // only when all its columns are selected.
    void highlight(std::initializer_list<int> rows)
    {
        QItemSelectionModel *selection = page->theTableView->selectionModel();
        selection->clearSelection();
        for (int r : rows)
            selection->select(page->rightTableController()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST(ResultChecks, RefusedWhileScanningAndOnTheFolderName)
{
    CheckedPage p;
    p.app->setBScanFinish(false);
    bSelected = true;
    EXPECT_FALSE(p.checks.outlineViewSetObjectValue(QStringLiteral("nodeName"), p.sub("a")));
    EXPECT_FALSE(p.checks.clickCheckBox(0));
    EXPECT_EQ(p.sub("a")->isSelected(), 0);
    EXPECT_EQ(p.row(0)->isSelected(), 0);
    // A refusal during the scan does not use up the click: bSelected is still set, while the
    // accepted click further down clears it.
    EXPECT_TRUE(bSelected);

    p.app->setBScanFinish(true);
    bSelected = false;   // the click hit the name, not the check image
    EXPECT_FALSE(p.checks.outlineViewSetObjectValue(QStringLiteral("nodeName"), p.sub("a")));
    EXPECT_EQ(p.sub("a")->isSelected(), 0);

    bSelected = true;
    // Kept from before the click for comparison. The edit walks from a to Vol, and b lies beside
    // that path, so its image and state must stay as they were.
    const QImage besideThePath = p.sub("b")->nodeIcon();
    EXPECT_TRUE(p.checks.outlineViewSetObjectValue(QStringLiteral("nodeName"), p.sub("a")));
    EXPECT_FALSE(bSelected);
    EXPECT_EQ(p.sub("a")->isSelected(), 1);
    EXPECT_EQ(p.vol()->isSelected(), -2);
    EXPECT_EQ(p.sub("a")->nodeIcon(), p.page->selectImage());
    EXPECT_EQ(p.vol()->nodeIcon(), p.page->someSelectImage());
    EXPECT_EQ(p.sub("b")->nodeIcon(), besideThePath);
    EXPECT_EQ(p.sub("b")->isSelected(), 0);
}

TEST(ResultChecks, HighlightedRowsFollowTheClickedBox)
{
    CheckedPage p;
    p.highlight({0, 1, 2});
    // One box is clicked, yet all three highlighted rows go from 0 to 1. Folder a is then
    // complete, while Vol still has the unchecked b.
    EXPECT_TRUE(p.checks.clickCheckBox(1));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(p.row(r)->isSelected(), 1) << r;
    EXPECT_EQ(p.sub("a")->isSelected(), 1);
    EXPECT_EQ(p.vol()->isSelected(), -2);
    EXPECT_FALSE(p.checks.tableViewSetObjectValue(0, QStringLiteral("nodeName"), 1));   // not the check column
    EXPECT_EQ(p.row(1)->isSelected(), 1);
}

TEST(ResultChecks, SelectionLineAndRecoverButton)
{
    CheckedPage p;
    // The K stands for 1,000 bytes here: 1500 / 1000 gives 1.50, where a divisor of 1,024 would
    // give 1.46.
    EXPECT_EQ(SVScanChecks::selectionLine(1, 1500), QStringLiteral("You select 1.50K in 1 files"));
    p.highlight({});
    p.checks.updateSelectionLine();
    EXPECT_EQ(p.page->selectedFilesInfo->text(), QString());
    EXPECT_FALSE(p.page->recoveryBtn->isEnabled());

    p.highlight({0});
    // The click refreshes the label and the button itself; no call of updateSelectionLine is
    // needed after it.
    p.checks.clickCheckBox(0);   // one.txt, 1,500 bytes
    EXPECT_EQ(p.page->selectedFilesInfo->text(), QStringLiteral("You select 1.50K in 1 files"));
    EXPECT_TRUE(p.page->recoveryBtn->isEnabled());
    EXPECT_EQ(p.page->sizeOnDevice(), 4000u);
}

TEST(ResultChecks, ThumbnailOutsideTheListDoesNothing)
{
    CheckedPage p;
    // This entry belongs to folder b while the list shows a, so it has no row to edit.
    SVScanInfoListNode *elsewhere = p.sub("b")->fileChildren().front().get();
    p.checks.thumbnailCheckClicked(elsewhere);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(p.row(r)->isSelected(), 0) << r;
    EXPECT_EQ(elsewhere->isSelected(), 0);

    p.highlight({0, 1});
    p.checks.thumbnailCheckClicked(p.row(2));
    EXPECT_EQ(p.row(2)->isSelected(), 1);
    EXPECT_EQ(p.row(0)->isSelected(), 0);   // only the thumbnail's row is highlighted for the edit
    EXPECT_EQ(p.page->theTableView->selectionModel()->selectedRows().size(), 1);
    p.checks.thumbnailCheckClicked(p.row(2));
    EXPECT_EQ(p.row(2)->isSelected(), 0);
}

TEST(ResultChecks, CheckMarkedChecksExactlyTheMarkedEntries)
{
    CheckedPage p;
    p.checks.selectMarkedItemHandle({});
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(p.row(r)->isSelected(), 0) << r;
    EXPECT_EQ(p.sub("a")->isSelected(), 0);

    // Row 0 is checked but not marked. The command adds rows 1 and 2 without clearing row 0, so
    // all three end at 1 and the folder becomes fully checked.
    p.row(0)->setIsSelected(1);
    p.row(1)->setBMarked(true);
    p.row(2)->setBMarked(true);
    p.checks.selectMarkedItemHandle({});
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(p.row(r)->isSelected(), 1) << r;
    EXPECT_EQ(p.sub("a")->isSelected(), 1);
    EXPECT_FALSE(p.checks.bSelectThumMarked());
}

struct IconCase {
    const char *path;     // folder below the top level, as placed
    int state;
    const char *image;
};

// GoogleTest finds this through the argument's namespace and uses it to name a case; without it a
// failure would show the struct as raw bytes.
void PrintTo(const IconCase &c, std::ostream *out)
{
    *out << c.path << " " << c.state;
}

class KindIcons : public ::testing::TestWithParam<IconCase> {};

TEST_P(KindIcons, RawTreeFoldersGetTheirKindImages)
{
    RecoveryApp r(1);
    SVScanChecks checks(r.page);
    TestTree names;
    SVScanInfoTreeNode *folder = names.folder(QString::fromLatin1(GetParam().path));
    checks.setFolderIcon(folder, GetParam().state);
    // Needed before the comparison: two null images compare equal, so an image name that loads
    // nothing would otherwise pass.
    ASSERT_FALSE(folder->nodeIcon().isNull());
    EXPECT_EQ(folder->nodeIcon(), Bundle::imageNamed(QString::fromLatin1(GetParam().image)));
}

// JPG and jpg lead to the same family of images, and so does a folder one level deeper. The top
// folder Photo has a set of its own, with a different image for each of the three states.
INSTANTIATE_TEST_SUITE_P(ResultChecks, KindIcons, ::testing::Values(
    IconCase{"Photo/JPG", 1, "m_picture"},
    IconCase{"Photo/jpg", 0, "un_picture"},
    IconCase{"Photo/jpg/jpg 2", -2, "photoFile_someSelected"},
    IconCase{"Photo", 0, "un_photo"},
    IconCase{"Photo", 1, "m_Photo"},
    IconCase{"Photo", -2, "photo_someSelected"},
    IconCase{"Email", 1, "mail_Selected"},
    IconCase{"Document/pdf", -2, "doucFile_someSelected"}));

} // namespace
