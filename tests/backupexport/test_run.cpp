/*
 * Drives recovery runs end to end through a fake host and scripted panels, then compares the
 * folder on disk, the recorded alerts and the host's counters with what was asked for. An
 * end-to-end test fills a tree, queues the save panel's answers, calls actRecover and pumps events
 * until isRunning turns false. The run reads its tree and request from the host, and its panels
 * reach the Responder through process-wide hooks, so both are declared before the run and go after
 * it. Two tests hold the worker inside a copy with a pipe, so that stopping and destroying happen
 * at a known moment. The switch selcetedOpenFolder is global too, and the tests that turn it on
 * turn it off again.
 */
#include "ExportFixtures.h"

#include "app/SVAppController.h"
#include "backup/SVBackupRecoveryRun.h"
#include "backup/SVBackupRecoverySheet.h"
#include "backup/SVBookmarkNode.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVExportCategory.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVMessageNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVReminidresNode.h"
#include "platform/Localization.h"
#include "platform/Panels.h"
#include "platform/Workspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The run's only view of its owner. A test changes request, backupFolder or scanning before
// actRecover and reads the two counters afterwards.
struct FakeHost : SVBackupRecoveryHost
{
    QWidget *recoveryWindow() const override { return window.get(); }
    SVIphoneTreeController *recoveryTree() const override { return tree.get(); }
    SVRecordChoice recoveryRequest() const override { return request; }
    QString recoveryDeviceName() const override { return QStringLiteral("Kim"); }
    QString recoveryBackupFolder() const override { return backupFolder; }
    bool scanRunsUnpaused() const override { return scanning; }
    void recoveryRequested() override { ++requested; }
    void recoveryEnded() override { ++ended; }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<SVIphoneTreeController> tree = std::make_unique<SVIphoneTreeController>();
    SVRecordChoice request;
    // Left unset where the destination check is of no interest: liesInside answers false for an
    // empty backup folder, so no destination is refused on that ground.
    QString backupFolder;
    bool scanning = false;
    int requested = 0;
    // Goes up once per actRecover, also when the user cancels or a scan blocks the start. It stays
    // 0 only when the run is destroyed while still working.
    int ended = 0;
};

// Answers the panels: the save panel with a folder below base, alerts and questions recorded.
struct Responder
{
    explicit Responder(const QString &base) : base(base)
    {
        // The hook captures this, so a Responder must stay at its address for as long as it is
        // installed.
        Panels::setResponder([this](const PanelRequest &r) -> QVariant {
            if (r.kind == PanelRequest::SaveFile) {
                saveRequests << r;
                // An empty path stands for Cancel. Once the queued answers are used up, the next
                // save panel is cancelled, which ends a run that keeps asking after refusals.
                if (saveAnswers.isEmpty())
                    return QString();
                return saveAnswers.takeFirst();
            }
            if (r.kind == PanelRequest::Question) {
                questions << r.message;
                // Without a handler the answer is 0, which the stop question takes as "go on".
                return onQuestion ? onQuestion() : 0;
            }
            alerts << r.message;
            return 0;
        });
        Workspace::setRecorder([this](const QUrl &url) { opened << url.toLocalFile(); });
    }
    // Both hooks are process-wide and point into this object, so they have to go before it does,
    // or the next panel would call into a dead Responder.
    ~Responder()
    {
        Panels::setResponder(nullptr);
        Workspace::setRecorder(nullptr);
    }

    QString base;
    QStringList saveAnswers;
    QList<PanelRequest> saveRequests;
    QStringList alerts;
    QStringList questions;
    QStringList opened;
    // Called while the question is still open, so a handler can look at the run's state at that
    // very moment.
    std::function<int()> onQuestion;
};

