// The disk page over the test engine: the list of each mode, selection, refresh, Filter
// Options, scan start and its failure.
#include "DiskPageHarness.h"

#include "disk/SVDeepDiskInfoController.h"
#include "disk/SVDiskInfoController.h"
#include "disk/SVDiskSort.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVLostDrivesController.h"
#include "disk/SVLostPartitionController.h"
#include "disk/SVPartitionRows.h"
#include "disk/SVScanViewController.h"
#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// drive 0, HFS+ "Mac", NTFS, "UnKnown" area, drive 1, FAT32 "  Data  " of 2,097,152 sectors.
void scriptDevices(FakeDiskScript *script)
{
    // The position in this list is the device index the tests expect: "Mac" is 1, "usb" is 4 and "
    // Data  " is 5. Entries of kind 1 are drives, and the kind 2 entries after one are its
    // partitions.
    script->devices = {{1, "disk0", 0, 976'562'500, 0},     {2, "Mac", 40, 488'281'250, 175},
                       {2, "Win", 0, 1000, 7},               {2, "", 0, 2'929'688, 218},
                       {1, "usb", 0, 31'250'000, 0},         {2, "  Data  ", 2048, 2'097'152, 11}};
}

// Plays the user for every panel: records each request and answers from a queue. The responder
// captures this, so the object must stay in place until its destructor removes the responder.
struct Answers {
    std::vector<PanelRequest> asked;
    std::vector<int> replies;
    Answers()
    {
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            asked.push_back(request);
            // With no reply queued the answer is 0, so a test that only counts alerts can leave
            // replies empty.
            if (replies.empty())
                return 0;
            // The reply is copied before erase(), which would invalidate a reference to the front
            // element.
            const int reply = replies.front();
            replies.erase(replies.begin());
            return reply;
        });
    }
    ~Answers() { Panels::setResponder(nullptr); }
};

// Posts the notification itself instead of sending a mouse event, so Qt's own blocking of disabled
// buttons does not apply and the page has to check for that.
void pressButton(SVButton *button)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(button));
}

// A full click is the pair of down and up. Tests that look at the button's image afterwards rely
// on the second one having been posted.
void pressChangeButton(SVChangeBtn *button)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("Disk_MyChangedButtonMouseDowned"), objectVariant(button));
    NotificationCenter::defaultCenter().post(QStringLiteral("Disk_MyChangedButtonMouseUp"), objectVariant(button));
}

// Gives -1 when nothing is selected, which the tests use for an emptied list.
int selectedRow(QAbstractItemView *view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Looks the column up by its identifier, so the tests do not depend on column order. An identifier
// that matches no column clicks nothing.
void clickHeader(QTableView *table, const QString &identifier)
{
    for (int column = 0; column < table->model()->columnCount(); ++column)
        if (table->model()->headerData(column, Qt::Horizontal, kColumnIdentifierRole).toString() == identifier)
            emit table->horizontalHeader()->sectionClicked(column);
}

} // namespace

