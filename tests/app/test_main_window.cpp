#include "AppTestSupport.h"

#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneScanViewController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"
#include "platform/Localization.h"
#include "platform/Panels.h"
#include "platform/Sheets.h"
#include "ui/SVButton.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// A browser whose tree and pause are the test's: pauseScan toggles the running sink as the
// real one does.
class FakeBrowser : public SVIphoneScanViewController
{
public:
    std::shared_ptr<SVIphoneTreeController> getiPhoneTreeController() const override { return tree; }
    void pauseScan() override
    {
        ++pauseCalls;
        // Without a running sink the call is still counted, but no flag changes.
        if (const std::shared_ptr<SVIphoneNotify> sink = SVAppController::GetAppControllor()->getIphoneNotify())
            sink->SetPauseScanFlag(sink->GetPauseScanFlag() ? 0 : 1);
    }
    // Makes a tree pointer that is only good for a null check and must not be dereferenced. The
    // aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so the
    // static int is never deleted.
    void giveTree()
    {
        static int placeholder;
        tree = std::shared_ptr<SVIphoneTreeController>(std::shared_ptr<void>(),
                                                       reinterpret_cast<SVIphoneTreeController *>(&placeholder));
    }

    std::shared_ptr<SVIphoneTreeController> tree;
    int pauseCalls = 0;
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests close the window, which must not make the application quit.
        qApp->setQuitOnLastWindowClosed(false);
        // The answer is read when a panel is requested, so a test may change it between two
        // actions.
        Panels::setResponder([this](const PanelRequest &request) {
            requests.append(request);
            return answer;
        });
        app.setM_mainWindowController(&controller);
        controller.awakeFromNib();
        app.awakeFromNib();
        app.applicationDidFinishLaunching();
        auto fake = std::make_unique<FakeBrowser>();
        // The controller takes ownership below, so this raw pointer dangles once a test replaces
        // the browser.
        browser = fake.get();
        controller.setBrowser(std::move(fake));
    }
    void TearDown() override
    {
        SVAppControllerTestAccess::setIphoneNotify(app, nullptr);
        // The responder captures the fixture and must not outlive it.
        Panels::setResponder(nullptr);
    }

    // The test and the app controller share the sink, so the test can read the flag after closing.
    std::shared_ptr<SVIphoneNotify> runningScan(bool paused)
    {
        auto sink = std::make_shared<SVIphoneNotify>();
        sink->SetPauseScanFlag(paused ? 1 : 0);
        SVAppControllerTestAccess::setIphoneNotify(app, sink);
        return sink;
    }

    // Declared first, so the bundle root is set before the controllers are built and stays valid
    // until they are destroyed.
    TestBundle bundle;
    SVAppController app;
    TestMainWindowController controller;
    FakeBrowser *browser = nullptr;
    QList<PanelRequest> requests;
    QVariant answer = 0;
};

} // namespace

TEST_F(MainWindow, PageZeroClosesWithoutAsking)
{
    browser->giveTree();
    browser->setFindFilesNum(12);
    runningScan(false);
    app.setCurrentPage(Page::Start);
    EXPECT_TRUE(controller.windowShouldClose());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(browser->pauseCalls, 0);
}

TEST_F(MainWindow, NoBrowserCloses)
{
    controller.setBrowser(nullptr);
    app.setCurrentPage(Page::Results);
    EXPECT_TRUE(controller.windowShouldClose());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(MainWindow, RunningScanWithNothingFoundPausesAndCloses)
{
    browser->giveTree();
    auto sink = runningScan(false);
    app.setCurrentPage(Page::Results);
    EXPECT_TRUE(controller.windowShouldClose());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(browser->pauseCalls, 1);
    EXPECT_EQ(sink->GetPauseScanFlag(), 1);
}

TEST_F(MainWindow, FoundRecordsAskAndCancelResumes)
{
    browser->giveTree();
    browser->setFindFilesNum(12);
    auto sink = runningScan(false);
    app.setCurrentPage(Page::Results);
    answer = 0;
    EXPECT_FALSE(controller.windowShouldClose());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, PanelRequest::Question);
    EXPECT_EQ(requests[0].message, L("Close Scan Window"));
    EXPECT_EQ(requests[0].buttons, QStringList({L("Cancel"), L("Exit ")}));
    EXPECT_EQ(browser->pauseCalls, 2);
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);
}

TEST_F(MainWindow, UserPausedScanStaysPausedAfterCancel)
{
    browser->giveTree();
    browser->setFindFilesNum(12);
    auto sink = runningScan(true);
    app.setCurrentPage(Page::Results);
    answer = 0;
    EXPECT_FALSE(controller.windowShouldClose());
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(browser->pauseCalls, 0);
    EXPECT_EQ(sink->GetPauseScanFlag(), 1);
}

TEST_F(MainWindow, ExitCloses)
{
    browser->giveTree();
    browser->setFindFilesNum(12);
    auto sink = runningScan(false);
    app.setCurrentPage(Page::Results);
    answer = 1;
    controller.window()->show();
    EXPECT_TRUE(controller.window()->close());
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(sink->GetPauseScanFlag(), 1);
}

