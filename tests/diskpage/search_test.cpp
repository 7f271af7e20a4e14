// The lost-partition search: rows arriving from the search thread, the sheet, Cancel and
// Stop, the end of the search (also while its Cancel question is open), the session row,
// Back and Home, and the scan of a found partition.
#include "DiskPageHarness.h"

#include "disk/CScanparam.h"
#include "disk/SVDiskSort.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVLostDrivesController.h"
#include "disk/SVLostPartitionController.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/FlashView.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The two kind 1 devices get rows 0 and 1 of the drives list and "Mac" gets none, so list row and
// device index differ: row 1 stands for device 2, "usb". Tests that select row 1 rely on this gap
// to catch a mix-up of the two numbers.
void scriptDrives(FakeDiskScript *script)
{
    script->devices = {{1, "disk0", 0, 1'000'000, 0}, {2, "Mac", 0, 1000, 175}, {1, "usb", 0, 2'000'000, 0}};
    // Found in this order: FAT32, FAT16 (dropped), HFS+.
    script->lostPartitions = {{2, "lost0", 2048, 4096, 11}, {2, "lost1", 9000, 100, 6}, {2, "lost2", 20000, 8192, 175}};
}

// In a find the last field is the index into the script's lostPartitions; progress events carry -1
// there and their percentage in the second field. The finds sit between the 10, 40 and 100
// reports, so rows must arrive while the search still runs.
std::vector<FakeDiskEvent> threeFinds()
{
    return {{NotifyProgress, 10, 0, -1},       {NotifyFoundPartition, 0, 0, 0}, {NotifyProgress, 40, 0, -1},
            {NotifyFoundPartition, 0, 0, 1},   {NotifyFoundPartition, 0, 0, 2}, {NotifyProgress, 100, 0, -1}};
}

// Posts the button's notification directly instead of simulating a mouse event. The page reacts
// before post returns, so a test can check the new state on the next line.
void pressButton(SVButton *button)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(button));
}

// Answers -1 when nothing is selected, which keeps "no selection" apart from row 0.
int selectedRow(QAbstractItemView *view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Stands in for the user at every panel: records the request, then answers with the index of the
// chosen button. With the buttons {"Cancel", " Stop "}, 0 is Cancel and 1 is Stop; a test swaps
// reply to change the answer. The installed lambda holds this, so the object must stay where it
// was built, and the destructor uninstalls it before it dangles.
struct Responder {
    std::vector<PanelRequest> asked;
    std::function<int(const PanelRequest &)> reply = [](const PanelRequest &) { return 0; };
    Responder()
    {
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            // Stored before reply runs, because a reply may serve the main thread for a while and
            // the question should already count as asked.
            asked.push_back(request);
            return reply(request);
        });
    }
    ~Responder() { Panels::setResponder(nullptr); }
};

// What the page showed at each row the search added.
struct Arrival {
    QString name;
    bool onMainThread;
    bool searching;
};

// Searches drive 0 and waits for the end.
void searchAndWait(SVDiskViewController *page)
{
    // A search that starts sets bPartitionStarting during the press, so the wait below cannot pass
    // before the search has begun. A failed ASSERT here leaves only this helper; the calling test
    // goes on.
    pressButton(page->schPartionBtn);
    ASSERT_TRUE(waitUntil([&] { return !page->bPartitionStarting(); }));
}

} // namespace