TEST(DiskPage, EachModeListsItsDevicesAndChoosesRowZero)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    PageApp p;

    SVDiskViewController *page = p.choose(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(p.app->currentPage(), Page::List);
    EXPECT_TRUE(page->containTableView->isVisible());
    EXPECT_FALSE(page->containdeepTableView->isVisible());
    ASSERT_EQ(page->diskInfoController->rowCount(), 2);
    EXPECT_EQ(page->diskInfoController->nodeAt(0)->partitionName, QStringLiteral("Mac"));
    EXPECT_EQ(page->diskInfoController->nodeAt(1)->partitionName, QStringLiteral("Data"));
    EXPECT_EQ(page->diskInfoController->nodeAt(1)->deviceIndex, 5);
    EXPECT_EQ(page->diskInfoController->nodeAt(1)->partitionSizeString, QStringLiteral("1.07G"));
    EXPECT_EQ(selectedRow(page->theTableView), 0);
    EXPECT_EQ(page->currentSelectDriveNo(), 1);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("Mac"));
    EXPECT_TRUE(page->scanBtn->isEnabled());
    EXPECT_FALSE(page->schPartionBtn->isVisible());
    EXPECT_EQ(page->fileKindBox()->count(), 8);
    EXPECT_EQ(page->fileKindBox()->currentText(), QStringLiteral("All Files"));

    page->theTableView->selectRow(1);
    EXPECT_EQ(page->currentSelectDriveNo(), 5);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("Data"));

    p.window->showMainView();
    p.choose(1);
    EXPECT_TRUE(page->containdeepTableView->isVisible());
    SVDeepDiskInfoController *outline = page->deepDiskInfoController;
    ASSERT_EQ(outline->rowCount(), 2);
    const QModelIndex first = outline->index(0, 0);
    EXPECT_EQ(outline->nodeFor(first)->partitionName, QStringLiteral("Untitled")) << "the fake's disks have no name";
    ASSERT_EQ(outline->rowCount(first), 2);
    EXPECT_EQ(outline->nodeFor(outline->index(1, 0, first))->partitionType, QStringLiteral("UnKnown"));
    EXPECT_EQ(outline->rowCount(outline->index(1, 0)), 1);
    EXPECT_TRUE(page->deepTableView->isExpanded(first));
    EXPECT_EQ(page->currentSelectDriveNo(), 0);
    EXPECT_TRUE(page->scanBtn->isEnabled());
    EXPECT_TRUE(page->fileTypeBtn->isEnabled());
    page->deepTableView->setCurrentIndex(outline->index(0, 0, outline->index(1, 0)));
    EXPECT_EQ(page->currentSelectDriveNo(), 5);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("Data"));

    p.window->showMainView();
    p.choose(2);
    EXPECT_TRUE(page->containDiskTableView->isVisible());
    ASSERT_EQ(page->lostDrivesController->rowCount(), 2);
    EXPECT_EQ(page->lostDrivesController->nodeAt(0)->drivesName, QStringLiteral("disk0"));
    EXPECT_EQ(page->lostDrivesController->nodeAt(1)->drivesNumber, QStringLiteral("1"));
    EXPECT_EQ(page->lostDrivesController->nodeAt(1)->deviceIndex, 4);
    EXPECT_EQ(page->lostDrivesController->nodeAt(1)->drivesSizeString, QStringLiteral("16.00G"));
    EXPECT_EQ(page->currentSelectDriveNo(), 0);
    EXPECT_FALSE(page->isSessionRow());
    EXPECT_TRUE(page->schPartionBtn->isVisible());
    EXPECT_TRUE(page->schPartionBtn->isEnabled());
    EXPECT_FALSE(page->scanBtn->isVisible());
}

TEST(DiskPage, RefreshToAnEmptyListDisablesScan)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    PageApp p;
    SVDiskViewController *page = p.choose(0);
    ASSERT_TRUE(page->scanBtn->isEnabled());

    // The fake's list is emptied while the page is open, so the page learns of it through the
    // refresh button alone.
    bundle.disk()->devices.clear();
    pressChangeButton(page->refreshBtn);
    EXPECT_EQ(page->diskInfoController->rowCount(), 0);
    EXPECT_EQ(selectedRow(page->theTableView), -1);
    EXPECT_FALSE(page->scanBtn->isEnabled()) << "no stale index left to scan";
    EXPECT_TRUE(page->refreshBtn->isEnabled());
    // After down and up the button shows its "current1" image again, so the pressed look does not
    // stick.
    EXPECT_TRUE(page->refreshBtn->styleSheet().contains(QStringLiteral("current1")));

    p.window->showMainView();
    // The script is still empty here, so entering a mode with nothing to list must also leave both
    // buttons disabled.
    p.choose(1);
    EXPECT_FALSE(page->scanBtn->isEnabled());
    EXPECT_FALSE(page->fileTypeBtn->isEnabled());

    scriptDevices(bundle.disk());
    // The devices are back, and the refresh has to choose a row again for the scan button to
    // become enabled without leaving the page.
    pressChangeButton(page->refreshDeepBtn);
    EXPECT_EQ(page->deepDiskInfoController->rowCount(), 2);
    EXPECT_TRUE(page->scanBtn->isEnabled());

    p.window->showMainView();
    p.choose(2);
    // Cleared after the mode was chosen, so the list was filled first and the search button has to
    // be turned off by the refresh.
    bundle.disk()->devices.clear();
    pressChangeButton(page->refreshLostPartitionBtn);
    EXPECT_EQ(page->lostDrivesController->rowCount(), 0);
    EXPECT_FALSE(page->schPartionBtn->isEnabled());
}