TEST_F(MainWindow, CancelKeepsTheWindowOpen)
{
    browser->giveTree();
    browser->setFindFilesNum(12);
    app.setCurrentPage(Page::Results);
    answer = 0;
    controller.window()->show();
    EXPECT_FALSE(controller.window()->close());
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(browser->pauseCalls, 1);
}

TEST_F(MainWindow, ModeActions)
{
    const QString startTitle = controller.window()->windowTitle();

    struct Case
    {
        void (SVMainWindowController::*action)();
        ScanType scanType;
        const char *title;
        ScanType diskMode;
    };
    const Case cases[] = {
        {&SVMainWindowController::actDel, ScanType::DeletedFiles, "Kestrune Salvane - Deleted File Recovery",
         ScanType::DeletedFiles},
        {&SVMainWindowController::actDeep, ScanType::Raw, "Kestrune Salvane - Raw Recovery", ScanType::Raw},
        {&SVMainWindowController::actLostPart, ScanType::LostPartitionSearch, "Kestrune Salvane - Lost Partition Recovery",
         ScanType::LostPartitionSearch},
    };
    for (const Case &c : cases) {
        controller.showMainView();
        (controller.*c.action)();
        EXPECT_EQ(controller.currentScanType(), c.scanType) << c.title;
        EXPECT_EQ(controller.window()->windowTitle(), QString::fromLatin1(c.title));
        ASSERT_FALSE(controller.shownDiskModes.isEmpty());
        EXPECT_EQ(controller.shownDiskModes.last(), c.diskMode);
        ASSERT_NE(controller.GetDiskViewController(), nullptr);
        EXPECT_EQ(app.currentPage(), Page::List);
        EXPECT_TRUE(controller.btnDel->isHidden());
        EXPECT_TRUE(controller.wordView->isHidden());
    }

    controller.window()->setWindowTitle(startTitle);
    controller.setCurrentScanType(ScanType::LostPartitionSearch);
    controller.actIPhone();
    EXPECT_EQ(controller.currentScanType(), ScanType::Raw);
    EXPECT_EQ(controller.window()->windowTitle(), startTitle);
    EXPECT_EQ(app.currentPage(), Page::List);
}

TEST_F(MainWindow, ResumeOffersScanResultsAndLoadsTheChosenOne)
{
    controller.setCurrentScanType(ScanType::DeletedFiles);
    answer = QString();
    controller.actResume();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, PanelRequest::OpenFile);
    ASSERT_EQ(requests[0].nameFilters.size(), 1);
    EXPECT_TRUE(requests[0].nameFilters[0].endsWith(QStringLiteral("(*.res)")));
    EXPECT_TRUE(controller.filePath().isEmpty());
    EXPECT_EQ(controller.GetScanViewController(), nullptr);

    answer = QStringLiteral("/tmp/last.res");
    controller.actResume();
    EXPECT_EQ(controller.filePath(), QStringLiteral("/tmp/last.res"));
    controller.handleLoadRes();
    EXPECT_TRUE(controller.bIsResume());
    ASSERT_NE(controller.GetScanViewController(), nullptr);
    EXPECT_EQ(app.currentPage(), Page::Results);
    EXPECT_EQ(controller.contentView()->size(), QSize(900, 610));
    EXPECT_EQ(controller.currentScanType(), ScanType::DeletedFiles);
    EXPECT_EQ(app.loadScanResultFilePath(), QStringLiteral("/tmp/last.res"));
}

TEST_F(MainWindow, SheetOffsetsPerPage)
{
    const QRectF proposed(100, 400, 300, 120);
    const struct
    {
        Page page;
        qreal lowered;
    } cases[] = {{Page::Start, 4}, {Page::List, 61}, {Page::LostPartitions, 0}, {Page::Results, 57}};
    // The window asks its controller for every sheet shown over it.
    const auto *window = dynamic_cast<const SheetPositioner *>(controller.window());
    ASSERT_NE(window, nullptr);
    for (const auto &c : cases) {
        app.setCurrentPage(c.page);
        const QRectF placed = controller.willPositionSheet(proposed);
        EXPECT_EQ(placed, proposed.translated(0, -c.lowered)) << int(c.page);
        EXPECT_EQ(window->positionSheet(proposed), placed) << int(c.page);
    }
    EXPECT_EQ(controller.windowWillResize(QSize(10, 20)), QSize(10, 20));
}

TEST_F(MainWindow, HideLineBoxAndStartPage)
{
    controller.HideLineBox(true);
    // The window is never shown here, so isVisible would be false for every widget. isHidden tells
    // which ones were hidden explicitly.
    EXPECT_TRUE(controller.lineBox->isHidden());
    EXPECT_TRUE(controller.bgImgView->isHidden());
    EXPECT_TRUE(controller.facebook->isHidden());
    // The line box call covers decoration only; the buttons go with hideMainView.
    EXPECT_FALSE(controller.btnDel->isHidden());
    controller.HideLineBox(false);
    EXPECT_FALSE(controller.lineBox->isHidden());
    controller.hideMainView();
    EXPECT_TRUE(controller.btnResume->isHidden());
    EXPECT_TRUE(controller.delFontView->isHidden());
    controller.showMainView();
    EXPECT_FALSE(controller.btnResume->isHidden());
}
