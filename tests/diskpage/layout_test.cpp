// Where the disk page shows its buttons, lists and option controls in each mode, at the
// wizard's window size and at the taller size of a scan; faces that fill their buttons; row
// texts centred on their icons; outline icons inside their own rows.
#include "DiskPageHarness.h"

#include "disk/SVDeepDiskInfoController.h"
#include "disk/SVDiskInfoController.h"
#include "disk/SVLostDrivesController.h"
#include "disk/SVLostPartitionController.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "tests/common/FrameTable.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVImageAndTextCell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kWizardHeight = 583;
constexpr int kScanHeight = 586;

// Two drives with partitions, and a search that finds two partitions.
void scriptDevices(FakeDiskScript *script)
{
    script->devices = {{1, "disk0", 0, 976'562'500, 0}, {2, "Mac", 40, 488'281'250, 175},
                       {2, "Win", 0, 1000, 11},         {1, "usb", 0, 31'250'000, 0},
                       {2, "Data", 2048, 2'097'152, 11}};
    script->lostPartitions = {{2, "lost0", 2048, 4096, 11}, {2, "lost1", 20000, 8192, 175}};
    script->searchEvents = {{NotifyFoundPartition, 0, 0, 0}, {NotifyFoundPartition, 0, 0, 1}, {NotifyProgress, 100, 0, -1}};
}

struct QuietPanels {
    QuietPanels() { Panels::setResponder([](const PanelRequest &) -> QVariant { return 0; }); }
    ~QuietPanels() { Panels::setResponder(nullptr); }
};

void pressButton(SVButton *button)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(button));
}

void setContentHeight(PageApp &p, int height)
{
    p.window->contentView()->setFixedSize(896, height);
    QCoreApplication::processEvents();
}

const QWidget *title(const SVDiskViewController *page)
{
    return page->view()->findChild<QLabel *>(QStringLiteral("diskPageTitle"));
}

// The rows every mode shares: the page fills the window's content, Home, the list area and the
// mode's title in the band above the buttons.
void expectSharedFrames(const SVDiskViewController *page, int height)
{
    expectFrames({
        {"page", page->view(), {0, 0, 896, height}},
        {"homeBtn", page->homeBtn, {22, 412, 66, 64}},
        {"theChangeView", page->theChangeView, {20, 16, 856, 384}},
        {"title", title(page), {22, height - 60, 852, 30}, 20},
    });
}

void expectModeFrames(const SVDiskViewController *page, int mode)
{
    switch (mode) {
    case 0:
        expectFrames({
            {"scanBtn", page->scanBtn, {88, 412, 66, 64}},
            {"theTableView", page->theTableView, {0, 40, 856, 344}, 11},
            {"refreshBtn", page->refreshBtn, {0, 7, 111, 25}, 11},
            {"fileKindBox", page->fileKindBox(), {130, 7, 140, 25}},
            {"deepCheckBox", page->deepCheckBox, {290, 7, 110, 25}},
            {"scanFileSystemBox", page->scanFileSystemBox, {400, 7, 120, 25}},
        });
        break;
    case 1:
        expectFrames({
            {"scanBtn", page->scanBtn, {88, 412, 66, 64}},
            {"deepTableView", page->deepTableView, {0, 40, 856, 344}, 11},
            {"refreshDeepBtn", page->refreshDeepBtn, {0, 7, 111, 25}, 11},
            {"fileTypeBtn", page->fileTypeBtn, {130, 7, 111, 25}, 11},
        });
        break;
    case 2:
        expectFrames({
            {"schPartionBtn", page->schPartionBtn, {88, 412, 97, 64}},
            {"diskTableView", page->diskTableView, {0, 40, 856, 344}, 11},
            {"refreshLostPartitionBtn", page->refreshLostPartitionBtn, {0, 7, 111, 25}, 11},
            {"fileSystemBox", page->fileSystemBox, {130, 7, 120, 25}},
        });
        break;
    default:
        expectFrames({
            {"backBtn", page->backBtn, {88, 412, 66, 64}},
            {"scanBtn", page->scanBtn, {154, 412, 66, 64}},
            {"lostPartitionTableView", page->lostPartitionTableView, {0, 40, 856, 344}, 11},
            {"rawCheckBox", page->rawCheckBox, {0, 7, 120, 25}},
            {"partionFileTypeBtn", page->partionFileTypeBtn, {130, 7, 111, 25}, 11},
        });
        break;
    }
}