// Follows one search from the press to its end: the page's state right after the press, what each
// row and report looked like on arrival, and the state left behind.
TEST(DiskSearch, RowsArriveInOrderFromTheSearchThread)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    bundle.disk()->searchEvents = threeFinds();
    Responder responder;
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    page->diskTableView->selectRow(1);
    ASSERT_EQ(page->currentSelectDriveNo(), 2);

    std::vector<Arrival> arrivals;
    // Samples the state at the moment of insertion. Looking at the finished list afterwards could
    // not show whether rows came one by one during the search or all together at its end.
    QObject::connect(page->lostPartitionController, &QAbstractItemModel::rowsInserted, page,
                     [&](const QModelIndex &, int first, int) {
                         arrivals.push_back({page->lostPartitionController->nodeAt(first)->lostPartitionName,
                                             isMainThread(), page->bPartitionStarting()});
                     });
    std::vector<QString> percents;
    NotificationCenter::defaultCenter().addObserver(page, QStringLiteral("OperatePartition"), [&](const Notification &) {
        // The report is posted from the search thread, so the label is read on the main thread.
        // percents is then written and read on that thread alone and needs no lock.
        runOnMainAndWait([&] { percents.push_back(page->partitionPercentLabel->text()); });
    });

    pressButton(page->schPartionBtn);
    EXPECT_TRUE(page->bPartitionStarting());
    EXPECT_EQ(p.app->currentPage(), Page::LostPartitions);
    EXPECT_EQ(p.window->currentScanType(), ScanType::LostPartitionScan);
    EXPECT_TRUE(page->containLostpartitionTableView->isVisible());
    EXPECT_TRUE(page->m_progressWindow->isVisible());
    EXPECT_TRUE(page->flashView->isVisible());
    EXPECT_FALSE(page->movImg->isVisible());
    EXPECT_EQ(page->currentScanPartitionPercent(), QStringLiteral("0%"));
    for (QWidget *button : {static_cast<QWidget *>(page->homeBtn), static_cast<QWidget *>(page->backBtn),
                            static_cast<QWidget *>(page->scanBtn), static_cast<QWidget *>(page->schPartionBtn)})
        EXPECT_FALSE(button->isEnabled());

    ASSERT_TRUE(waitUntil([&] { return !page->bPartitionStarting(); }));
    // The observer captures percents, a local of this test, by reference, so it must be gone
    // before the test returns.
    NotificationCenter::defaultCenter().removeObserver(page, QStringLiteral("OperatePartition"));

    const auto searched = bundle.disk()->callsNamed("SearchLostPartitions");
    ASSERT_EQ(searched.size(), 1u);
    // Row 1 was selected, and the engine was asked for device 2. Using the row as a device index
    // would have searched "Mac".
    EXPECT_EQ(searched[0].text, "usb");
    // Three finds give two rows because the FAT16 one is dropped. The numbering counts kept rows,
    // so lost2 becomes Partition2 and no gap shows.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].name, QStringLiteral("Partition1"));
    EXPECT_EQ(arrivals[1].name, QStringLiteral("Partition2"));
    for (const Arrival &a : arrivals) {
        EXPECT_TRUE(a.onMainThread);
        EXPECT_TRUE(a.searching);
    }
    EXPECT_EQ(percents, (std::vector<QString>{QStringLiteral("10%"), QStringLiteral("40%"), QStringLiteral("100%")}));
    EXPECT_EQ(page->currentScanPartitionPercent(), QStringLiteral("100%"));
    EXPECT_EQ(page->partitionProgressor->value(), 100);

    EXPECT_EQ(page->lostPartitionController->nodeAt(0)->lostPartitionType, QStringLiteral("FAT32"));
    EXPECT_EQ(page->lostPartitionController->nodeAt(1)->lostPartitionType, QStringLiteral("HFS+"));
    // The application's lost entries are packed in step with the rows: entry 1 is lost2, and entry
    // 2 is null rather than a leftover of the dropped find. That lets a row's number serve as the
    // index of its device.
    ASSERT_NE(p.app->GetPLostDeviceEnt(1), nullptr);
    EXPECT_STREQ(p.app->GetPLostDeviceEnt(0)->GetDriveName(), "lost0");
    EXPECT_STREQ(p.app->GetPLostDeviceEnt(1)->GetDriveName(), "lost2");
    EXPECT_EQ(p.app->GetPLostDeviceEnt(2), nullptr);

    EXPECT_FALSE(page->m_progressWindow->isVisible());
    EXPECT_EQ(selectedRow(page->lostPartitionTableView), 0);
    // The same number has changed its meaning: before the search it was 2, the device "usb"; now
    // it is 0, the first lost entry.
    EXPECT_EQ(page->currentSelectDriveNo(), 0);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("Partition1"));
    EXPECT_TRUE(page->scanBtn->isEnabled());
    EXPECT_TRUE(page->homeBtn->isEnabled());
    EXPECT_TRUE(page->backBtn->isEnabled());
    // isHidden looks at the widget's own flag, while isVisible would also be false if a parent
    // were hidden.
    EXPECT_FALSE(page->movImg->isHidden());
    EXPECT_TRUE(page->hasPartionSession());
    EXPECT_TRUE(responder.asked.empty());

    // Filter Options of the found partitions follows the raw-recovery box.
    EXPECT_FALSE(page->partionFileTypeBtn->isEnabled());
    page->rawCheckBox->setChecked(true);
    ASSERT_TRUE(page->partionFileTypeBtn->isEnabled());
    NotificationCenter::defaultCenter().post(QStringLiteral("Disk_MyChangedButtonMouseDowned"),
                                             objectVariant(page->partionFileTypeBtn));
    // The window exists only once the button's notification has been handled, and its length must
    // come from the chosen lost entry, 4096 for lost0, not from the drive that was searched.
    ASSERT_NE(page->GetFilterOptWindowController(), nullptr);
    EXPECT_EQ(page->GetFilterOptWindowController()->partitionLength, 4096) << "sectors of lost entry 0";
    page->rawCheckBox->setChecked(false);
    EXPECT_FALSE(page->partionFileTypeBtn->isEnabled());
}