void waitUntilEnded(SVBackupRecoveryRun &run)
{
    // Keeps this thread's events flowing while the worker runs, in turns of at most 10 ms. Returns
    // at once if the run has already ended.
    while (run.isRunning())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One category of every kind, each with one checked and one unchecked record.
void fillTree(SVIphoneTreeController &tree, const QString &sources)
{
    // All film records share this one source file; its five bytes match the size of 5 given to
    // addFilm below.
    const QString media = writeSource(sources, QStringLiteral("media.bin"), QByteArray("MEDIA"));
    // Relies on the kind constants being consecutive from the camera roll to the Safari bookmarks.
    // A kind without its own case below is filled with films.
    for (int kind = kKindCameraRoll; kind <= kKindSafariBookmark; ++kind) {
        auto category = makeCategory(kind, 1);
        for (int i = 0; i < 2; ++i) {
            // Record 0 is the checked one and record 1 is not, so the index in an exported name
            // tells which selection rule picked it.
            const bool checked = i == 0;
            SVBaseNodePtr record;
            switch (kind) {
            case kKindContacts: {
                auto c = std::make_shared<SVContactNode>();
                // The name ends up as the card's file name: C0.vcf comes from the checked contact,
                // C1.vcf from the unchecked one.
                c->setStrName(QStringLiteral("C%1").arg(i));
                record = c;
                break;
            }
            case kKindMessages: record = std::make_shared<SVMessageNode>(); break;
            case kKindCallHistory: record = std::make_shared<SVCallHistoryNode>(); break;
            case kKindCalendar: record = std::make_shared<SVCalendarNode>(); break;
            case kKindNotes: record = std::make_shared<SVNoteNode>(); break;
            case kKindReminders: record = std::make_shared<SVReminidresNode>(); break;
            case kKindSafariBookmark: record = std::make_shared<SVBookmarkNode>(); break;
            default:
                // The last argument is the opposite of the check, so film 1 is marked and film 0
                // is checked: a run by marks yields m1.jpg, a run by check boxes m0.jpg. addFilm
                // puts the record into the category itself, hence the continue past the shared
                // code below the switch.
                addFilm(*category, QStringLiteral("m%1.jpg").arg(i), media, 5, checked, !checked);
                continue;
            }
            record->setIsSelected(checked ? 1 : 0);
            record->setSize(10);
            category->addFileChildren(record);
        }
        if (kind == kKindVoicemail)
            category->setIsSelected(0);  // not covered by the Recover button
        tree.getSubNodeArray().push_back(category);
    }
}

// Entries of folders end in a slash and are dropped, so the comparison covers files only and keeps
// the order of the listing.
QStringList pages(const QStringList &tree)
{
    QStringList files;
    for (const QString &entry : tree)
        if (!entry.endsWith(QLatin1Char('/')))
            files << entry;
    return files;
}

} // namespace

TEST(RecoveryRun, ProposedNameAndRefusals)
{
    useBuildBundle();
    const QDateTime when(QDate(2026, 3, 4), QTime(14, 3, 22));
    EXPECT_EQ(SVBackupRecoveryRun::proposedName(when), QStringLiteral("Salvane for iTunes 2026-03-04 at 14.03.22"));
    // The needed size must be strictly below the free space: 100 of 100 is refused, 99 of 100
    // passes. An empty text means the folder is accepted.
    EXPECT_EQ(SVBackupRecoveryRun::refusalOf(true, 100, 100), QStringLiteral("No Enough Space For iTunes"));
    EXPECT_EQ(SVBackupRecoveryRun::refusalOf(true, 99, 100), QString());
    EXPECT_EQ(SVBackupRecoveryRun::refusalOf(false, 0, 100), QStringLiteral("Recovery Read_only"));
}

TEST(RecoveryRun, ReadOnlyFolderIsRefused)
{
    // Permission bits do not stop root from writing, so the refusal expected below would not come.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    EXPECT_EQ(SVBackupRecoveryRun::refusalOf(dir.path(), 0), QStringLiteral("Recovery Read_only"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The same folder is accepted as soon as its write bit is back, so the refusal came from the
    // permission and not from the path.
    EXPECT_EQ(SVBackupRecoveryRun::refusalOf(dir.path(), 0), QString());
}