// Shows mode (3: after a search of the first drive).
SVDiskViewController *show(PageApp &p, int mode)
{
    p.window->showMainView();
    SVDiskViewController *page = p.choose(std::min(mode, 2));
    if (mode == 3) {
        pressButton(page->schPartionBtn);
        EXPECT_TRUE(waitUntil([page] { return !page->bPartitionStarting(); }));
    }
    return page;
}

std::vector<SVButton *> shownPageButtons(const SVDiskViewController *page)
{
    std::vector<SVButton *> shown;
    for (SVButton *button : {page->homeBtn, page->scanBtn, page->backBtn, page->schPartionBtn})
        if (button->isVisibleTo(page->view()))
            shown.push_back(button);
    return shown;
}

QAbstractItemView *shownList(const SVDiskViewController *page, int mode)
{
    QAbstractItemView *const lists[] = {page->theTableView, page->deepTableView, page->diskTableView,
                                        page->lostPartitionTableView};
    return lists[mode];
}

// Every row index of a list, children after their parent.
std::vector<QModelIndex> allRows(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    std::vector<QModelIndex> rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows.push_back(index);
        const std::vector<QModelIndex> children = allRows(model, index);
        rows.insert(rows.end(), children.begin(), children.end());
    }
    return rows;
}

} // namespace

// The engine's scripted devices, answered panels and the page's window, for each test.
class DiskPageLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        scriptDevices(bundle.disk());
        app.emplace();
    }

    EngineBundle bundle;
    QuietPanels panels;
    std::optional<PageApp> app;
};

TEST_F(DiskPageLayout, EachModeShowsItsWidgetsAtTheirFramesAtBothWindowHeights)
{
    PageApp &p = *app;
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        SVDiskViewController *page = show(p, mode);
        ASSERT_NE(page, nullptr);
        for (int height : {kWizardHeight, kScanHeight, kWizardHeight}) {
            SCOPED_TRACE(testing::Message() << "content height " << height);
            setContentHeight(p, height);
            expectSharedFrames(page, height);
            expectModeFrames(page, mode);
        }
    }
}

TEST_F(DiskPageLayout, TheModeTitleNamesTheMode)
{
    PageApp &p = *app;
    const char *const titles[] = {"Deleted File Recovery", "Raw Recovery", "Lost Partition Recovery",
                                  "Lost Partition Recovery"};
    for (int mode = 0; mode <= 3; ++mode) {
        const auto *label = static_cast<const QLabel *>(title(show(p, mode)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(titles[mode])) << "mode " << mode;
    }
}

TEST_F(DiskPageLayout, ButtonFacesFillTheirFrames)
{
    PageApp &p = *app;
    for (int mode = 0; mode <= 3; ++mode) {
        const SVDiskViewController *page = show(p, mode);
        const std::vector<SVButton *> buttons = shownPageButtons(page);
        EXPECT_EQ(buttons.size(), mode == 3 ? 3u : 2u) << "mode " << mode;
        for (SVButton *button : buttons) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " button at x " << button->x());
            EXPECT_EQ(button->iconSize(), button->size());
            EXPECT_EQ(button->icon().actualSize(button->size()), button->size());
        }
    }
}

TEST_F(DiskPageLayout, RowTextsAreCentredOnTheirIconsAndIconsStayInTheirRows)
{
    PageApp &p = *app;
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        const SVDiskViewController *page = show(p, mode);
        QAbstractItemView *list = shownList(page, mode);
        const QAbstractItemModel *model = list->model();
        const std::vector<QModelIndex> rows = allRows(model);
        ASSERT_GE(rows.size(), 2u);
        QRect previous;
        for (const QModelIndex &index : rows) {
            const QRect row = list->visualRect(index);
            ASSERT_TRUE(row.isValid()) << "row " << index.row() << " is shown";
            EXPECT_FALSE(row.intersects(previous)) << "row " << index.row();
            previous = row;
            imageAndTextFlag = 1;
            const auto layout = SVImageAndTextCell::layoutForDraw(row, QSizeF(32, 32), true, false);
            const QRectF icon(layout.imageTopLeft, QSizeF(32, 32));
            EXPECT_TRUE(QRectF(row).contains(icon)) << "row " << index.row();
            EXPECT_TRUE(layout.textAlignment & Qt::AlignVCenter);
            EXPECT_LE(std::abs(icon.center().y() - layout.textFrame.center().y()), 1.5);
            for (int column = 1; column < model->columnCount(); ++column) {
                const int alignment = model->index(index.row(), column, index.parent()).data(Qt::TextAlignmentRole).toInt();
                EXPECT_TRUE(alignment & Qt::AlignVCenter) << "column " << column;
            }
        }
    }
}
