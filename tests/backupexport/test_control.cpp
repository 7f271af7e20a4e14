#include "ExportFixtures.h"

#include "backup/SVBackupRecoveryProgress.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVExportMedia.h"
#include "backup/SVExportTables.h"
#include "backup/SVFilmNode.h"
#include "backup/SVMessageNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVRecordChoice.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A checked note carries state 2, where addFilm uses 1 for a checked film.
std::shared_ptr<SVNoteNode> addNote(SVIphoneTreeNode &category, const QString &title, bool checked, int64_t size = 10)
{
    auto note = std::make_shared<SVNoteNode>();
    note->setStrTitle(title);
    note->setIsSelected(checked ? 2 : 0);
    note->setSize(size);
    category.addFileChildren(note);
    return note;
}

// Waits (without a time limit on a correct program) until pred holds.
template <class Pred>
void waitFor(Pred pred)
{
    // The pause between tries keeps the loop from occupying a core while the worker runs. pred has
    // to read something another thread may change safely.
    while (!pred())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// The categories and records each MenuItemFlag covers.
TEST(RecordChoice, MenuItemFlagsZeroToThree)
{
    // The camera roll holds one film that is checked but unmarked and one that is marked but
    // unchecked, so a total of 100 or 200 tells which property was followed.
    auto roll = makeCategory(kKindCameraRoll, 1);
    addFilm(*roll, QStringLiteral("c.jpg"), {}, 100, true, false);
    addFilm(*roll, QStringLiteral("m.jpg"), {}, 200, false, true);
    // The sizes 1, 2 and 4 give a different sum for each set of notes.
    auto notes = makeCategory(kKindNotes, 1);
    addNote(*notes, QStringLiteral("n0"), true, 1);
    addNote(*notes, QStringLiteral("n1"), false, 2);
    addNote(*notes, QStringLiteral("n2"), true, 4);
    // The unselected call history and the record-less phone entry must not appear in a plan,
    // although both are in the list.
    auto calls = makeCategory(kKindCallHistory, 0);
    auto root = makeCategory(kKindIPhone, 2);
    const SVIphoneTreeNodeList categories{notes, root, roll, calls};

    struct Case {
        int flag;
        bool marked;
        int onShow;
        int64_t expectedSize;
        std::vector<int> kinds;
    };
    // Flag 0 takes the checked records of all categories, 1 + 4 + 100 = 105, whichever category is
    // on show, as the last row proves. The other flags stay within the category on show: 1 takes
    // the right-clicked row, 2 the checked records and 3 the highlighted rows, or the marked films
    // in marked mode.
    const Case cases[] = {
        {0, false, kKindNotes, 1 + 4 + 100, {kKindNotes, kKindCameraRoll}},
        {1, false, kKindNotes, 2, {kKindNotes}},        // right-clicked row 1, even unchecked
        {2, false, kKindNotes, 1 + 4, {kKindNotes}},
        {3, false, kKindNotes, 1 + 2, {kKindNotes}},    // highlighted rows 0 and 1
        {2, false, kKindCameraRoll, 100, {kKindCameraRoll}},
        {3, true, kKindCameraRoll, 200, {kKindCameraRoll}},  // marked thumbnails only
        {0, false, kKindCallHistory, 105, {kKindNotes, kKindCameraRoll}},
    };
    for (const Case &c : cases) {
        SVRecordChoice request;
        request.menuItemFlag = c.flag;
        request.markedMode = c.marked;
        request.phoneFileType = c.onShow;
        // Row and highlights are the same in each case, so flags 0 and 2 also prove that they
        // ignore them.
        request.rightMenuRow = 1;
        request.highlightedRows = {0, 1};
        const SVRecoveryPlan plan = planRecovery(categories, request);
        std::vector<int> kinds;
        for (const SVRecoveryStep &step : plan)
            kinds.push_back(step.category->TreeNodeType());
        EXPECT_EQ(kinds, c.kinds) << c.flag << " " << c.marked;
        EXPECT_EQ(planTotals(plan).size, c.expectedSize) << c.flag << " " << c.marked;
    }
}

// The photo stream is passed over because its film is checked but not marked. The camera roll
// becomes the marked step, and the voice memos on show follow as an ordinary step with markedMode
// off. The checked note stays out: its 10 would raise the total from 18 to 28.
TEST(RecordChoice, MarkedModeTakesTheFirstMarkedMediaCategoryThenFollowsTheRequest)
{
    auto notes = makeCategory(kKindNotes, 2);
    addNote(*notes, QStringLiteral("n"), true);
    auto stream = makeCategory(kKindPhotoStream, 2);
    addFilm(*stream, QStringLiteral("s.jpg"), {}, 5, true, false);
    auto roll = makeCategory(kKindCameraRoll, 2);
    addFilm(*roll, QStringLiteral("m.jpg"), {}, 7, true, true);
    auto memos = makeCategory(kKindVoiceMemos, 2);
    addFilm(*memos, QStringLiteral("v.m4a"), {}, 11, true, true);
    SVRecordChoice request;
    request.menuItemFlag = 3;
    request.markedMode = true;
    request.phoneFileType = kKindVoiceMemos;
    const SVRecoveryPlan plan = planRecovery({notes, stream, roll, memos}, request);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].category, roll);
    EXPECT_TRUE(plan[0].choice.markedMode);
    EXPECT_EQ(plan[1].category, memos);
    EXPECT_FALSE(plan[1].choice.markedMode);
    EXPECT_EQ(planTotals(plan).size, 7 + 11);
}