// A search that runs to 100% without a find ends with one alert and leaves no session behind, so
// there is nothing to scan or to return to.
TEST(DiskSearch, NothingFoundSaysNoPartition)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    bundle.disk()->searchEvents = {{NotifyProgress, 100, 0, -1}};
    Responder responder;
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    searchAndWait(page);
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_EQ(responder.asked[0].kind, PanelRequest::Alert);
    EXPECT_EQ(responder.asked[0].message, QStringLiteral("No lost partition was found."));
    EXPECT_EQ(responder.asked[0].buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(page->lostPartitionController->rowCount(), 0);
    EXPECT_FALSE(page->scanBtn->isEnabled());
    EXPECT_TRUE(page->homeBtn->isEnabled());
    EXPECT_TRUE(page->backBtn->isEnabled());
    EXPECT_FALSE(page->hasPartionSession());
    EXPECT_FALSE(page->m_progressWindow->isVisible());

    // Back asks nothing with an empty list.
    pressButton(page->backBtn);
    // Still the one alert from the end of the search. With rows in the list, Back would have added
    // a question here.
    EXPECT_EQ(responder.asked.size(), 1u);
    EXPECT_TRUE(page->containDiskTableView->isVisible());
    EXPECT_EQ(p.app->currentPage(), Page::List);
    EXPECT_EQ(p.window->currentScanType(), ScanType::LostPartitionSearch);
}

