// The file-type check tree of the scan-options window: groups by position, check states and
// their icons, clicks on and beside the check images, and the 64-row reach of the commands.
#include "disk/CDragButton.h"
#include "disk/SVFileInfoController.h"
#include "disk/SVFileTypeOutline.h"
#include "disk/SVFilterOptWindowController.h"
#include "platform/Bundle.h"
#include "platform/Panels.h"
#include "ui/SVImageAndTextCell.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The values are indexes into rootNodes, so their order is that of the groups in the tree. The
// list of file types is laid out differently: its first elements belong to Document.
enum Group { Image, Video, Audio, Document, Archive, Email };

// The bundle root is process-wide, so it is set for the lifetime of this object only.
struct BuiltBundle {
    BuiltBundle() { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
    ~BuiltBundle() { Bundle::setRootPath({}); }
};

// The suffixes T0, T1 and so on belong to no known kind, so a test can recognise an element by its
// position alone and choose its starting state through the callback.
QVariantList fileTypes(int count, const std::function<bool(int)> &selected)
{
    QVariantList types;
    for (int i = 0; i < count; ++i)
        types.append(QVariantMap{{"fileSuffix", QStringLiteral("T%1").arg(i)},
                                 {"fileFullName", QStringLiteral("Type %1").arg(i)},
                                 {"fileType", "Test"},
                                 {"isSelected", selected(i)}});
    return types;
}

// The model owns the node; the pointer is good only while the model keeps its tree. There is no
// range check, so the groups must have been built.
SVFileInfoNode *group(const SVFileInfoController &model, Group g)
{
    return model.rootNodes()[size_t(g)].get();
}

SVFileInfoNode *leaf(const SVFileInfoController &model, Group g, int i)
{
    return group(model, g)->children()[size_t(i)].get();
}

// Builds 90 elements where the groups take 81, so nine are left over. It checks which slice each
// group gets, what becomes of the rest, and how a leaf that is off shows in its group.
TEST(FileTypeTree, ElementsJoinTheirGroupsByPosition)
{
    SVFileInfoController model;
    // Element 5 and element 85 are off; integers count as well as booleans.
    QVariantList types = fileTypes(90, [](int i) { return i != 5 && i != 85; });
    // Replaces one element by a known suffix with an integer state and without its other two keys,
    // which must be enough to make a checked node.
    types[6] = QVariantMap{{"fileSuffix", "PDF"}, {"isSelected", 1}};
    model.addNode(types);

    ASSERT_EQ(model.rootNodes().size(), 6u);
    // first and count describe the slices: Document 0 to 23, Audio 24 to 31, Video 32 to 46, Image
    // 47 to 69, Archive 70 to 75 and Email 76 to 80. They join without gaps and end before 81.
    const struct {
        Group group;
        const char *word;
        const char *fullName;
        int first, count;
    } groups[] = {{Image, "Image", "Support Image", 47, 23},        {Video, "Video", "Support Video", 32, 15},
                  {Audio, "Audio", "Support Audio", 24, 8},         {Document, "Document", "Support Document", 0, 24},
                  {Archive, "Archive", "Support Archive", 70, 6},   {Email, "Email", "Support Email", 76, 5}};
    for (const auto &g : groups) {
        const SVFileInfoNode *node = group(model, g.group);
        EXPECT_EQ(node->fileSuffix(), QLatin1String(g.word));
        EXPECT_EQ(node->fileFullName(), QLatin1String(g.fullName));
        EXPECT_FALSE(node->isLeaf());
        EXPECT_EQ(node->image(), QStringLiteral("folderIcon"));
        ASSERT_EQ(int(node->children().size()), g.count) << g.word;
        EXPECT_EQ(node->children().front()->fileSuffix(), QStringLiteral("T%1").arg(g.first)) << g.word;
        EXPECT_EQ(node->children().front()->parent(), node);
    }
    ASSERT_EQ(model.AllArray.size(), 90u);
    // Elements 81 to 89 are kept as nodes but get no parent, so the view has no index for them.
    for (int i = 81; i < 90; ++i) {
        EXPECT_EQ(model.AllArray[size_t(i)]->parent(), nullptr) << i;
        EXPECT_FALSE(model.indexFor(model.AllArray[size_t(i)].get()).isValid()) << "never shown";
    }
    EXPECT_EQ(model.AllArray[6]->image(), QStringLiteral("m_fileDocu"));
    EXPECT_EQ(model.AllArray[6]->isSelect(), 1);
    EXPECT_EQ(model.AllArray[7]->image(), QStringLiteral("folderIcon")) << "a suffix of no kind";

    // A type off by default starts unchecked; its group shows what its leaves hold.
    EXPECT_EQ(model.AllArray[5]->isSelect(), 0);
    // A group is 1 when all its leaves are checked, 0 when none is and -2 in between. Here one of
    // 24 Document leaves is off.
    EXPECT_EQ(group(model, Document)->isSelect(), -2);
    EXPECT_EQ(group(model, Document)->isSelectIcon(), QStringLiteral("rootSelectedSome"));
    EXPECT_EQ(group(model, Image)->isSelect(), 1);
    EXPECT_EQ(group(model, Image)->isSelectIcon(), QStringLiteral("rootFileSelected"));

    // Closing the window checks the tree; the types outside it keep their state.
    model.checkAll();
    EXPECT_EQ(model.AllArray[5]->isSelect(), 1);
    EXPECT_EQ(group(model, Document)->isSelect(), 1);
    EXPECT_EQ(model.AllArray[85]->isSelect(), 0);
    EXPECT_EQ(model.AllArray[86]->isSelect(), 1);
}

TEST(FileTypeTree, NoFileTypesLeavesTheGroupsEmpty)
{
    SVFileInfoController model;
    // An empty list passed in is taken as it is; only the call without an argument reads the
    // bundle's own list.
    model.addNode(QVariantList());
    EXPECT_EQ(model.rootNodes().size(), 6u);
    EXPECT_TRUE(model.AllArray.empty());
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
}

// A joined pair such as "TIF/TIFF" and each half alone find the same icon in any case, but "TIF/"
// is neither. An unknown suffix gives an empty name here; the folder icon such a leaf shows is
// chosen elsewhere.
TEST(FileTypeTree, IconsFollowTheKindWhateverTheCase)
{
    const struct {
        const char *suffix;
        const char *icon;
    } types[] = {{"TIF/TIFF", "m_picture"}, {"tif/tiff", "m_picture"}, {"Tif", "m_picture"},     {"tIFF", "m_picture"},
                 {"JPG", "m_picture"},      {"HTM/HTML", "m_fileDocu"}, {"Pdf", "m_fileDocu"},   {"AIF/AIFF", "m_filemusic"},
                 {"mid/MIDI", "m_filemusic"}, {"RM/RMVB", "m_fileVedio"}, {"MKV", "m_fileVedio"}, {"ZIP", "m_fileArch"},
                 {"xml", "mailSelected"},   {"XML", "mailSelected"},  {"emlx", "mailSelected"},  {"TIF/", ""},
                 {"EXE", ""},               {"", ""}};
    for (const auto &t : types)
        EXPECT_EQ(SVFileInfoController::getFileTypeIcon(QLatin1String(t.suffix)), QLatin1String(t.icon)) << t.suffix;

    // The function swaps the checked and the unchecked picture in both directions, so applying it
    // twice gives the first name back. Unlike the suffixes, icon names must match in case, and the
    // folder icon has no partner.
    const struct {
        const char *from, *to;
    } variants[] = {{"m_picture", "un_picture"}, {"un_picture", "m_picture"}, {"m_fileDocu", "un_fileDocu"},
                    {"un_filemusic", "m_filemusic"}, {"m_fileVedio", "un_fileVedio"}, {"m_fileArch", "un_fileArch"},
                    {"mailSelected", "mailunSelected"}, {"mailunSelected", "mailSelected"}, {"folderIcon", ""},
                    {"M_PICTURE", ""}};
    for (const auto &v : variants)
        EXPECT_EQ(SVFileInfoController::getFileSelectIcon(QLatin1String(v.from)), QLatin1String(v.to)) << v.from;
}

// The bundle member comes before the model and sets the root when it is built, so the path is in
// place when SetUp lets the model read the file types.
class BundleTree : public ::testing::Test
{
protected:
    void SetUp() override { model.addNode(); }
    BuiltBundle bundle;
    SVFileInfoController model;
};

// Walks one group through its three states. Every step starts from what the step before it left,
// so they cannot be reordered or run alone.
TEST_F(BundleTree, GroupStatesFollowTheirLeaves)
{
    ASSERT_EQ(model.AllArray.size(), 81u) << "the bundle's FileType.plist";
    SVFileInfoNode *archive = group(model, Archive);
    ASSERT_EQ(archive->children().size(), 6u);
    struct Step {
        const char *what;
        std::function<void()> act;
        int groupState;
        const char *groupIcon;
        int firstLeafState;
        const char *firstLeafIcon;
    };
    const std::vector<Step> steps = {
        {"uncheck one", [&] { model.clickTypeIcon(leaf(model, Archive, 0)); }, -2, "rootSelectedSome", 0, "un_fileArch"},
        {"uncheck the last checked",
         [&] {
             // Leaf 0 is off already. A click toggles, so including it would check it again and
             // the group would stay at -2.
             for (int i = 1; i < 6; ++i)
                 model.clickTypeIcon(leaf(model, Archive, i));
         },
         0, "rootunselect", 0, "un_fileArch"},
        {"check one of an unchecked group", [&] { model.clickTypeIcon(leaf(model, Archive, 3)); }, -2, "rootSelectedSome", 0,
         "un_fileArch"},
        {"check the last unchecked",
         [&] {
             // Leaf 3 was checked in the step before and is left out for the same reason.
             for (int i : {0, 1, 2, 4, 5})
                 model.clickTypeIcon(leaf(model, Archive, i));
         },
         1, "rootFileSelected", 1, "m_fileArch"},
        {"one click on the group unchecks all", [&] { model.clickStateIcon(archive); }, 0, "rootunselect", 0, "un_fileArch"},
        {"and checks all again", [&] { model.clickStateIcon(archive); }, 1, "rootFileSelected", 1, "m_fileArch"},
        {"a partly checked group is checked by a click",
         [&] {
             // Unchecking leaf 2 puts the group at -2. The click then checks everything: only a
             // fully checked group is unchecked by a click.
             model.clickTypeIcon(leaf(model, Archive, 2));
             model.clickStateIcon(archive);
         },
         1, "rootFileSelected", 1, "m_fileArch"},
    };
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(archive->isSelect(), s.groupState) << s.what;
        EXPECT_EQ(archive->isSelectIcon(), QLatin1String(s.groupIcon)) << s.what;
        EXPECT_EQ(leaf(model, Archive, 0)->isSelect(), s.firstLeafState) << s.what;
        EXPECT_EQ(leaf(model, Archive, 0)->image(), QLatin1String(s.firstLeafIcon)) << s.what;
        // Each leaf's picture has to agree with its own state, also for the leaves the table does
        // not name.
        for (const SVFileInfoNode::Ptr &l : archive->children())
            EXPECT_EQ(l->image(), QLatin1String(l->isSelect() == 1 ? "m_fileArch" : "un_fileArch")) << s.what;
    }
    EXPECT_EQ(group(model, Email)->isSelect(), 1) << "other groups untouched";
}