// The head is the only message checked, yet the reply's 50 is added to its 100.
TEST(RecordChoice, MessagesCountTheWholeConversation)
{
    auto messages = makeCategory(kKindMessages, 2);
    auto head = std::make_shared<SVMessageNode>();
    head->setIsSelected(1);
    head->setSize(100);
    auto reply = std::make_shared<SVMessageNode>();
    reply->setSize(50);
    head->addMessageContent(reply);
    messages->addFileChildren(head);
    EXPECT_EQ(planTotals(planRecovery({messages}, SVRecordChoice{})).size, 150);
}

// The worker's plan keeps what was chosen when the run started, whatever the page does after.
TEST(RecordChoice, SnapshotPlanIsUntouchedBySortsAndCheckEdits)
{
    auto notes = makeCategory(kKindNotes, 1);
    const auto n0 = addNote(*notes, QStringLiteral("n0"), true, 1);
    const auto n1 = addNote(*notes, QStringLiteral("n1"), false, 2);
    const auto n2 = addNote(*notes, QStringLiteral("n2"), true, 4);
    auto roll = makeCategory(kKindCameraRoll, 1);
    addFilm(*roll, QStringLiteral("m.jpg"), {}, 200, false, true);
    const SVRecoveryPlan plan = planRecovery({notes, roll}, SVRecordChoice{});
    const SVRecoveryPlan frozen = snapshotPlan(plan);
    ASSERT_EQ(frozen.size(), 2u);
    EXPECT_EQ(planTotals(frozen).size, planTotals(plan).size);

    // The live list now runs n2, n1, n0 and the check states of n0 and n1 are swapped, so a plan
    // that still looked at the page would choose n1 and n2.
    std::reverse(notes->fileChildren().begin(), notes->fileChildren().end());
    n0->setIsSelected(0);
    n1->setIsSelected(2);
    const SVIphoneTreeNode &copy = *frozen[0].category;
    // The category is a copy, but its list still points to the same records. Edits to a record are
    // therefore visible through the snapshot, and the choice cannot rely on the record's current
    // check state.
    EXPECT_NE(&copy, notes.get());
    ASSERT_EQ(copy.fileChildren().size(), 3u);
    EXPECT_EQ(copy.fileChildren()[0], n0);
    std::vector<SVRecordNodePtr> chosen;
    // n0 is unchecked by now but still chosen, because the frozen choice answers for the moment of
    // the snapshot.
    for (int i = 0; i < 3; ++i)
        if (frozen[0].choice.chosen(i, *copy.fileChildren()[size_t(i)]))
            chosen.push_back(copy.fileChildren()[size_t(i)]);
    EXPECT_EQ(chosen, (std::vector<SVRecordNodePtr>{n0, n2}));
    // The camera roll keeps its step although its film is unchecked, and adds 0 to the total.
    EXPECT_EQ(planTotals(frozen).size, 1 + 4 + 0);
}

