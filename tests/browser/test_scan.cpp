// The browser page during a scan: records filed one at a time in the library's order, the
// progress display, and the stop question in every state the scan can be in.
#include "BrowserHarness.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "iPhoneHeaderFile/BackupCodes.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVProgressView.h"

#include <algorithm>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <utility>

namespace {

// Runs the scan page inside a BrowserApp and reads its counters, labels and flags. Records come
// either from callbacks the test makes on a thread of its own or from the scripted library that
// startScan sets going. BrowserScan gives each test a bundle and its script; StopQuestion makes
// that script endless, so its scans run on until they are told to stop. Panel answers have to be
// set before stopScan, because the question is asked and answered inside that call. What other
// threads do is awaited with waitUntil before it is checked.
std::shared_ptr<SVIphoneDeviceNode> backupNode()
{
    auto node = std::make_shared<SVIphoneDeviceNode>();
    node->setStrDeviceName(QStringLiteral("Test Phone"));
    return node;
}

// Voicemail records whose files on disk give their sizes.
std::deque<TestRecord> voicemails(const QTemporaryDir &dir, const std::vector<qint64> &sizes)
{
    // Growing a deque at its end leaves the elements where they are, so no TestRecord is copied or
    // moved as the list fills.
    std::deque<TestRecord> records;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Pads the number to two digits, vm00.amr up to vm56.amr for 57 sizes, so each record has
        // a file of its own.
        const QString name = QStringLiteral("vm%1.amr").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = dir.filePath(name);
        // Closed by its destructor at the end of each pass, so the bytes are on disk before a scan
        // asks for the size.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(sizes[i], 'v'));
        records.emplace_back(kRecordVoicemail);
        records.back().text(kAttrFileName, name.toStdWString()).text(kAttrFilePath, path.toStdWString());
    }
    return records;
}

class BrowserScan : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies use script
    // without a null check.
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        script = bundle.backup();
        ASSERT_NE(script, nullptr);
    }
    // A fixture member, so it outlives the BrowserApp that the test body creates as a local.
    BrowserBundle bundle;
    FakeBackupScript *script = nullptr;
};

TEST_F(BrowserScan, RecordsAreFiledOneAtATimeInOrderAndTheStatusLineCounts)
{
    BrowserApp browser;
    browser.window->showIPhoneScanView();
    SVIphoneScanViewController *page = browser.page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(browser.app->currentPage(), Page::Results);

    QTemporaryDir files;
    std::vector<qint64> sizes(56, 21000);
    sizes.push_back(1234567 - 56 * 21000);
    std::deque<TestRecord> records = voicemails(files, sizes);

    auto sink = std::make_shared<SVIphoneNotify>();
    SVAppControllerTestAccess::setIphoneNotify(*browser.app, sink);
    const std::shared_ptr<SVIphoneTreeController> tree = page->getiPhoneTreeController();
    std::atomic<bool> done{false};
    std::vector<std::pair<int64_t, int64_t>> filedAround;   // count before and after each callback
    std::thread library([&] {
        for (TestRecord &record : records) {
            const int64_t before = tree->haveFindFilesNum();
            sink->callBack(kNotifyRecordFound, 0, 0, &record);
            filedAround.emplace_back(before, tree->haveFindFilesNum());
        }
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    library.join();

    ASSERT_EQ(filedAround.size(), 57u);
    for (size_t i = 0; i < filedAround.size(); ++i) {
        EXPECT_EQ(filedAround[i].first, int64_t(i)) << "record " << i << " was reported before the last was filed";
        EXPECT_EQ(filedAround[i].second, int64_t(i + 1)) << "the callback returned before record " << i << " was filed";
    }
    ASSERT_EQ(tree->getSubNodeArray().size(), 1u);
    const SVRecordNodeList &filed = tree->getSubNodeArray().front()->fileChildren();
    ASSERT_EQ(filed.size(), 57u);
    EXPECT_EQ(PageAccess::saveFindFileInfos(*page).size(), 57u);
    EXPECT_EQ(page->findFilesNum(), 57);
    EXPECT_EQ(page->findFilesSize(), 1234567);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), QStringLiteral("Files Found: 1.23M in 57 items"));
    EXPECT_TRUE(PageAccess::treeView(*page)->isExpanded(PageAccess::treeOutline(*page)->index(0, 0)));

    SVAppControllerTestAccess::setIphoneNotify(*browser.app, nullptr);
    page->handleScanFinish();
    EXPECT_TRUE(page->bScanFinish());
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), QStringLiteral("Files Found: 1.23M in 57 items"));
    EXPECT_TRUE(PageAccess::progressStrip(*page)->isHidden());
    EXPECT_FALSE(page->pStrFinishDate().isNull());
}