TEST(DiskPage, WithoutEngineTheListsAreEmptyAndNothingStarts)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    // The devices stay scripted, so empty lists can come only from the failed start of the engine.
    // It is set before PageApp, which starts the engine.
    bundle.disk()->initResult = -1;
    // Created before PageApp, so an alert raised during start or while changing modes would be
    // counted too; the single one expected below belongs to actScan().
    Answers answers;
    PageApp p;
    SVDiskViewController *page = p.choose(0);
    EXPECT_EQ(page->diskInfoController->rowCount(), 0);
    EXPECT_FALSE(page->scanBtn->isEnabled());
    p.window->showMainView();
    p.choose(2);
    EXPECT_FALSE(page->schPartionBtn->isEnabled());

    p.window->showMainView();
    p.choose(0);
    // Called directly, because the scan button is disabled here and a press would not reach the
    // scan.
    page->actScan();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_TRUE(answers.asked[0].message.contains(QStringLiteral("not loaded"))) << answers.asked[0].message.toStdString();
    EXPECT_TRUE(page->view()->isVisible());
}

TEST(DiskPage, SortsOfThePartitionList)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    // At 512 bytes a sector these are 1.50G, 999.00M and 51.20K. Sorted as text, "1.50G" would
    // come first, so the expected order shows that the numbers are compared.
    bundle.disk()->devices = {{2, "b", 0, 2'929'688, 175}, {2, "a", 0, 1'951'172, 11}, {2, "c", 0, 100, 176}};
    PageApp p;
    SVDiskViewController *page = p.choose(0);
    // The sort directions are static and outlive a test. Setting both to 1 makes the next click on
    // each header sort upward, whatever ran before.
    SVDiskPageSort::sizeacc = 1;
    SVDiskPageSort::nameacc = 1;
    page->theTableView->selectRow(2);

    clickHeader(page->theTableView, QStringLiteral("Size"));
    std::vector<QString> sizes;
    for (const auto &row : page->diskInfoController->rows())
        sizes.push_back(row->partitionSizeString);
    EXPECT_EQ(sizes, (std::vector<QString>{QStringLiteral("51.20K"), QStringLiteral("999.00M"), QStringLiteral("1.50G")}));
    // "c" was chosen as row 2 and, being the smallest, is now row 0. Its device index is still 2,
    // because sorting moves rows and not devices.
    EXPECT_EQ(selectedRow(page->theTableView), 0);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("c"));
    EXPECT_EQ(page->currentSelectDriveNo(), 2);

    clickHeader(page->theTableView, QStringLiteral("Name"));
    EXPECT_EQ(page->diskInfoController->nodeAt(0)->partitionName, QStringLiteral("a"));
    // A second click on the same header reverses the order and flips the direction back, so
    // nameacc ends at 1 where it began.
    clickHeader(page->theTableView, QStringLiteral("Name"));
    EXPECT_EQ(page->diskInfoController->nodeAt(0)->partitionName, QStringLiteral("c"));
    EXPECT_EQ(SVDiskPageSort::nameacc, 1);
}

TEST(DiskPage, FilterOptionsGetsTheSectorCountOfTheChosenPartition)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    PageApp p;
    Answers answers;
    SVDiskViewController *page = p.choose(0);
    // Mode 0 has no options window, so the call gives -1.
    EXPECT_EQ(page->showFilterOptWindow(), -1) << "not in the partition list";

    p.window->showMainView();
    p.choose(1);
    SVDeepDiskInfoController *outline = page->deepDiskInfoController;
    page->deepTableView->setCurrentIndex(outline->index(0, 0, outline->index(1, 0)));
    ASSERT_EQ(page->currentSelectDriveNo(), 5);
    // The responder answers 0, a cancel, so the window is already closed when the press returns.
    // Its controller stays available for the checks below.
    pressChangeButton(page->fileTypeBtn);
    ASSERT_NE(page->GetFilterOptWindowController(), nullptr);
    // The sector count is that of the chosen partition, not the 31,250,000 of the drive that holds
    // it.
    EXPECT_EQ(page->GetFilterOptWindowController()->partitionLength, 2'097'152);
    EXPECT_TRUE(page->fileTypeBtn->styleSheet().contains(QStringLiteral("current1")));
}