// A drive that cannot be opened also ends with zero rows, so only the message tells it from a
// search that found nothing. Each case builds its own bundle and application so that nothing
// carries over from the one before.
TEST(DiskSearch, DriveThatCannotBeOpenedSaysWhyAsAScanDoes)
{
    struct Case {
        int result;
        const char *says;
    } cases[] = {{EngineNoPermission, "permission to read the disk"}, {EngineFailed, "could not open it"}};
    for (const Case &c : cases) {
        EngineBundle bundle;
        ASSERT_TRUE(bundle.isValid());
        scriptDrives(bundle.disk());
        bundle.disk()->searchResult = c.result;
        Responder responder;
        PageApp p;
        SVDiskViewController *page = p.choose(2);
        page->diskTableView->selectRow(1);
        searchAndWait(page);
        ASSERT_EQ(responder.asked.size(), 1u) << c.result;
        // Checked in parts: the message must name the drive and give the reason for this result
        // code, and must not be the text of an empty search.
        const QString message = responder.asked[0].message;
        EXPECT_FALSE(message.contains(QStringLiteral("No lost partition"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("could not start"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\"usb\""))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_EQ(page->lostPartitionController->rowCount(), 0);
        EXPECT_TRUE(page->homeBtn->isEnabled());
        EXPECT_TRUE(page->backBtn->isEnabled());
        EXPECT_FALSE(page->m_progressWindow->isVisible());
    }
}

// Covers both answers to the Stop question in one run: Cancel resumes the paused search, Stop ends
// it early and keeps the rows found so far.
TEST(DiskSearch, CancelThenCancelResumesAndCancelThenStopKeepsThePartialRows)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    bundle.disk()->searchEvents = {{NotifyProgress, 5, 0, -1}, {NotifyFoundPartition, 0, 0, 0}};
    // With endless set, the single find in the script is reported again and again. That is how the
    // list reaches two rows, and why the search ends only when it is stopped.
    bundle.disk()->endless = true;
    Responder responder;
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    pressButton(page->schPartionBtn);
    ASSERT_TRUE(waitUntil([&] { return page->lostPartitionController->rowCount() >= 2; }));

    bool pausedDuringQuestion = false;
    bool stillImageDuringQuestion = false;
    responder.reply = [&](const PanelRequest &request) {
        // The paused state exists only while the question is open, so it is sampled inside the
        // reply and checked after the click returns. The sink may be null, hence the test before
        // the flag is read.
        const auto sink = p.app->GetScanParam();
        pausedDuringQuestion = sink && sink->GetPauseScanFlag() == 1;
        stillImageDuringQuestion = page->movImg->isVisible() && !page->flashView->isVisible();
        EXPECT_EQ(request.message, QStringLiteral("Stop searching for lost partitions?"));
        EXPECT_EQ(request.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral(" Stop ")}));
        return 0;
    };
    // The click returns only after the question has been answered, so the lines below see the
    // state after Cancel: flag back to 0 and the animation running again.
    page->cancelSearchButton->click();
    EXPECT_TRUE(pausedDuringQuestion);
    EXPECT_TRUE(stillImageDuringQuestion);
    ASSERT_NE(p.app->GetScanParam(), nullptr);
    EXPECT_EQ(p.app->GetScanParam()->GetPauseScanFlag(), 0);
    EXPECT_TRUE(page->flashView->isVisible());
    EXPECT_FALSE(page->movImg->isVisible());
    // The list may already be full, so the engine's side shows that the search goes on.
    const int rowsAfterCancel = page->lostPartitionController->rowCount();
    // Asks for more than ten further answers, so that one or two already under way when the count
    // was taken do not pass for a resumed search: from 40, the wait needs at least 51.
    const size_t answersAfterCancel = bundle.disk()->answerCount();
    ASSERT_TRUE(waitUntil([&] { return bundle.disk()->answerCount() > answersAfterCancel + 10; }))
        << "the search goes on";

    responder.reply = [](const PanelRequest &) { return 1; };
    page->actCancel();
    ASSERT_TRUE(waitUntil([&] { return !page->bPartitionStarting(); }));
    const int rows = page->lostPartitionController->rowCount();
    EXPECT_GE(rows, rowsAfterCancel);
    // The two requests are the two Stop questions. Stopping with rows in the list selects the
    // first one, as a normal end does.
    EXPECT_EQ(responder.asked.size(), 2u) << "no \"No partition\" alert";
    EXPECT_EQ(selectedRow(page->lostPartitionTableView), 0);
    EXPECT_TRUE(page->scanBtn->isEnabled());
    EXPECT_FALSE(page->m_progressWindow->isVisible());
    EXPECT_EQ(p.app->GetScanParam(), nullptr);
    // The page counts the search as over before its worker has necessarily finished. Only when no
    // worker runs can the row count show that no late find was added after Stop.
    ASSERT_TRUE(waitUntil([&] { return !p.app->hasRunningWorker(); }));
    EXPECT_EQ(page->lostPartitionController->rowCount(), rows);
}