// One progress value and what the page should show after it. When changes is false the last three
// fields are not read: the page must keep what it showed before.
struct ProgressCase {
    QVariant value;
    bool changes;
    QString percent;
    QString remaining;
    float bar;
};

TEST_F(BrowserScan, ProgressShowsPercentAndRemainingTimeAndIgnoresBadValues)
{
    BrowserApp browser;
    browser.window->showIPhoneScanView();
    SVIphoneScanViewController *page = browser.page();
    PageAccess::setRemainTime(*page, 30);
    const QString calculating = L("Calculating...");
    const ProgressCase cases[] = {
        {qint64(25), true, QStringLiteral("25%"), QStringLiteral("0:1:30"), 0.25f},
        {qint64(150), true, QStringLiteral("100%"), QStringLiteral("0:0:0"), 1.0f},
        {qint64(-5), false, {}, {}, 0},
        {QStringLiteral("1a"), false, {}, {}, 0},
        {QStringLiteral("+7"), false, {}, {}, 0},
        {qint64(0), true, QStringLiteral("0%"), QStringLiteral("0:0:0"), 0.0f},   // the time text stays
    };
    for (const ProgressCase &c : cases) {
        const QString percentBefore = PageAccess::scanPrecentField(*page)->text();
        const QString remainingBefore = PageAccess::remainTimeField(*page)->text();
        const float barBefore = PageAccess::scanProgressor(*page)->progressValue();
        Notification n;
        n.name = QStringLiteral("Operate_Iphone_Progress");
        n.userInfo.insert(QStringLiteral("key2"), c.value);
        page->OPERATE_IPHONE_PROGRESS_Handle(n);
        SCOPED_TRACE(c.value.toString().toStdString());
        if (c.changes) {
            EXPECT_EQ(PageAccess::scanPrecentField(*page)->text(), c.percent);
            EXPECT_EQ(PageAccess::remainTimeField(*page)->text(), c.remaining);
            EXPECT_FLOAT_EQ(PageAccess::scanProgressor(*page)->progressValue(), c.bar);
        } else {
            EXPECT_EQ(PageAccess::scanPrecentField(*page)->text(), percentBefore);
            EXPECT_EQ(PageAccess::remainTimeField(*page)->text(), remainingBefore);
            EXPECT_FLOAT_EQ(PageAccess::scanProgressor(*page)->progressValue(), barBefore);
        }
    }
    Notification missing;
    page->OPERATE_IPHONE_PROGRESS_Handle(missing);
    EXPECT_EQ(PageAccess::scanPrecentField(*page)->text(), QStringLiteral("0%"));
}

// A scan the library could not do says so, not that the backup is empty; the next scan that
// works says nothing of it.
TEST_F(BrowserScan, UnreadableBackupSaysItCannotBeRead)
{
    PanelScript panels;
    BrowserApp browser;
    script->runResult = kScanUnreadable;
    browser.startScan(backupNode());
    ASSERT_TRUE(browser.settle());
    ASSERT_TRUE(waitUntil([&] { return browser.page()->bScanFinish(); }));
    ASSERT_EQ(panels.requests.size(), 1);
    EXPECT_EQ(panels.requests[0].message, L("Backup Unreadable"));
    EXPECT_NE(L("Backup Unreadable"), L("No Find iTunes Data"));

    script->runResult = kScanComplete;
    PageAccess::setScanFinish(*browser.page(), false);
    browser.startScan(backupNode());
    ASSERT_TRUE(browser.settle());
    ASSERT_TRUE(waitUntil([&] { return browser.page()->bScanFinish(); }));
    ASSERT_EQ(panels.requests.size(), 2);
    EXPECT_EQ(panels.requests[1].message, L("No Find iTunes Data"));
}