TEST(DiskPage, ScanStartResizesTheWindowAndShowsTheResults)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    Answers answers;
    PageApp p;
    SVDiskViewController *page = p.choose(1);
    QMainWindow *window = p.window->window();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.topLeft() + QPoint(10, 20));
    const QRect before = window->frameGeometry();
    pressButton(page->scanBtn);
    EXPECT_FALSE(page->view()->isVisible());
    ASSERT_NE(p.window->GetScanViewController(), nullptr);
    EXPECT_TRUE(p.window->GetScanViewController()->view()->isVisible());
    EXPECT_EQ(p.app->currentPage(), Page::Results);
    EXPECT_EQ(p.window->contentView()->size(), QSize(896, 586));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "no longer resizable";
    const QRect first = window->frameGeometry();
    EXPECT_EQ(first.topLeft(), keptOnScreen(QRect(before.topLeft(), first.size()), screen).topLeft());
    // Scans in a row leave the window where the first one put it.
    for (int scan = 2; scan <= 3; ++scan) {
        page->actScan();
        EXPECT_EQ(window->frameGeometry(), first) << "scan " << scan;
    }
    EXPECT_FALSE(p.window->zoomButton());
    const auto created = bundle.disk()->callsNamed("CreateScanOperator");
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0].text, "disk0");
    EXPECT_EQ(created[0].a, 512u);
}

TEST(DiskPage, FailingScanStartNamesTheDeviceAndShowsTheDiskPageAgain)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    bundle.disk()->createResult = EngineNoPermission;
    Answers answers;
    PageApp p;
    SVDiskViewController *page = p.choose(0);
    const QRect before = p.window->window()->frameGeometry();
    const QSize content = p.window->contentView()->size();
    pressButton(page->scanBtn);

    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].kind, PanelRequest::Alert);
    EXPECT_TRUE(answers.asked[0].message.contains(QStringLiteral("\"Mac\""))) << answers.asked[0].message.toStdString();
    EXPECT_TRUE(answers.asked[0].message.contains(QStringLiteral("permission to read the disk")));
    EXPECT_TRUE(answers.asked[0].message.contains(QStringLiteral("image file")));
    EXPECT_TRUE(page->view()->isVisible());
    ASSERT_NE(p.window->GetScanViewController(), nullptr);
    EXPECT_FALSE(p.window->GetScanViewController()->view()->isVisible());
    EXPECT_EQ(p.app->currentPage(), Page::List);
    EXPECT_EQ(p.window->contentView()->size(), content);
    EXPECT_EQ(p.window->window()->frameGeometry().topLeft(), before.topLeft());
    EXPECT_FALSE(p.app->hasRunningWorker());

    bundle.disk()->createResult = EngineFailed;
    pressButton(page->scanBtn);
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_TRUE(answers.asked[1].message.contains(QStringLiteral("could not start")));
    EXPECT_TRUE(page->scanBtn->isEnabled());
}

TEST(DiskPage, ButtonsOfOtherPagesAndDisabledButtonsDoNothing)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDevices(bundle.disk());
    PageApp p;
    SVDiskViewController *page = p.choose(0);
    SVButton stranger;
    pressButton(&stranger);
    page->scanBtn->setEnabled(false);
    pressButton(page->scanBtn);
    EXPECT_TRUE(bundle.disk()->callsNamed("CreateScanOperator").empty());
    EXPECT_TRUE(page->view()->isVisible());

    // Hover images only on enabled buttons; leaving restores the normal image.
    auto shows = [](SVButton *button, const char *image) {
        return button->icon().pixmap(QSize(96, 32)).toImage().convertToFormat(QImage::Format_ARGB32)
            == bundleImage(QString::fromLatin1(image)).convertToFormat(QImage::Format_ARGB32);
    };
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.post(QStringLiteral("MybuttonMouseEntered"), objectVariant(page->scanBtn));
    EXPECT_TRUE(shows(page->scanBtn, "scan1"));
    nc.post(QStringLiteral("MybuttonMouseEntered"), objectVariant(page->homeBtn));
    EXPECT_TRUE(shows(page->homeBtn, "home2"));
    nc.post(QStringLiteral("MybuttonMouseExited"), objectVariant(page->homeBtn));
    EXPECT_TRUE(shows(page->homeBtn, "home1"));

    // The deep-scan box enables its file-system choice.
    EXPECT_FALSE(page->scanFileSystemBox->isEnabled());
    page->deepCheckBox->setChecked(true);
    EXPECT_TRUE(page->scanFileSystemBox->isEnabled());
    page->deepCheckBox->setChecked(false);
    EXPECT_FALSE(page->scanFileSystemBox->isEnabled());

    pressButton(page->homeBtn);
    EXPECT_FALSE(page->view()->isVisible());
    EXPECT_EQ(p.app->currentPage(), Page::Start);
    EXPECT_EQ(p.window->window()->windowTitle(), QStringLiteral("Kestrune Salvane"));
}