// The search ends while its Cancel question is open: the answer then acts on nothing.
TEST(DiskSearch, SearchEndingDuringTheQuestionIsLeftAlone)
{
    // Both answers must have no effect: Cancel must not restart the animation of an ended search,
    // and Stop must not act on a sink that is gone.
    for (const int answer : {0, 1}) {
        EngineBundle bundle;
        ASSERT_TRUE(bundle.isValid());
        scriptDrives(bundle.disk());
        bundle.disk()->searchEvents = threeFinds();
        PageApp p;
        Responder responder;
        SVDiskViewController *page = p.choose(2);

        // The last report holds the search thread until the main thread stops serving it.
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
        // Runs on the search thread and blocks it there; reports other than 100 pass straight
        // through. Because the wait checks release first, it returns at once if the flag was set
        // earlier.
        NotificationCenter::defaultCenter().addObserver(page, QStringLiteral("OperatePartition"), [&](const Notification &n) {
            if (n.key1() != 100)
                return;
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
        });
        pressButton(page->schPartionBtn);
        // Waiting for the label serves the main thread up to the last report. From here until the
        // question, nothing may serve it again, or the end of the search would be handled too
        // early.
        ASSERT_TRUE(waitUntil([&] { return page->currentScanPartitionPercent() == QStringLiteral("100%"); }));
        {
            // Set under the mutex, so the change cannot fall between the waiting thread's check of
            // release and its going to sleep, which would lose the wake-up.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        // The engine returns and the thread waits to hand its end over; nothing serves it yet.
        while (!p.app->bScanFinish())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The engine has finished, but the page has not been told. The loop above sleeps instead
        // of calling waitUntil, which would serve the main thread and deliver the end before the
        // question is open.
        ASSERT_TRUE(page->bPartitionStarting());

        bool endedDuringQuestion = false;
        responder.reply = [&](const PanelRequest &) {
            // Serves the main thread from inside the question, so the whole end of the search runs
            // in the middle of actCancel. When the answer is returned, actCancel finds a search
            // that no longer exists.
            endedDuringQuestion = waitUntil([&] { return !page->bPartitionStarting(); });
            return answer;
        };
        page->actCancel();
        // The observer refers to the mutex and condition of this pass of the loop, which are
        // destroyed before the page is.
        NotificationCenter::defaultCenter().removeObserver(page, QStringLiteral("OperatePartition"));
        EXPECT_TRUE(endedDuringQuestion) << answer;
        EXPECT_TRUE(page->flashView->isHidden()) << "the ended search's animation stays at rest";
        EXPECT_FALSE(page->movImg->isHidden());
        EXPECT_FALSE(page->m_progressWindow->isVisible());
        EXPECT_EQ(page->lostPartitionController->rowCount(), 2);
        EXPECT_TRUE(page->scanBtn->isEnabled());
        EXPECT_EQ(p.app->GetScanParam(), nullptr);
    }
}

// Index 2 is valid both as a drive, "usb", and as a lost entry, "lost3", so a scan that looked in
// the wrong list would still open something. The finds skip script index 1, so that the third row
// is not the script's third partition either.
TEST(DiskSearch, ScanOfTheThirdFoundPartitionOpensLostEntryTwo)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    bundle.disk()->lostPartitions.push_back({2, "lost3", 50000, 4096, 176});
    bundle.disk()->searchEvents = {{NotifyFoundPartition, 0, 0, 0}, {NotifyFoundPartition, 0, 0, 2},
                                   {NotifyFoundPartition, 0, 0, 3}};
    Responder responder;
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    searchAndWait(page);
    ASSERT_EQ(page->lostPartitionController->rowCount(), 3);
    page->lostPartitionTableView->selectRow(2);
    EXPECT_EQ(page->currentSelectDriveNo(), 2);
    EXPECT_EQ(page->currentNodeStringName(), QStringLiteral("Partition3"));

    pressButton(page->scanBtn);
    const auto created = bundle.disk()->callsNamed("CreateScanOperator");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].text, "lost3") << "the third found partition, not the third drive";
    EXPECT_EQ(created[0].a, 512u);
    EXPECT_FALSE(page->view()->isVisible());
    EXPECT_TRUE(responder.asked.empty());
}