// The folders and files each request writes (the coverage of MenuItemFlag 0 to 3).
TEST(RecoveryRun, EndToEndTreesForEveryMenuItemFlag)
{
    useBuildBundle();
    // With this set, a finished run opens its target folder, which the check of responder.opened
    // below depends on.
    selcetedOpenFolder = true;
    struct Case {
        int flag;
        bool marked;
        int onShow;
        QStringList files;
    };
    // Sorted as treeOf lists them, since the lists are compared in order. Voicemail is missing
    // because fillTree deselects its category, and only record 0 of a kind appears.
    const QStringList everything = {
        QStringLiteral("Calendar/Calendar.html"), QStringLiteral("Call History/Call History.html"),
        QStringLiteral("Camera Roll/m0.jpg"), QStringLiteral("Contacts/CSV/Contacts.csv"),
        QStringLiteral("Contacts/HTML/Contacts.html"), QStringLiteral("Contacts/HTML/Image/ContactFace.png"),
        QStringLiteral("Contacts/VCF/C0.vcf"), QStringLiteral("Message Attachments/m0.jpg"),
        QStringLiteral("Messages/Messages.html"), QStringLiteral("Notes/Notes.html"), QStringLiteral("Photo Stream/m0.jpg"),
        QStringLiteral("Reminders/Reminders.html"), QStringLiteral("Safari Bookmarks/Bookmark.html"),
        QStringLiteral("Voice Memos/m0.jpg")};
    // Flag 1 goes by the rows in the request and so takes C1, which is not checked. Flags 2 and 3
    // go by the check boxes of the kind on show, and marked mode puts the marked films in front.
    const std::vector<Case> cases = {
        {0, false, kKindNotes, everything},
        {1, false, kKindContacts, {QStringLiteral("Contacts/CSV/Contacts.csv"), QStringLiteral("Contacts/HTML/Contacts.html"),
                                   QStringLiteral("Contacts/HTML/Image/ContactFace.png"), QStringLiteral("Contacts/VCF/C1.vcf")}},
        {2, false, kKindVoicemail, {QStringLiteral("Voicemail/m0.jpg")}},
        {3, false, kKindNotes, {QStringLiteral("Notes/Notes.html")}},
        // The marked camera roll first; then the kind on show by its check boxes.
        {3, true, kKindPhotoStream, {QStringLiteral("Camera Roll/m1.jpg"), QStringLiteral("Photo Stream/m0.jpg")}},
    };
    for (const Case &c : cases) {
        QTemporaryDir out;
        // Declared before host and run, so it is destroyed after them and the hooks still answer
        // while the run is taken down.
        Responder responder(out.path());
        FakeHost host;
        // The sources lie beside the target and not in it, so they never show up in the listing of
        // the target.
        fillTree(*host.tree, out.path() + QStringLiteral("/sources"));
        host.request.menuItemFlag = c.flag;
        host.request.markedMode = c.marked;
        host.request.phoneFileType = c.onShow;
        // Both row fields name the second record, the one fillTree leaves unchecked.
        host.request.rightMenuRow = 1;
        host.request.highlightedRows = {1};
        const QString target = out.path() + QStringLiteral("/Recovered");
        responder.saveAnswers << target;
        SVBackupRecoveryRun run(host);
        run.actRecover();
        // A short run may be over by the time actRecover returns, so either state is accepted, as
        // long as the run did start.
        ASSERT_TRUE(run.isRunning() || host.ended == 1) << c.flag;
        waitUntilEnded(run);
        ASSERT_EQ(responder.saveRequests.size(), 1);
        EXPECT_EQ(responder.saveRequests[0].directory, QDir::homePath());
        // The rest of the name is the current time, so only the fixed part can be compared.
        EXPECT_TRUE(responder.saveRequests[0].proposedName.startsWith(QStringLiteral("Salvane for iTunes ")));
        EXPECT_EQ(pages(treeOf(target)), c.files) << c.flag << " " << c.marked;
        EXPECT_EQ(responder.opened, QStringList{target});
        EXPECT_TRUE(responder.alerts.isEmpty()) << responder.alerts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(host.requested, 1);
        EXPECT_EQ(host.ended, 1);
        // The run remembers the folder the target was put in, not the target itself.
        EXPECT_EQ(run.recoverDir(), out.path());
        EXPECT_FALSE(run.sheet()->isVisible());
    }
    selcetedOpenFolder = false;
}

TEST(RecoveryRun, FolderThatCannotBeOpenedIsNamedInTheFinishedMessage)
{
    useBuildBundle();
    selcetedOpenFolder = true;
    for (const bool opens : {true, false}) {
        QTemporaryDir out;
        Responder responder(out.path());
        // Replaces the recorder installed by the Responder: it records the same way, but opens
        // decides whether the folder counts as opened. The Responder's destructor clears this one
        // as well.
        Workspace::setRecorder([&responder](const QUrl &url) { responder.opened << url.toLocalFile(); }, opens);
        FakeHost host;
        fillTree(*host.tree, out.path() + QStringLiteral("/sources"));
        const QString target = out.path() + QStringLiteral("/Recovered");
        responder.saveAnswers << target;
        SVBackupRecoveryRun run(host);
        run.actRecover();
        waitUntilEnded(run);
        // The attempt is made in both cases; only the failed one leads to an alert, which tells
        // the user where the files are.
        EXPECT_EQ(responder.opened, QStringList{target});
        if (opens)
            EXPECT_TRUE(responder.alerts.isEmpty());
        else
            EXPECT_EQ(responder.alerts, QStringList{L("Recovery ended in folder").arg(target)});
        EXPECT_EQ(host.ended, 1);
    }
    selcetedOpenFolder = false;
}