TEST(RecoveryProgress, BarPercentAndRemainingTime)
{
    // The arguments are the elapsed seconds, the total and the amount written. At 250 in 10
    // seconds, the remaining 750 take 30 more.
    SVRecoveryProgress p = recoveryProgress(10, 1000, 250);
    EXPECT_FLOAT_EQ(p.bar, 0.25f);
    EXPECT_EQ(p.percentText, QStringLiteral("25%"));
    EXPECT_EQ(p.remainingSeconds, 30);
    // With nothing written there is no speed to work from, so the seconds are -1 and the text
    // names an upper bound.
    p = recoveryProgress(3, 1000, 0);
    EXPECT_EQ(p.remainingSeconds, -1);
    EXPECT_EQ(p.remainingText, QStringLiteral("More than 99 hours."));
    // More written than planned is held at 100 percent, with no negative time left.
    p = recoveryProgress(3, 1000, 5000);
    EXPECT_FLOAT_EQ(p.bar, 1.0f);
    EXPECT_EQ(p.percent, 100);
    EXPECT_EQ(p.remainingSeconds, 0);
    // A total of zero gives an empty bar and not a division by zero.
    p = recoveryProgress(3, 0, 0);
    EXPECT_EQ(p.percent, 0);
    EXPECT_FLOAT_EQ(p.bar, 0.0f);
}

TEST(RecoveryControl, PauseHoldsTheWorkerCancelResumesStopEnds)
{
    ExportHarness h;
    auto notes = makeCategory(kKindNotes);
    for (int i = 0; i < 3; ++i)
        addNote(*notes, QStringLiteral("n%1").arg(i), true);
    const SVExportContext context = h.context(QStringLiteral("Notes"));

    // Cancel: the worker waits at its pause point, then writes everything.
    h.control->requestPause();
    // 99 is a value the finished export does not return here, so it means the worker is still
    // running. It is atomic because two threads use it.
    std::atomic<int> result{99};
    std::thread worker([&] { result = recoverNoteFiles(*notes, 1, context); });
    // Gives a worker that ignored the pause time to write something and be caught by the two
    // checks below.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result, 99);
    EXPECT_EQ(h.control->written(), 0);
    // false withdraws the pause and lets the export go on; true, used further down, ends it.
    h.control->answer(false);
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(QFileInfo::exists(context.categoryFolder + QStringLiteral("/Notes.html")));

    // Stop: the export ends at its next check and writes no page.
    h.control->reset(h.dir.path());
    const SVExportContext stopped = h.context(QStringLiteral("Stopped"));
    h.control->requestPause();
    std::thread second([&] { result = recoverNoteFiles(*notes, 1, stopped); });
    // The answer may arrive before or after the worker reaches its check, and the result has to be
    // -1 in both orders.
    h.control->answer(true);
    second.join();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(QFileInfo::exists(stopped.categoryFolder + QStringLiteral("/Notes.html")));
    // A stop chosen by the user is not a failure and raises no alert.
    EXPECT_TRUE(h.alerts.isEmpty());
}