// Walks through leaving and returning: Home with rows, the session row that brings them back, then
// Back answered with Cancel and with Back.
TEST(DiskSearch, SessionRowReturnsToTheFoundPartitionsWithoutSearching)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    bundle.disk()->searchEvents = threeFinds();
    Responder responder;
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    searchAndWait(page);
    ASSERT_EQ(page->lostPartitionController->rowCount(), 2);

    responder.reply = [](const PanelRequest &) { return 1; };
    pressButton(page->homeBtn);
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_EQ(responder.asked[0].message, QStringLiteral("Go to the start page? The lost partitions found will be cleared."));
    EXPECT_EQ(responder.asked[0].buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral(" Back ")}));
    EXPECT_EQ(p.app->currentPage(), Page::Start);
    EXPECT_FALSE(page->view()->isVisible());

    p.choose(2);
    // Two drives plus the session row, which is appended after them at row 2.
    ASSERT_EQ(page->lostDrivesController->rowCount(), 3);
    const SVLostDrivesNode *session = page->lostDrivesController->nodeAt(2);
    EXPECT_EQ(session->drivesName, QStringLiteral("Continue Last Recovery Session"));
    page->diskTableView->selectRow(2);
    // The session row refers to no device. It carries 99999, far outside the device indices, and
    // isSessionRow recognises it.
    EXPECT_EQ(page->currentSelectDriveNo(), 99999);
    EXPECT_TRUE(page->isSessionRow());

    pressButton(page->schPartionBtn);
    // The script keeps every call since the bundle was made, so the one entry is the first search.
    // There is nothing to wait for here: the press shows the kept rows at once.
    EXPECT_EQ(bundle.disk()->callsNamed("SearchLostPartitions").size(), 1u) << "no second search";
    EXPECT_FALSE(page->bPartitionStarting());
    EXPECT_FALSE(page->m_progressWindow->isVisible());
    EXPECT_EQ(p.app->currentPage(), Page::LostPartitions);
    EXPECT_EQ(p.window->currentScanType(), ScanType::LostPartitionScan);
    EXPECT_TRUE(page->containLostpartitionTableView->isVisible());
    ASSERT_EQ(page->lostPartitionController->rowCount(), 2);
    page->lostPartitionTableView->selectRow(1);
    // Selecting works on the restored rows as it did after the search, and the lost entries behind
    // them are still in place.
    EXPECT_EQ(page->currentSelectDriveNo(), 1);
    EXPECT_TRUE(page->scanBtn->isEnabled());
    ASSERT_NE(p.app->GetPLostDeviceEnt(1), nullptr);
    EXPECT_STREQ(p.app->GetPLostDeviceEnt(1)->GetDriveName(), "lost2");

    // Back with rows asks first; Cancel leaves the page as it is.
    responder.reply = [](const PanelRequest &) { return 0; };
    pressButton(page->backBtn);
    ASSERT_EQ(responder.asked.size(), 2u);
    EXPECT_EQ(responder.asked[1].message, QStringLiteral("Go back? The lost partitions found will be cleared."));
    EXPECT_EQ(p.app->currentPage(), Page::LostPartitions);
    EXPECT_TRUE(page->containLostpartitionTableView->isVisible());

    responder.reply = [](const PanelRequest &) { return 1; };
    pressButton(page->backBtn);
    // Back leads to the drives list and sets the scan type back to LostPartitionSearch, whereas
    // Home led to the start page.
    EXPECT_EQ(p.app->currentPage(), Page::List);
    EXPECT_EQ(p.window->currentScanType(), ScanType::LostPartitionSearch);
    EXPECT_TRUE(page->containDiskTableView->isVisible());
    EXPECT_TRUE(page->schPartionBtn->isVisible());
    EXPECT_FALSE(page->scanBtn->isVisible());
    EXPECT_EQ(page->lostPartitionController->rowCount(), 2) << "the found rows stay";
    EXPECT_FALSE(page->schPartionBtn->isEnabled()) << "no drive chosen yet";
    page->diskTableView->selectRow(1);
    // The number means a device again, "usb", although the found rows are still held.
    EXPECT_EQ(page->currentSelectDriveNo(), 2);
    EXPECT_FALSE(page->isSessionRow());
    EXPECT_TRUE(page->schPartionBtn->isEnabled());
}

// Ten or more names are needed to tell sorting by number from sorting by text, which would put
// Partition10 before Partition2.
TEST(DiskSearch, TwelveFoundPartitionsSortByTheirNumber)
{
    EngineBundle bundle;
    ASSERT_TRUE(bundle.isValid());
    scriptDrives(bundle.disk());
    // The same partition is reported twelve times and each report becomes a row of its own,
    // Partition1 to Partition12; repeated finds are not merged.
    bundle.disk()->searchEvents.clear();
    for (int i = 0; i < 12; ++i)
        bundle.disk()->searchEvents.push_back({NotifyFoundPartition, 0, 0, 0});
    PageApp p;
    SVDiskViewController *page = p.choose(2);
    searchAndWait(page);
    ASSERT_EQ(page->lostPartitionController->rowCount(), 12);

    // The sort direction is kept outside the page and may hold what an earlier sort left. Setting
    // it to 1 makes the first click ascending; the second click then goes the other way.
    SVDiskPageSort::nameacc = 1;
    QTableView *table = page->lostPartitionTableView;
    auto order = [&] {
        // "Partition" has nine letters, so mid(9) leaves the number: "Partition12" gives 12.
        std::vector<int> out;
        for (const auto &row : page->lostPartitionController->rows())
            out.push_back(row->lostPartitionName.mid(9).toInt());
        return out;
    };
    // Puts the rows in descending order first. They arrived in ascending order, so without this
    // the first click could do nothing and still pass.
    page->lostPartitionController->setRows({page->lostPartitionController->rows().rbegin(),
                                            page->lostPartitionController->rows().rend()});
    page->tableViewDidClickTableColumn(table, 0);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "10 after 9";
    EXPECT_EQ(selectedRow(table), 0);
    EXPECT_EQ(page->currentSelectDriveNo(), 0);
    page->tableViewDidClickTableColumn(table, 0);
    EXPECT_EQ(order(), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // The drive number follows the row's node, not its position: Partition12 is lost entry 11,
    // wherever the sort puts it.
    EXPECT_EQ(page->currentSelectDriveNo(), 11) << "row 0 now refers to the twelfth entry";
}