TEST(RecoveryRun, NotEnoughSpaceKeepsThePanelAndCancelWritesNothing)
{
    useBuildBundle();
    QTemporaryDir out;
    Responder responder(out.path());
    FakeHost host;
    auto roll = makeCategory(kKindCameraRoll, 2);
    // 2 to the power of 60 bytes is more than the disk has free. The cast comes first because the
    // shift would overflow an int. The source need not exist, as no copy may begin.
    addFilm(*roll, QStringLiteral("huge.mov"), QStringLiteral("/nonexistent"), qint64(1) << 60);
    host.tree->getSubNodeArray().push_back(roll);
    responder.saveAnswers << out.path() + QStringLiteral("/R");
    SVBackupRecoveryRun run(host);
    run.actRecover();
    // Refusal, second panel and cancel all take place inside actRecover, so there is no worker to
    // wait for.
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(responder.alerts, QStringList{L("No Enough Space For iTunes")});
    ASSERT_EQ(responder.saveRequests.size(), 2);  // asked again in the same folder, then cancelled
    // The second panel starts from the refused answer, split into its folder and its last part, R.
    EXPECT_EQ(responder.saveRequests[1].directory, out.path());
    EXPECT_EQ(responder.saveRequests[1].proposedName, QStringLiteral("R"));
    EXPECT_FALSE(QFileInfo::exists(out.path() + QStringLiteral("/R")));
    EXPECT_EQ(host.ended, 1);
}

// The backup is the source: a folder in it, by any path, is refused and nothing is written there.
TEST(RecoveryRun, DestinationInsideTheBackupIsRefused)
{
    useBuildBundle();
    QTemporaryDir out;
    const QString backup = out.path() + QStringLiteral("/backup");
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/ab")));
    // A sibling whose path begins with the same characters as the backup's. A plain prefix
    // comparison would wrongly count it as inside.
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("-next")));
    // A link from outside into the backup: out/alias/R really lies in backup/ab, which shows only
    // once the link is resolved.
    ASSERT_TRUE(QFile::link(backup + QStringLiteral("/ab"), out.path() + QStringLiteral("/alias")));
    Responder responder(out.path());
    FakeHost host;
    host.backupFolder = backup;
    auto roll = makeCategory(kKindCameraRoll, 2);
    addFilm(*roll, QStringLiteral("a.jpg"), writeSource(backup + QStringLiteral("/ab"), QStringLiteral("a"), QByteArray("A")), 1);
    host.tree->getSubNodeArray().push_back(roll);
    const QStringList before = treeOf(backup);
    // Three destinations inside the backup are refused one after the other, each with its own
    // alert and a new panel; the fourth lies outside and is used.
    responder.saveAnswers << backup + QStringLiteral("/R") << backup + QStringLiteral("/ab/R")
                          << out.path() + QStringLiteral("/alias/R") << out.path() + QStringLiteral("/R");
    SVBackupRecoveryRun run(host);
    run.actRecover();
    waitUntilEnded(run);
    EXPECT_EQ(responder.alerts, QStringList(3, L("Recovery Inside Backup")));
    EXPECT_EQ(treeOf(backup), before);
    EXPECT_EQ(readBytes(out.path() + QStringLiteral("/R/") + categoryFolderName(kKindCameraRoll) + QStringLiteral("/a.jpg")),
              QByteArray("A"));

    // A folder counts as inside itself. Its parent does not, nor does the sibling that shares its
    // prefix.
    EXPECT_TRUE(SVBackupRecoveryRun::liesInside(backup, backup));
    EXPECT_FALSE(SVBackupRecoveryRun::liesInside(backup + QStringLiteral("-next"), backup));
    EXPECT_FALSE(SVBackupRecoveryRun::liesInside(out.path(), backup));
    EXPECT_FALSE(SVBackupRecoveryRun::liesInside(out.path(), QString()));
}