// The large source is a pipe the test feeds: the copy holds in its second chunk until the stop
// is decided, so the stop falls between chunks however the threads are scheduled.
TEST(RecoveryControl, StopBetweenChunksOfALargeCopy)
{
    ExportHarness h;
    auto roll = makeCategory(kKindCameraRoll);
    constexpr int64_t kSize = 20 * 1024 * 1024;
    QDir().mkpath(h.dir.path() + QStringLiteral("/backup"));
    const QString pipePath = h.dir.path() + QStringLiteral("/backup/big");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);
    // Read and write, so neither end waits for the other to open.
    const int feed = ::open(QFile::encodeName(pipePath).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    const QString after = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("after"),
                                      QByteArray(1024, 'y'));
    addFilm(*roll, QStringLiteral("big.mov"), pipePath, kSize);
    addFilm(*roll, QStringLiteral("after.mov"), after, 1024);
    const SVExportContext context = h.context(QStringLiteral("Camera Roll"));
    std::atomic<int> result{99};
    std::thread worker([&] { result = recoverFilmFiles(*roll, context); });
    // The first chunk's bytes, fed from a thread of their own: a pipe holds less than a chunk.
    std::thread feeder([feed] {
        const QByteArray chunk(8 * 1024 * 1024, 'x');
        for (qsizetype done = 0; done < chunk.size();) {
            const ssize_t n = ::write(feed, chunk.constData() + done, size_t(chunk.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    });
    waitFor([&] { return h.control->written() > 0; });
    feeder.join();
    h.control->requestPause();
    h.control->answer(true);
    ::close(feed);
    worker.join();
    EXPECT_EQ(result, -1);
    EXPECT_LT(h.control->written(), kSize);
    EXPECT_FALSE(QFileInfo::exists(context.categoryFolder + QStringLiteral("/after.mov")));
}

TEST(RecoveryControl, DestinationOnAnotherDeviceEndsWithOneAlert)
{
    QTemporaryDir dir;
    QStringList alerts;
    std::atomic<dev_t> device{42};
    // The second callback supplies the device number for a path, which lets the test swap the
    // volume without unmounting anything.
    SVRecoveryControl control([&](const QString &m) { alerts << m; }, [&](const QString &) { return device.load(); });
    control.reset(dir.path());
    // The device is still 42, as it was at reset, so work may go on.
    EXPECT_TRUE(control.checkpoint());
    // The volume went away: the same path now lies on the disk below its mount point.
    device = 43;
    EXPECT_FALSE(control.checkpoint());
    EXPECT_TRUE(control.destinationGone());
    EXPECT_EQ(alerts, QStringList{QStringLiteral("recovery failed")});
    // The lost destination has already been reported, so a failure noted afterwards must not raise
    // a second alert.
    control.noteFailure();
    control.reportFailures();
    EXPECT_EQ(alerts.size(), 1);
}

TEST(RecoveryControl, VanishedFolderBetweenRecordsEndsTheExport)
{
    ExportHarness h;
    const QString destination = h.dir.path() + QStringLiteral("/dest");
    QDir().mkpath(destination);
    h.control->reset(destination);
    auto notes = makeCategory(kKindNotes);
    addNote(*notes, QStringLiteral("a"), true);
    addNote(*notes, QStringLiteral("b"), true);
    // Created before the destination is removed. Its category folder lies beside dest and not
    // inside it, so the notes could still be written there; the export ends because the control's
    // destination is gone.
    SVExportContext context = h.context(QStringLiteral("Notes"));
    QDir(destination).removeRecursively();
    EXPECT_EQ(recoverNoteFiles(*notes, 1, context), -1);
    EXPECT_EQ(h.alerts, QStringList{QStringLiteral("recovery failed")});
    h.control->reportFailures();
    EXPECT_EQ(h.alerts.size(), 1);
}

TEST(RecoveryControl, FailuresEndInOneAlert)
{
    ExportHarness h;
    // Two failures are counted, but the report turns them into one message.
    h.control->noteFailure();
    h.control->noteFailure();
    h.control->reportFailures();
    EXPECT_EQ(h.alerts, QStringList{QStringLiteral("recovery failed")});
    // reset forgets the counted failures, so the next report adds nothing and the list keeps its
    // single entry.
    h.control->reset(h.dir.path());
    h.control->reportFailures();
    EXPECT_EQ(h.alerts.size(), 1);
}