// An endless scan of the test library, stopped through the page at the end of each test.
class StopQuestion : public BrowserScan
{
protected:
    void SetUp() override
    {
        BrowserScan::SetUp();
        script->records = {{kRecordContact}};
        script->endless = true;
    }
    void startAndWaitForRecords(BrowserApp &browser)
    {
        browser.startScan(backupNode());
        ASSERT_TRUE(waitUntil([&] { return browser.page()->findFilesNum() > 0; }));
    }
    // Lets the scan file more records; fails the test when it does not go on.
    void expectScanGoesOn(BrowserApp &browser)
    {
        const qint64 now = browser.page()->findFilesNum();
        EXPECT_TRUE(waitUntil([&] { return browser.page()->findFilesNum() > now + 2; }));
    }
    void stopWithTheQuestion(BrowserApp &browser, PanelScript &panels)
    {
        panels.answers = {1};
        browser.page()->stopScan();
        ASSERT_TRUE(browser.settle());
        ASSERT_TRUE(waitUntil([&] { return browser.page()->bScanFinish(); }));
    }
};

TEST_F(StopQuestion, ScanButtonsShowTheirWholeTitlesOverTheirImage)
{
    PanelScript panels;
    BrowserApp browser;
    startAndWaitForRecords(browser);
    SVIphoneScanViewController *page = browser.page();
    const auto expectWhole = [](SVChangeBtn *button) {
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << ": the image is the background";
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
            << button->text().toStdString();
    };
    for (SVChangeBtn *button : {PageAccess::pauseBtn(*page), PageAccess::stopBtn(*page), PageAccess::recoveryStopBtn(*page)})
        expectWhole(button);
    page->pauseScan();
    ASSERT_EQ(PageAccess::pauseBtn(*page)->title(), QStringLiteral("Continue"));
    expectWhole(PageAccess::pauseBtn(*page));
    // Pressing shows the pressed image the same way.
    NotificationCenter::defaultCenter().post(QStringLiteral("MyChangedButtonMouseUp"), objectVariant(PageAccess::pauseBtn(*page)));
    expectWhole(PageAccess::pauseBtn(*page));
    stopWithTheQuestion(browser, panels);
}

TEST_F(StopQuestion, RunningScanStoppedEnds)
{
    PanelScript panels;
    BrowserApp browser;
    startAndWaitForRecords(browser);
    const std::shared_ptr<SVIphoneNotify> sink = browser.app->getIphoneNotify();
    ASSERT_NE(sink, nullptr);
    bool heldWhileAsked = false;
    panels.during = [&] { heldWhileAsked = sink->GetPauseScanFlag() != 0; };
    stopWithTheQuestion(browser, panels);
    ASSERT_EQ(panels.requests.size(), 1) << "records were found: the end shows no alert";
    EXPECT_EQ(panels.requests[0].message, L("Stop Scan iTunes Backup"));
    EXPECT_EQ(panels.requests[0].buttons, (QStringList{L("Cancel"), L("Stop ")}));
    EXPECT_TRUE(heldWhileAsked) << "the scan waits while the question is open";
    EXPECT_EQ(browser.app->getIphoneNotify(), nullptr);
    EXPECT_FALSE(PageAccess::recoveryBtn(*browser.page())->isEnabled()) << "nothing checked";
    // The backup list's enumeration answers the same library meanwhile: look at the scan's own
    // callbacks only.
    std::lock_guard lock(script->mutex);
    const auto last = std::find_if(script->answers.rbegin(), script->answers.rend(),
                                   [](const auto &a) { return a.type != kNotifyBackupFound; });
    ASSERT_NE(last, script->answers.rend());
    EXPECT_EQ(last->answer, kNotifyStop);
}

