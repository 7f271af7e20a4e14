#include "FakeThumbItem.h"

#include "disk/SVScanInfoListNode.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "ui/WrappedViewLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Posted
{
    QString name;
    int value;
};

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        grid.resize(640, 600);
        for (const char *name : {"CancledOrBmarkedAllArray", "CancledOrIphoneBmarkedAllArray",
                                 "CancledOrSelectedAllArray", "CancledOrSelectedIphoneBmarkedAllArray"}) {
            NotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(name),
                                                            [this](const Notification &n) {
                                                                posted.push_back({n.name, n.object.toInt()});
                                                            });
        }
    }

    std::vector<SVThumbItem *> films(int count, const char *suffix = "m4a")
    {
        std::vector<SVThumbItem *> list;
        for (int i = 0; i < count; ++i) {
            auto record = std::make_unique<FakeThumbItem>(
                QStringLiteral("rec%1.%2").arg(i).arg(QString::fromLatin1(suffix)), &scanOver);
            list.push_back(record.get());
            owned.push_back(std::move(record));
        }
        return list;
    }

    // With kind 1 a click is reported as CancledOrIphoneBmarkedAllArray; the disk test passes 0
    // and gets CancledOrBmarkedAllArray.
    void fillBackup(int count)
    {
        grid.setlayout();
        grid.showNodeViewFormChildArray(films(count), 1);
    }

    bool lit(int index) const { return grid.viewNodes()[size_t(index)]->Value(); }
    void setLit(int index, bool on) { grid.viewNodes()[size_t(index)]->setValue(on); }
    FakeThumbItem *record(int index) const
    {
        return static_cast<FakeThumbItem *>(grid.viewNodes()[size_t(index)]->nodeHandle());
    }
    static FakeThumbItem *fake(SVThumbItem *item) { return static_cast<FakeThumbItem *>(item); }
    // The y-up centre of the cell at column c, row r (from the top).
    static QPointF cellCentre(int c, int r) { return QPointF(85 + 155 * c, 520 - 150 * r); }

    bool scanOver = true;
    SVThumShowView grid;
    QObject observer;
    std::vector<Posted> posted;
    std::vector<std::unique_ptr<FakeThumbItem>> owned;
};
}

// Cells are 140 wide with a gap of 15, so column c starts at 15 + 155 * c. The fourth ends at 480
// + 140 = 620, within the right limit of 640 - 15 = 625; a fifth would end at 775, so it opens the
// next row, 150 lower.
TEST_F(GridTest, CellsFlowInRowsOfTheGridsWidth)
{
    fillBackup(6);
    ASSERT_EQ(grid.viewNodes().size(), 6u);
    EXPECT_EQ(grid.viewNodes()[0]->frame(), QRect(15, 10, 140, 140));
    EXPECT_EQ(grid.viewNodes()[3]->frame(), QRect(480, 10, 140, 140));
    EXPECT_EQ(grid.viewNodes()[4]->frame(), QRect(15, 160, 140, 140));
    ASSERT_TRUE(grid.viewNodes()[4]->rootView());
    EXPECT_EQ(grid.viewNodes()[4]->rootView()->parentWidget(), &grid);
    EXPECT_EQ(grid.viewNodes()[4]->rootView()->geometry(), QRect(15, 160, 140, 140));
    EXPECT_EQ(grid.gridKind(), 1);
}

TEST_F(GridTest, PlainClickInsideAMultiHighlightChangesNothing)
{
    fillBackup(5);
    for (int i : {0, 1, 2})
        setLit(i, true);
    grid.mouseDownAt(cellCentre(1, 0), Qt::NoModifier);
    EXPECT_TRUE(lit(0) && lit(1) && lit(2));
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(record(0)->marked);   // step 4 did not run either
}

TEST_F(GridTest, PlainClickOnTheOnlyHighlightClearsItAndReportsZero)
{
    fillBackup(5);
    grid.mouseDownAt(cellCentre(2, 0), Qt::NoModifier);
    EXPECT_TRUE(lit(2));
    EXPECT_TRUE(record(2)->marked);
    posted.clear();
    grid.mouseDownAt(cellCentre(2, 0), Qt::NoModifier);
    EXPECT_FALSE(lit(2));
    EXPECT_FALSE(record(2)->marked);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, QStringLiteral("CancledOrIphoneBmarkedAllArray"));
    EXPECT_EQ(posted[0].value, 0);
    EXPECT_TRUE(grid.isAccpectKeyDown());
}