TEST_F(BundleTree, AClickChangesStatesOnlyOnTheCheckImage)
{
    const struct {
        int column;
        bool onImage;
        bool leafRow;
        bool changes;
    } cases[] = {
        {SVFileInfoController::RootNodeColumn, true, false, true},
        {SVFileInfoController::RootNodeColumn, false, false, false},
        {SVFileInfoController::FileSuffixColumn, true, true, true},
        {SVFileInfoController::FileSuffixColumn, false, true, false},
        {SVFileInfoController::FileSuffixColumn, true, false, false},   // a group row's type icon
    };
    for (const auto &c : cases) {
        // Starts every case from a fully checked tree, so a change shows as 0 and no change as 1.
        model.checkAll();
        const SVFileInfoNode *node = c.leafRow ? leaf(model, Video, 1) : group(model, Video);
        // This global tells the model whether the last click hit the check image. The view's cell
        // normally sets it; here the test does it by hand.
        bSelected = c.onImage;
        int clicks = 0;
        QObject::connect(&model, &SVFileInfoController::checkClicked, [&] { ++clicks; });
        // The value passed does not decide the result: with 1 given, a checked node still goes to
        // 0. The call means "clicked", and the model works out the new state.
        model.setData(model.indexFor(node, c.column), 1, Qt::CheckStateRole);
        EXPECT_EQ(node->isSelect(), c.changes ? 0 : 1) << c.column << c.onImage << c.leafRow;
        EXPECT_EQ(clicks, 1) << "the Start Scan check runs after every click";
        // The lambda counts into a variable of this pass, so the connection must not survive into
        // the next one.
        model.disconnect();
    }
    // Puts the global back so that later tests do not inherit a hit.
    bSelected = false;
}