TEST(RecoveryRun, NeverStartsWhileAScanRuns)
{
    QTemporaryDir out;
    Responder responder(out.path());
    FakeHost host;
    host.scanning = true;
    SVBackupRecoveryRun run(host);
    run.actRecover();
    // The scan is checked before the user is asked for anything, yet the host still hears that the
    // run has ended.
    EXPECT_TRUE(responder.saveRequests.isEmpty());
    EXPECT_EQ(host.ended, 1);
}

// The worker is held in the middle of a copy (its source is a pipe) while the question is open.
TEST(RecoveryRun, StopQuestionPausesThenStopsOrResumes)
{
    useBuildBundle();
    // Answer 1 stops the run, answer 0 lets it go on.
    for (const int answer : {1, 0}) {
        QTemporaryDir out;
        Responder responder(out.path());
        FakeHost host;
        const QString fifo = out.path() + QStringLiteral("/pipe");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        auto roll = makeCategory(kKindCameraRoll, 2);
        // The size of 4 equals the bytes written below. The test keeps the pipe open until the run
        // is over, so the reader gets no end of file and the copy has to finish by this size.
        addFilm(*roll, QStringLiteral("pipe.mov"), fifo, 4);
        // The second category shows whether the run went past the held copy: its page exists after
        // a resume and its folder does not after a stop.
        auto notes = makeCategory(kKindNotes, 2);
        auto note = std::make_shared<SVNoteNode>();
        note->setIsSelected(1);
        notes->addFileChildren(note);
        host.tree->getSubNodeArray() = {roll, notes};
        const QString target = out.path() + QStringLiteral("/R");
        responder.saveAnswers << target;
        SVBackupRecoveryRun run(host);
        bool pausedWhileAsked = false;
        // Runs inside stopRecover, so it sees whether the pause was requested before the question
        // came up and not merely after the answer.
        responder.onQuestion = [&] {
            pausedWhileAsked = run.control().pauseRequested();
            return answer;
        };
        // Held open for writing: the worker's read waits for the bytes below.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        run.actRecover();
        ASSERT_TRUE(run.isRunning());
        run.stopRecover();
        EXPECT_TRUE(pausedWhileAsked);
        EXPECT_EQ(responder.questions, QStringList{L("Stop Recover iTunes Files")});
        // Releases the worker. Both answers need this, since even a stopped worker must first
        // return from its read.
        ASSERT_EQ(::write(fd, "PIPE", 4), 4);
        waitUntilEnded(run);
        ::close(fd);
        if (answer == 1) {
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Notes")));
        } else {
            EXPECT_EQ(readBytes(target + QStringLiteral("/Camera Roll/pipe.mov")), QByteArray("PIPE"));
            EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Notes/Notes.html")));
        }
        EXPECT_TRUE(responder.alerts.isEmpty());
        EXPECT_EQ(host.ended, 1);
        // A question after the end changes nothing.
        run.stopRecover();
        EXPECT_EQ(responder.questions.size(), 1);
    }
}

// The run goes while its worker is copying: the worker is stopped and waited for, and nothing
// of the run's end reaches the host that goes with it.
TEST(RecoveryRun, DestroyedWhileItsWorkerCopies)
{
    useBuildBundle();
    QTemporaryDir out;
    Responder responder(out.path());
    FakeHost host;
    const QString fifo = out.path() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto roll = makeCategory(kKindCameraRoll, 2);
    addFilm(*roll, QStringLiteral("pipe.mov"), fifo, 4);
    auto notes = makeCategory(kKindNotes, 2);
    auto note = std::make_shared<SVNoteNode>();
    note->setIsSelected(1);
    notes->addFileChildren(note);
    host.tree->getSubNodeArray() = {roll, notes};
    const QString target = out.path() + QStringLiteral("/R");
    responder.saveAnswers << target;
    // Held by pointer so that the test can destroy the run at a chosen moment, while host and
    // responder live on to be checked.
    auto run = std::make_unique<SVBackupRecoveryRun>(host);
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    run->actRecover();
    ASSERT_TRUE(run->isRunning());
    // The worker's read returns only once the run is being destroyed.
    std::thread writer([fd] {
        // The delay lets reset below ask for the stop before the bytes arrive. Written earlier,
        // they could let the copy finish and the notes begin.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(fd, "PIPE", 4), 4);
    });
    // Blocks until the worker has left its read, so the bytes must come from another thread;
    // written after this line they would come too late.
    run.reset();
    writer.join();
    ::close(fd);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Notes")));
    EXPECT_EQ(host.ended, 0);
    EXPECT_TRUE(responder.alerts.isEmpty());
}