TEST_F(StopQuestion, RunningScanCancelledGoesOn)
{
    PanelScript panels;
    BrowserApp browser;
    startAndWaitForRecords(browser);
    const std::shared_ptr<SVIphoneNotify> sink = browser.app->getIphoneNotify();
    panels.answers = {0};
    browser.page()->stopScan();
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);
    EXPECT_FALSE(browser.page()->bScanFinish());
    expectScanGoesOn(browser);
    stopWithTheQuestion(browser, panels);
}

TEST_F(StopQuestion, PausedScanStoppedEndsAndTheNextScanStartsUnpaused)
{
    PanelScript panels;
    BrowserApp browser;
    startAndWaitForRecords(browser);
    SVIphoneScanViewController *page = browser.page();
    page->pauseScan();
    EXPECT_TRUE(PageAccess::bclickPaused(*page));
    EXPECT_TRUE(browser.app->iScanFinish());
    EXPECT_EQ(PageAccess::pauseBtn(*page)->title(), QStringLiteral("Continue"));
    stopWithTheQuestion(browser, panels);

    panels.answers = {1};
    page->actHome();
    ASSERT_EQ(browser.app->currentPage(), Page::Start);

    startAndWaitForRecords(browser);
    EXPECT_FALSE(PageAccess::bclickPaused(*page)) << "a pause of the last scan never carries over";
    EXPECT_EQ(PageAccess::pauseBtn(*page)->title(), QStringLiteral("Pause"));
    EXPECT_FALSE(page->bScanFinish());
    EXPECT_EQ(browser.app->getIphoneNotify()->GetPauseScanFlag(), 0);
    expectScanGoesOn(browser);
    // Cancel on this scan's question resumes it: the old pause is not remembered.
    panels.answers = {0};
    page->stopScan();
    EXPECT_EQ(browser.app->getIphoneNotify()->GetPauseScanFlag(), 0);
    stopWithTheQuestion(browser, panels);
}

TEST_F(StopQuestion, PausedScanCancelledStaysPausedUntilResumed)
{
    PanelScript panels;
    BrowserApp browser;
    startAndWaitForRecords(browser);
    SVIphoneScanViewController *page = browser.page();
    page->pauseScan();
    panels.answers = {0};
    page->stopScan();
    const std::shared_ptr<SVIphoneNotify> sink = browser.app->getIphoneNotify();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetPauseScanFlag(), 1);
    EXPECT_TRUE(PageAccess::bclickPaused(*page));
    page->pauseScan();
    EXPECT_FALSE(browser.app->iScanFinish());
    expectScanGoesOn(browser);
    stopWithTheQuestion(browser, panels);
}

TEST_F(StopQuestion, ScanEndingWhileTheQuestionIsOpenLeavesNothingToDo)
{
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        PanelScript panels;
        BrowserApp browser;
        startAndWaitForRecords(browser);
        SVIphoneScanViewController *page = browser.page();
        std::weak_ptr<SVIphoneNotify> weakSink = browser.app->getIphoneNotify();
        panels.answers = {answer};
        bool endedInside = false;
        bool asked = false;
        panels.during = [&] {
            if (std::exchange(asked, true))
                return;
            // The scan ends by itself while the user looks at the question.
            if (const auto sink = weakSink.lock())
                sink->SetStopScanFlag(1);
            endedInside = waitUntil([&] { return page->bScanFinish() && !browser.app->hasRunningWorker(); });
        };
        page->stopScan();
        EXPECT_TRUE(endedInside);
        EXPECT_TRUE(weakSink.expired()) << "the ended scan's sink is gone";
        EXPECT_TRUE(page->bScanFinish());
        EXPECT_TRUE(PageAccess::homeBtn(*page)->isEnabled());
        EXPECT_FALSE(PageAccess::recoveryBtn(*page)->isEnabled());
    }
}

} // namespace