// The outline in a window of its own, clicked with the mouse.
class Outline : public BundleTree
{
protected:
    // The base fills the model first, so the outline starts with complete groups.
    void SetUp() override
    {
        BundleTree::SetUp();
        host.resize(400, 2000);
        outline = new SVFileTypeOutline(&model, &host);
        outline->view()->setGeometry(0, 0, 400, 2000);
        host.show();
    }
    // Clicks at x, counted from the left edge of the viewport, at half the row's height. The row
    // must be on show, because visualRect is empty for an index under a collapsed group.
    void click(const QModelIndex &index, int x)
    {
        QTreeView *view = outline->view();
        const QPoint at(x, view->visualRect(index).center().y());
        for (QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // On release no button is held any more, so the set of pressed buttons is empty
            // although the event still names the left one.
            QMouseEvent event(kind, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              kind == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }
    // As a member of the derived fixture, the window is destroyed before the base's model, which
    // its view displays.
    QWidget host;
    SVFileTypeOutline *outline = nullptr;
};

// Pins the positions of the two check images. On a group row x = 30 hits the state icon and 60
// misses it; in the suffix column of a leaf 92 hits and 110 lands on the text.
TEST_F(Outline, TheCheckImagesLieWhereTheCellLooksForThem)
{
    const QModelIndex image = model.indexFor(group(model, Image));
    click(image, 60);
    EXPECT_EQ(group(model, Image)->isSelect(), 1) << "beside the state icon";
    click(image, 30);
    EXPECT_EQ(group(model, Image)->isSelect(), 0);
    EXPECT_EQ(leaf(model, Image, 0)->isSelect(), 0);

    outline->view()->expand(image);
    const QModelIndex jpg = model.indexFor(leaf(model, Image, 0), SVFileInfoController::FileSuffixColumn);
    click(jpg, 110);
    EXPECT_EQ(leaf(model, Image, 0)->isSelect(), 0) << "on the suffix text";
    click(jpg, 92);
    EXPECT_EQ(leaf(model, Image, 0)->isSelect(), 1);
    EXPECT_EQ(leaf(model, Image, 0)->image(), QStringLiteral("m_picture"));
    // The click on the group had unchecked every Image leaf, so one checked leaf makes it partly
    // checked.
    EXPECT_EQ(group(model, Image)->isSelect(), -2);
}

// A row counts as checked only with state 1, and only shown rows are looked at. With every group
// at -2 and closed there is none, although most leaves are still checked.
TEST_F(Outline, CollapsedPartlyCheckedGroupsLeaveNoCheckedRow)
{
    bool enabled = true;
    QObject::connect(outline, &SVFileTypeOutline::scanEnabledChanged, [&](bool on) { enabled = on; });
    for (int g = Image; g <= Email; ++g)
        model.clickTypeIcon(leaf(model, Group(g), 0));
    outline->view()->clearSelection();
    EXPECT_FALSE(outline->hasCheckedRow());
    EXPECT_FALSE(enabled);
    outline->view()->expand(model.indexFor(group(model, Email)));
    EXPECT_TRUE(outline->hasCheckedRow()) << "its checked leaves are on show";
    EXPECT_TRUE(enabled);
}

// MarkAll selects the rows, and Select or Unselect then visits rows 0 to 63 only. Expanded, each
// group takes one row plus its leaves, 87 in all, so the limit falls in the middle of Document.
TEST_F(Outline, CommandsReachOnlyTheFirstSixtyFourRows)
{
    outline->view()->expandAll();
    // Shown rows: Image 0 to 23, Video 24 to 39, Audio 40 to 48, Document 49 to 73, Archive 74...
    ASSERT_EQ(outline->rowNode(49), group(model, Document));
    ASSERT_EQ(outline->rowNode(74), group(model, Archive));
    outline->MarkAll();
    outline->Unselect();
    EXPECT_EQ(group(model, Audio)->isSelect(), 0);
    EXPECT_EQ(group(model, Document)->isSelect(), 0) << "its row is among the first 64";
    EXPECT_EQ(group(model, Archive)->isSelect(), 1) << "row 74 is not visited";
    EXPECT_EQ(group(model, Email)->isSelect(), 1);
    EXPECT_FALSE(outline->hasCheckedRow()) << "the checked rows lie past row 63";

    // Turns the two far groups off, so that the coming Select would show it if it reached them.
    for (int g : {Archive, Email})
        model.clickStateIcon(group(model, Group(g)));
    outline->MarkAll();
    outline->Select();
    EXPECT_EQ(group(model, Image)->isSelect(), 1);
    EXPECT_EQ(group(model, Document)->isSelect(), 1) << "a group checks all its leaves, shown or not";
    // This leaf is on row 73, past the limit; it is checked through its group on row 49.
    EXPECT_EQ(leaf(model, Document, 23)->isSelect(), 1);
    EXPECT_EQ(group(model, Archive)->isSelect(), 0) << "row 74 is not visited";
    EXPECT_EQ(group(model, Email)->isSelect(), 0);
    EXPECT_TRUE(outline->hasCheckedRow());
    // Document's leaves start on row 50, so leaf 14 is on row 64, the first one the commands skip.
    // Email's last leaf is on row 86, and after it there is no node.
    EXPECT_EQ(outline->rowNode(64), leaf(model, Document, 14));
    EXPECT_EQ(outline->rowNode(86), leaf(model, Email, 4));
    EXPECT_EQ(outline->rowNode(87), nullptr);
}

// The outline is attached while the model is still empty, so it has to notice the filling itself
// and report that nothing is checked.
TEST(FileTypeOutline, ABuildWithEveryTypeOffLeavesStartScanDisabled)
{
    SVFileInfoController model;
    QWidget host;
    SVFileTypeOutline outline(&model, &host);
    bool enabled = true;
    QObject::connect(&outline, &SVFileTypeOutline::scanEnabledChanged, [&](bool on) { enabled = on; });
    model.addNode(fileTypes(81, [](int) { return false; }));
    EXPECT_EQ(group(model, Email)->isSelect(), 0);
    EXPECT_FALSE(enabled);
}

// Plays a user who changes the types and the range in the open window and closes it without
// starting. The next opening must show none of that.
TEST(FilterOptWindow, ClosingChecksEveryTypeAndTheNextOpeningSelectsTheWholePartition)
{
    BuiltBundle bundle;
    SVFilterOptWindowController window;
    window.showWindow();
    SVFileInfoController *model = window.GetFileInfoController();
    ASSERT_NE(model, nullptr);
    window.setPartitionLength(1'000'000);
    int windows = 0;
    // The body runs while showView has the window open, so its checks see what the user would see.
    Panels::setResponder([&](const PanelRequest &request) -> QVariant {
        EXPECT_EQ(request.kind, PanelRequest::Window);
        EXPECT_TRUE(window.mainWindow()->isVisible());
        ++windows;
        window.tabView->setCurrentIndex(0);
        for (const SVFileInfoNode::Ptr &g : model->rootNodes())
            model->clickStateIcon(g.get());
        window.outline()->view()->clearSelection();
        EXPECT_FALSE(window.scanButton->isEnabled()) << "no type checked";
        // A single checked leaf is enough for Start Scan, but its group has to be expanded first,
        // since leaves of a closed group do not count.
        model->clickTypeIcon(model->rootNodes()[Image]->children()[2].get());
        window.outline()->view()->expand(model->indexFor(model->rootNodes()[Image].get()));
        EXPECT_TRUE(window.scanButton->isEnabled());
        window.handlesMoved(100, 200);
        // Answers like a window closed without Start Scan, so the flag checked below stays false.
        return 0;
    });
    window.showView();
    // The lambda refers to locals of this test, so it must not stay behind in the process-wide
    // responder.
    Panels::setResponder(nullptr);
    EXPECT_EQ(windows, 1);
    EXPECT_FALSE(window.mainWindow()->isVisible());
    EXPECT_FALSE(window.scanParamFlag);
    for (const SVFileInfoNode::Ptr &g : model->rootNodes()) {
        EXPECT_EQ(g->isSelect(), 1);
        EXPECT_EQ(g->isSelectIcon(), QStringLiteral("rootFileSelected"));
        for (const SVFileInfoNode::Ptr &l : g->children())
            EXPECT_EQ(l->isSelect(), 1);
    }
    EXPECT_EQ(model->rootNodes()[Image]->children()[0]->image(), QStringLiteral("m_picture"));
    EXPECT_TRUE(window.scanButton->isEnabled());
    const QModelIndexList selected = window.outline()->view()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model->nodeFor(selected[0]), model->rootNodes()[Image].get());

    // Gives the same length again: the range must go back to the whole partition even though the
    // length did not change. The handles were left at 100 and 200, and the bar spans its full 500
    // again.
    window.setPartitionLength(1'000'000);
    EXPECT_EQ(window.startScanSector, 0);
    EXPECT_EQ(window.endScanSector, 1'000'000);
    EXPECT_EQ(window.dragButton->geometry(), QRect(0, 0, 500, 17));
}

} // namespace