TEST_F(GridTest, MarksAreSetAfterTheObserverClearedThem)
{
    fillBackup(3);
    QObject page;
    NotificationCenter::defaultCenter().addObserver(&page, QStringLiteral("CancledOrIphoneBmarkedAllArray"),
                                                    [&](const Notification &) {
                                                        for (auto &r : owned)
                                                            r->marked = false;
                                                    });
    grid.mouseDownAt(cellCentre(1, 0), Qt::NoModifier);
    EXPECT_TRUE(record(1)->marked);
}

TEST_F(GridTest, ShiftOrControlClickTogglesOneCellAndPostsNothing)
{
    fillBackup(5);
    setLit(0, true);
    setLit(4, true);
    grid.mouseDownAt(cellCentre(1, 0), Qt::ShiftModifier);
    grid.mouseDownAt(cellCentre(0, 1), Qt::ControlModifier);
    EXPECT_TRUE(lit(0) && lit(1) && !lit(2) && !lit(3) && !lit(4));
    EXPECT_TRUE(posted.empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(record(i)->marked, lit(i)) << i;
}

TEST_F(GridTest, PlainClickOnEmptySpaceClearsEveryHighlight)
{
    fillBackup(5);
    setLit(0, true);
    // x 600 lies in the fourth column, but y-up 20 is 580 from the top, below the two rows, which
    // end at 300.
    grid.mouseDownAt(QPointF(600, 20), Qt::NoModifier);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(lit(i));
    ASSERT_EQ(posted.size(), 1u);
}

TEST_F(GridTest, MousePressesReachTheGridThroughTheCellsImage)
{
    fillBackup(2);
    grid.show();
    QWidget *root = grid.viewNodes()[1]->rootView();
    const QPointF inRoot(70, 60);
    // Sent to the cell's root view, so the position has to be converted on its way to the grid.
    // Cell 1 starts at (170, 10) from the top left, which gives x 170 + 70 = 240 and y-up 600 - 10
    // - 60 = 530.
    QMouseEvent press(QEvent::MouseButtonPress, inRoot, root->mapToGlobal(inRoot), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(root, &press);
    EXPECT_TRUE(lit(1));
    EXPECT_EQ(grid.mouseDownLocation(), QPointF(170 + 70, 600 - 10 - 60));
}

// The grid is shown and accepts key equivalents, so the lack of cells is what keeps it silent.
// Ctrl+A still counts as handled and returns true.
TEST_F(GridTest, GridWithoutCellsPostsNothing)
{
    grid.show();
    grid.mouseDownAt(QPointF(50, 500), Qt::NoModifier);
    grid.setIsAccpectKeyDown(true);
    EXPECT_TRUE(grid.performKeyEquivalent(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")));
    NotificationCenter::defaultCenter().post(QStringLiteral("MenuSelectedAllArray"));
    EXPECT_TRUE(posted.empty());
}

// A step is 155 sideways or 150 up and down, and is dropped whole if it would leave the 640 by 600
// grid. Right from 480 gives 635 and is taken; from 490 it would give 645, so the cursor stays.
// Down from 120 would give -30, Up from 500 would give 650. The call returns true even when the
// cursor stays.
TEST_F(GridTest, CursorMovesByTheCellPitch)
{
    fillBackup(8);
    grid.setIsAccpectKeyDown(true);
    const struct { QPointF from; int key; QPointF to; } cases[] = {
        {{100, 300}, Qt::Key_Left, {100, 300}},
        {{200, 300}, Qt::Key_Left, {45, 300}},
        {{480, 300}, Qt::Key_Right, {635, 300}},
        {{490, 300}, Qt::Key_Right, {490, 300}},
        {{100, 120}, Qt::Key_Down, {100, 120}},
        {{100, 300}, Qt::Key_Down, {100, 150}},
        {{100, 300}, Qt::Key_Up, {100, 450}},
        {{100, 500}, Qt::Key_Up, {100, 500}},
    };
    for (const auto &c : cases) {
        grid.setMouseDownLocation(c.from);
        EXPECT_TRUE(grid.performKeyEquivalent(c.key, Qt::NoModifier, {}));
        EXPECT_EQ(grid.mouseDownLocation(), c.to) << c.from.x() << "," << c.from.y() << " key " << c.key;
    }
    EXPECT_FALSE(grid.performKeyEquivalent(Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
}

TEST_F(GridTest, ArrowHighlightsTheCellUnderTheCursorOnly)
{
    fillBackup(8);
    grid.setIsAccpectKeyDown(true);
    setLit(5, true);
    grid.setMouseDownLocation(cellCentre(0, 0));
    grid.performKeyEquivalent(Qt::Key_Right, Qt::NoModifier, {});
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lit(i), i == 1) << i;
    EXPECT_FALSE(record(5)->marked);    // keys copy nothing into the marks

    setLit(3, true);
    grid.setMouseDownLocation(QPointF(100, 120));
    grid.performKeyEquivalent(Qt::Key_Down, Qt::NoModifier, {});
    EXPECT_TRUE(lit(1) && lit(3));         // Down at the bottom changes nothing
}

TEST_F(GridTest, SelectAllKeyFollowsTheKeyEquivalentSwitch)
{
    fillBackup(3);
    EXPECT_FALSE(grid.performKeyEquivalent(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")));
    EXPECT_TRUE(posted.empty());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(&grid, &key);
    EXPECT_TRUE(lit(0) && lit(1) && lit(2));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, QStringLiteral("CancledOrIphoneBmarkedAllArray"));
    EXPECT_EQ(posted[0].value, 1);
    EXPECT_FALSE(record(0)->marked);    // the marks come from the post's observer
}

// In the key press path Up moves nothing and leaves the event unaccepted, so Qt offers it to the
// parent widget. The cell under the unmoved cursor, here cell 4, is highlighted all the same.
TEST_F(GridTest, KeyDownArrowsMoveOnlySidewaysAndGoOnToTheScrollArea)
{
    fillBackup(8);
    grid.setMouseDownLocation(cellCentre(0, 1));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(grid.mouseDownLocation(), cellCentre(0, 1));
    EXPECT_FALSE(up.isAccepted());
    EXPECT_TRUE(lit(4));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&grid, &right);
    EXPECT_EQ(grid.mouseDownLocation(), cellCentre(1, 1));
    EXPECT_TRUE(lit(5) && !lit(4));
}

// Forty cells in rows of four need 10 + 9 * 150 + 140 = 1500, the height given to the grid and the
// document.
TEST_F(GridTest, UpAndDownScrollTheEnclosingScrollArea)
{
    QScrollArea area;
    area.resize(660, 320);
    auto *document = new QWidget;
    document->resize(640, 1500);
    area.setWidget(document);
    grid.setParent(document);
    grid.setGeometry(0, 0, 640, 1500);
    grid.setlayout();
    grid.showNodeViewFormChildArray(films(40), 1);
    area.show();
    grid.setIsAccpectKeyDown(true);
    // Read after show, so that the frame and scroll bars are already taken off the area's 320.
    const int visible = area.viewport()->height();
    grid.setMouseDownLocation(QPointF(85, 1370));
    grid.performKeyEquivalent(Qt::Key_Down, Qt::NoModifier, {});
    EXPECT_EQ(grid.mouseDownLocation(), QPointF(85, 1220));
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);       // still within the first screen
    // The cursor goes to 900 - 150 = 750, and the view's bottom edge ends 90 below it, at 660.
    grid.setMouseDownLocation(QPointF(85, 900));
    grid.performKeyEquivalent(Qt::Key_Down, Qt::NoModifier, {});
    // the visible area's top edge comes to y-up 750 + visible - 90
    EXPECT_EQ(area.verticalScrollBar()->value(), 1500 - (750 + visible - 90));
    // Going up, the edge is reckoned from the old position, 300, and not from the new one, 450.
    // The view's bottom edge is then at 210.
    grid.setMouseDownLocation(QPointF(85, 300));
    grid.performKeyEquivalent(Qt::Key_Up, Qt::NoModifier, {});
    EXPECT_EQ(area.verticalScrollBar()->value(), 1500 - (300 + visible - 90));
    EXPECT_EQ(grid.mouseDownLocation(), QPointF(85, 450));
    // The cursor goes to 70, and 90 below that is -20, under the grid's bottom, so the bar stops
    // at its maximum.
    grid.setMouseDownLocation(QPointF(85, 220));
    grid.performKeyEquivalent(Qt::Key_Down, Qt::NoModifier, {});
    EXPECT_EQ(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
    // The grid is a fixture member. Left as a child of document, it would be deleted along with
    // area and then destroyed a second time with the fixture.
    grid.setParent(nullptr);
}

TEST_F(GridTest, BackupFillSequenceKeepsTheKindAt15OnTheFirstFill)
{
    std::vector<SVThumbItem *> roll = films(6);
    EXPECT_EQ(grid.currentNodeType(), 15);
    grid.setlayout();
    grid.showPreivewNodeView(roll, 0, 3);
    EXPECT_EQ(grid.currentNodeType(), 15);
    // A freed cell's address may be reused: its end is what tells a rebuild.
    QPointer<SVThumNodeView> first = grid.viewNodes()[0].get();
    setLit(2, true);

    grid.setlayout();
    grid.showPreivewNodeView(roll, 0, 3);                  // rebuilds: the kind was 15
    EXPECT_EQ(grid.currentNodeType(), 3);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(lit(2));
    first = grid.viewNodes()[0].get();
    setLit(1, true);

    scanOver = false;
    grid.setlayout();
    grid.showPreivewNodeView(roll, 0, 3);                  // same kind, same records: kept
    EXPECT_EQ(grid.viewNodes()[0].get(), first.data());
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(grid.viewNodes()[0]->isBoxEnabled());
    EXPECT_EQ(grid.thumAllArray().size(), 6u);
}

TEST_F(GridTest, BackupFillWithOtherRecordsOfTheSameCountRebuilds)
{
    grid.showPreivewNodeView(films(4), 0, 3);
    grid.showPreivewNodeView(films(4), 0, 3);
    std::vector<SVThumbItem *> other = films(4);
    record(0)->marked = true;
    grid.showPreivewNodeView(other, 0, 3);
    EXPECT_EQ(record(0), other[0]);
    EXPECT_EQ(grid.thumAllArray(), other);
}

TEST_F(GridTest, BackupFillClearsMarksAndLoadsThePreviewCount)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("p"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    std::vector<SVThumbItem *> roll = films(10, "png");
    for (SVThumbItem *r : roll) {
        fake(r)->path = picture;
        fake(r)->marked = true;
    }
    grid.showPreivewNodeView(roll, 4, 3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(grid.viewNodes()[size_t(i)]->isload(), i < 4) << i;
        EXPECT_FALSE(roll[size_t(i)]->thumbMarked());
    }
    grid.showNodeQTMoiveImageFromRange(8, 100, 1);          // cut at the cell count
    EXPECT_TRUE(grid.viewNodes()[9]->isload());
    EXPECT_FALSE(grid.viewNodes()[7]->isload());
    grid.showNodeQTMoiveImageFromRange(5, 2, 0);            // flag 0: nothing
    EXPECT_FALSE(grid.viewNodes()[5]->isload());

    setLit(7, true);
    grid.resize(330, 600);
    grid.setlayout();
    grid.rerizeNodeView(1, 4, 2);
    EXPECT_TRUE(grid.viewNodes()[4]->isload() && grid.viewNodes()[5]->isload());
    EXPECT_FALSE(grid.viewNodes()[6]->isload());
    EXPECT_TRUE(roll[7]->thumbMarked());
    EXPECT_EQ(grid.viewNodes()[2]->frame(), QRect(15, 160, 140, 140));
}

TEST_F(GridTest, DiskFillsCarryMarksAcrossPages)
{
    std::vector<std::unique_ptr<SVScanInfoListNode>> entries;
    std::vector<SVThumbItem *> page1, page2;
    for (int i = 0; i < 6; ++i) {
        entries.push_back(std::make_unique<SVScanInfoListNode>());
        entries.back()->setNodeName(QStringLiteral("f%1.txt").arg(i));
        (i < 3 ? page1 : page2).push_back(entries.back().get());
    }
    entries[4]->setBMarked(true);
    grid.setlayout();
    grid.showNodeViewFormChildArray(page1, 0);
    EXPECT_EQ(grid.gridKind(), 0);
    setLit(1, true);
    grid.setlayout();
    grid.showNodeViewFormChildArray(std::vector<SVThumbItem *>{}, 0);   // empty: cells stay
    ASSERT_EQ(grid.viewNodes().size(), 3u);
    grid.setlayout();
    grid.showNodeViewFormChildArray(page2, 0);
    EXPECT_TRUE(entries[1]->bMarked());
    EXPECT_TRUE(lit(1));                                    // entry 4's mark became its highlight
    grid.mouseDownAt(cellCentre(0, 0), Qt::NoModifier);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, QStringLiteral("CancledOrBmarkedAllArray"));
    EXPECT_EQ(grid.currentNodeType(), 15);
}

TEST_F(GridTest, MenuOpeningHighlightsItsCellAndEnablesTheFirstItemByChecks)
{
    std::vector<SVThumbItem *> roll = films(5);
    grid.showPreivewNodeView(roll, 0, 3);
    SVThumNodeView &cell = *grid.viewNodes()[3];
    cell.menuNeedsUpdate(cell.thumMenu());
    EXPECT_FALSE(cell.thumMenu()->actions()[0]->isEnabled());
    EXPECT_TRUE(cell.thumMenu()->actions()[1]->isEnabled());
    EXPECT_TRUE(lit(3));
    EXPECT_TRUE(record(3)->marked);

    fake(roll[0])->checkState = 1;
    setLit(1, true);
    cell.menuNeedsUpdate(cell.thumMenu());                  // inside a multi-highlight: kept
    EXPECT_TRUE(cell.thumMenu()->actions()[0]->isEnabled());
    EXPECT_TRUE(lit(1) && lit(3));

    SVThumShowView other;                                   // another grid ignores the menu
    other.showPreivewNodeView(films(2), 0, 3);
    grid.viewNodes()[0]->menuNeedsUpdate(grid.viewNodes()[0]->thumMenu());
    EXPECT_FALSE(other.viewNodes()[0]->Value());
    EXPECT_TRUE(lit(0) && !lit(1) && !lit(3));
}

// Both grids have cells, but only one is shown, so two requests must give exactly two posts. The
// value is 1 for select and 2 for unselect.
TEST_F(GridTest, SelectAllRequestsActOnlyOnTheGridOnShow)
{
    grid.showPreivewNodeView(films(3), 0, 3);
    SVThumShowView hidden;
    hidden.showPreivewNodeView(films(2), 0, 3);
    grid.show();
    NotificationCenter::defaultCenter().post(QStringLiteral("MenuSelectedAllArray"));
    NotificationCenter::defaultCenter().post(QStringLiteral("MenuUnSelectedAllArray"));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray"));
    EXPECT_EQ(posted[0].value, 1);
    EXPECT_EQ(posted[1].value, 2);
}

TEST_F(GridTest, CheckBoxOperations)
{
    std::vector<SVThumbItem *> roll = films(4);
    fake(roll[1])->checkState = 1;
    fake(roll[2])->checkState = 2;
    grid.showPreivewNodeView(roll, 0, 3);
    grid.ReFreshSelectedTitleState();
    EXPECT_FALSE(grid.viewNodes()[0]->isChecked());
    EXPECT_TRUE(grid.viewNodes()[1]->isChecked());
    EXPECT_TRUE(grid.viewNodes()[2]->isChecked());
    grid.handleSelectAllNodeView(true);
    EXPECT_TRUE(grid.viewNodes()[3]->isChecked());
    EXPECT_TRUE(grid.viewNodes()[3]->titleBox()->isChecked());
    grid.handleSelectAllNodeView(false);
    EXPECT_FALSE(grid.viewNodes()[1]->isChecked());
    fake(roll[3])->marked = true;
    grid.ReFreshTitleState(true);
    EXPECT_TRUE(grid.viewNodes()[3]->isChecked());
    EXPECT_FALSE(grid.viewNodes()[2]->isChecked());
    scanOver = false;
    grid.refreshNodeCheckBox();
    EXPECT_FALSE(grid.viewNodes()[0]->isBoxEnabled());
    EXPECT_FALSE(grid.viewNodes()[0]->titleBox()->isEnabled());
    grid.removeSubView();
    EXPECT_TRUE(grid.viewNodes().empty());
    grid.showPreivewNodeView(roll, 0, 5);                   // after removeSubView the kind is taken
    EXPECT_EQ(grid.currentNodeType(), 5);
}

// The first call writes 2.5 but returns 0.5, so the stored and the returned number are not the
// same thing. A value already stored, here 7, is neither overwritten nor returned.
TEST(GridDefaults, LayoutDurationWritesItsDefaultOnce)
{
    QTemporaryDir dir;
    // These settings affect QSettings objects created later, so they come before the grid.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    SVThumShowView grid;
    EXPECT_EQ(grid.layoutDuration(), 0.5);
    EXPECT_EQ(QSettings().value(QStringLiteral("layoutDuration")).toDouble(), 2.5);
    QSettings().setValue(QStringLiteral("layoutDuration"), 7);
    EXPECT_EQ(grid.layoutDuration(), 0.5);
    EXPECT_EQ(QSettings().value(QStringLiteral("layoutDuration")).toInt(), 7);
}
