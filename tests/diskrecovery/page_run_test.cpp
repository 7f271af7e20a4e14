/*
 * Drives the recovery command of a results page from the folder panel to the written files, with
 * panels and opened folders answered by the test. RecoveryPage checks three found files and
 * records what the command asks; run() starts the command and serves events until it ends. Tests
 * that act in mid-run hold the worker at a gate in two.bin, then release it from inside the stop
 * question. The panel responder, the workspace recorder and the open-folder preference are global,
 * so the fixture resets them when it goes.
 */
#include "RecoveryHarness.h"

#include "disk/SVCheckState.h"
#include "disk/SVDiskRecovery.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanChecks.h"
#include "platform/Localization.h"
#include "platform/Panels.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Byte i is i * 13 + seed * 5, cut to 8 bits: seed 1 starts 5, 18, 31 and seed 2 starts 10, 23,
// 36. Contents mixed up between files, or shifted by a few bytes, therefore fail the comparison.
QByteArray pattern(int size, int seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 13 + seed * 5) & 0xFF);
    return out;
}

// A results page with three found files, all checked, a partition source and the panels
// answered by the test.
struct RecoveryPage : RecoveryApp
{
    QTemporaryDir dir;
    TestOperator engine;
    TestDevice device{2, 0};
    SVDiskRecovery recovery{page};
    // Requests of all kinds in the order they came, so a test can tell by index what followed
    // what.
    std::vector<PanelRequest> asked;
    std::vector<QString> folders;            // the save panel's answers, in turn
    // Runs on the thread that asks, while the question is open. A test can act in mid-run here;
    // the default answer 0 is Cancel.
    std::function<int()> onQuestion = [] { return 0; };
    std::vector<QUrl> opened;

    RecoveryPage() : RecoveryApp(0)
    {
        SVAppControllerTestAccess::setDevice(*app, 0, &device);
        SVAppControllerTestAccess::setScanOperator(*app, &engine);
        // Selects the device entry set just above. A test that sets entry 0 to null afterwards
        // takes the source away.
        app->setScanDeviceIndex(0);
        place("/Vol/a/one.bin", pattern(700000, 1), 1);
        place("/Vol/a/two.bin", pattern(600000, 2), 1);
        place("/Vol/b/three.bin", pattern(3000, 3), 2);
        // Clicking each top folder checks what lies below it, so each test starts with all three
        // files selected.
        for (const SVScanInfoTreeNodePtr &top : page->leftTreeController()->content())
            SVCheckState::clickFolder(top.get(), nullptr);
        page->checks()->updateSelectionLine();
        // Keeps the real file system out of the destination check. Tests about a refusal install a
        // provider of their own.
        recovery.setFactsProvider([](const QString &) { return SVDestinationFacts(); });
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            // Recorded before it is answered, so a request made from within onQuestion would come
            // later in the list.
            asked.push_back(request);
            if (request.kind == PanelRequest::SaveFile) {
                // With no answers left the panel counts as cancelled. That also ends a run whose
                // last folder was refused, as the panel opens again after a refusal.
                if (folders.empty())
                    return QString();
                const QString folder = folders.front();
                folders.erase(folders.begin());
                return folder + u'/' + request.proposedName;
            }
            return request.kind == PanelRequest::Question ? onQuestion() : 0;
        });
        Workspace::setRecorder([this](const QUrl &url) { opened.push_back(url); });
        // Off by default; a test that wants the folder opened sets it after building the page,
        // since this line would undo an earlier setting.
        selcetedOpenFolder = false;
    }
    ~RecoveryPage()
    {
        // Both callbacks hold a pointer to this object, so they must be gone before it is.
        Panels::setResponder(nullptr);
        Workspace::setRecorder(nullptr);
        selcetedOpenFolder = false;
    }
    // Gives a reference into files, so a test can change how that file behaves before the run. A
    // name that is not there throws and fails the test at once.
    TestFile &fileNamed(const char *name)
    {
        for (TestFile &f : files)
            if (f.m_name == toWide(QLatin1String(name)))
                return f;
        throw std::runtime_error(name);
    }
    bool run()
    {
        // When the command gives up straight away, isRunning() is already false and the wait has
        // nothing to wait for.
        recovery.RecoverSelectFiles();
        return serveUntil([this] { return !recovery.isRunning(); });
    }
    std::vector<QString> alerts() const
    {
        std::vector<QString> out;
        for (const PanelRequest &r : asked)
            if (r.kind == PanelRequest::Alert)
                out.push_back(r.message);
        return out;
    }
    // Waits on the main thread (the worker does not need it) for the worker to halt.
    bool waitHalted()
    {
        // At most 1000 sleeps of 10 ms, about 10 seconds. The state is read once more at the end,
        // so a timeout returns false.
        for (int i = 0; i < 1000 && !recovery.control()->halted(); ++i)
            QThread::msleep(10);
        return recovery.control()->halted();
    }
};

TEST(RecoveryCommand, RecoversTheCheckedFilesIntoANewFolder)
{
    RecoveryPage p;
    selcetedOpenFolder = true;
    p.folders = {p.dir.path()};
    ASSERT_TRUE(p.run());
    ASSERT_FALSE(p.asked.empty());
    const PanelRequest &panel = p.asked.front();
    EXPECT_EQ(panel.kind, PanelRequest::SaveFile);
    EXPECT_EQ(panel.directory, QStringLiteral("/"));
    // Matches a name such as "Salvane 2024-01-02 at 03.04.05". The time is written with dots, and
    // the anchors allow nothing before or after it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Salvane \\d{4}-\\d\\d-\\d\\d at \\d\\d\\.\\d\\d\\.\\d\\d$"))
                    .match(panel.proposedName).hasMatch()) << panel.proposedName.toStdString();
    const QString folder = p.dir.path() + u'/' + panel.proposedName;
    EXPECT_EQ(p.recovery.directoryPath(), folder);
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/one.bin")), pattern(700000, 1));
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/two.bin")), pattern(600000, 2));
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/b/three.bin")), pattern(3000, 3));
    EXPECT_EQ(p.recovery.totalBytes(), 700000u + 600000u + 3000u);
    // 1,303,000 bytes in decimal units: 1.303 million, shown as 1.30M. Units of 1024 * 1024 would
    // give 1.24.
    EXPECT_EQ(p.recovery.textFieldOnSave()->text(), QStringLiteral("Total 1.30M in 3 files"));
    EXPECT_TRUE(p.alerts().empty());
    ASSERT_EQ(p.opened.size(), 1u);
    EXPECT_EQ(p.opened.front().toLocalFile(), folder);
    EXPECT_FALSE(p.recovery.saveWindow()->isVisible());
}

TEST(RecoveryCommand, FolderThatCannotBeOpenedIsNamedInTheFinishedMessage)
{
    for (const bool opens : {true, false}) {
        RecoveryPage p;
        // Replaces the recorder of the constructor. The second argument is the reported outcome of
        // opening; the address is recorded in both cases, so opened holds one entry either way.
        Workspace::setRecorder([&p](const QUrl &url) { p.opened.push_back(url); }, opens);
        selcetedOpenFolder = true;
        p.folders = {p.dir.path()};
        ASSERT_TRUE(p.run());
        const QString folder = p.recovery.directoryPath();
        ASSERT_EQ(p.opened.size(), 1u);
        if (opens) {
            EXPECT_TRUE(p.alerts().empty());
        } else {
            ASSERT_EQ(p.alerts().size(), 1u);
            EXPECT_EQ(p.alerts().front(), L("Recovery ended in folder").arg(folder));
            EXPECT_TRUE(p.alerts().front().contains(folder));
        }
    }
}

TEST(RecoveryCommand, RefusedFolderKeepsThePanelOpen)
{
    RecoveryPage p;
    const QString readOnly = p.dir.path() + QStringLiteral("/ro");
    const QString writable = p.dir.path() + QStringLiteral("/rw");
    QDir().mkpath(readOnly);
    QDir().mkpath(writable);
    // Both folders report 1 TiB free (1 << 40 bytes), so lack of space cannot be the cause and the
    // read-only flag alone decides.
    p.recovery.setFactsProvider([readOnly](const QString &folder) {
        SVDestinationFacts f;
        f.known = true;
        f.freeBytes = 1ull << 40;
        f.readOnly = folder == readOnly;
        return f;
    });
    p.folders = {readOnly, writable};
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.alerts(), std::vector<QString>{L("Recovery Read_only")});
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    // The run creates its own dated folder inside the chosen one, so the parent of directoryPath()
    // is what the user picked.
    EXPECT_EQ(QFileInfo(p.recovery.directoryPath()).path(), writable);
    // Request 0 is the first panel, 1 the read-only alert and 2 the second panel.
    EXPECT_EQ(p.asked[2].directory, readOnly);   // the panel opened again where the user was
}

TEST(RecoveryCommand, NotEnoughSpaceForTheFilesOfThisRun)
{
    RecoveryPage p;
    // 700,000 + 600,000 + 3,000 bytes take 700,000 + 600,000 + 4,000 on the destination.
    p.recovery.setFactsProvider([](const QString &) {
        SVDestinationFacts f;
        f.known = true;
        // One byte less than the 1,304,000 needed, yet more than the 1,303,000 bytes of content. A
        // check that merely added up the file sizes would let this pass.
        f.freeBytes = 1303999;
        return f;
    });
    p.folders = {p.dir.path()};
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.alerts(), std::vector<QString>{L("Not Space")});
    EXPECT_TRUE(QDir(p.dir.path()).isEmpty());
}

TEST(RecoveryCommand, CancelledPanelCreatesNothing)
{
    RecoveryPage p;
    // No folder is queued, so the panel is cancelled. The flag must be cleared on this way out
    // too, or it would carry over into the next run.
    p.recovery.setIsRightMouseRecovery(true);
    ASSERT_TRUE(p.run());
    EXPECT_TRUE(QDir(p.dir.path()).isEmpty());
    EXPECT_FALSE(p.recovery.rightMouseRecovery());
    EXPECT_TRUE(p.opened.empty());
}

TEST(RecoveryCommand, NoSourceDeviceDoesNothing)
{
    RecoveryPage p;
    SVAppControllerTestAccess::setDevice(*p.app, 0, nullptr);
    p.folders = {p.dir.path()};
    ASSERT_TRUE(p.run());
    // The missing source is noticed before the panel opens, although a folder answer was ready.
    EXPECT_TRUE(p.asked.empty());
}

TEST(RecoveryCommand, CancelInTheStopQuestionResumesWhereTheWorkerHalted)
{
    RecoveryPage p;
    // The worker waits in the read of two.bin until the gate is released, which gives the test a
    // fixed point: one.bin is written and two.bin is not.
    p.engine.gatedFile = &p.fileNamed("two.bin");
    p.folders = {p.dir.path()};
    uint64_t writtenAtHalt = 0;
    bool halted = false;
    p.onQuestion = [&] {
        // Must come before the wait. The worker stands at the gate and cannot reach its halt until
        // it is let through.
        p.engine.gate.release();
        halted = p.waitHalted();
        writtenAtHalt = p.recovery.control()->written();
        QImage sheet = p.recovery.saveWindow()->grab().toImage();
        sheet.save(QStringLiteral("diskrecovery_progress_sheet.png"));
        return 0;   // Cancel
    };
    // Started without run(), which would serve events to the end and leave no chance to act in
    // between.
    p.recovery.RecoverSelectFiles();
    ASSERT_TRUE(p.recovery.isRunning());
    ASSERT_TRUE(p.engine.gate.waitReached(10000));
    // Called by hand because no events are served here, so the figure is brought up to date at a
    // known moment.
    p.recovery.recoveryTimer_hander();
    // 700,000 of 1,303,000 is 53.7 percent, cut to 53 and not rounded.
    EXPECT_EQ(p.recovery.savePercentString(), QStringLiteral("53%"));   // one.bin of 1,303,000 bytes
    p.recovery.CancelSave();
    ASSERT_TRUE(serveUntil([&] { return !p.recovery.isRunning(); }));
    EXPECT_TRUE(halted);
    // The count starts at 1. The 524,288 bytes already read from two.bin are not in it, as they
    // are not yet written at the halt.
    EXPECT_EQ(writtenAtHalt, 1u + 700000u);   // halted after reading two.bin's first chunk
    const QString folder = p.recovery.directoryPath();
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/one.bin")), pattern(700000, 1));
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/two.bin")), pattern(600000, 2));
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/b/three.bin")), pattern(3000, 3));
    // 524,288 + 75,712 = 600,000. Two reads in all show that the chunk held during the halt was
    // written on resuming and not read again.
    EXPECT_EQ(p.engine.accessOf(p.fileNamed("two.bin")).lengths, (std::vector<uint32_t>{524288, 75712}));
    EXPECT_EQ(p.recovery.lastResult().end, SVDiskRecoveryResult::Finished);
    EXPECT_TRUE(p.opened.empty());   // the preference is off
}

TEST(RecoveryCommand, StopInTheQuestionEndsTheRunAndOpensTheFolder)
{
    RecoveryPage p;
    p.engine.gatedFile = &p.fileNamed("two.bin");
    p.folders = {p.dir.path()};
    p.onQuestion = [&] {
        p.engine.gate.release();
        p.waitHalted();
        return 1;   // Stop
    };
    // The gate must be reached before CancelSave(), so that the stop falls inside two.bin and the
    // checks below have one outcome.
    p.recovery.RecoverSelectFiles();
    ASSERT_TRUE(p.engine.gate.waitReached(10000));
    p.recovery.CancelSave();
    ASSERT_TRUE(serveUntil([&] { return !p.recovery.isRunning(); }));
    const QString folder = p.recovery.directoryPath();
    EXPECT_EQ(p.recovery.lastResult().end, SVDiskRecoveryResult::Stopped);
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/one.bin")), pattern(700000, 1));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Vol/a/two.bin")));
    // A file cut short keeps the .partial ending and cannot be taken for a whole one. Folder b is
    // absent because three.bin was never begun.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Vol/a/two.bin.partial")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Vol/b")));
    ASSERT_EQ(p.opened.size(), 1u);   // opened after a Stop whatever the preference
    EXPECT_EQ(p.opened.front().toLocalFile(), folder);
}

TEST(RecoveryCommand, AReadErrorIsReportedAtTheEnd)
{
    RecoveryPage p;
    // Calls count from 0, so the very first read of two.bin fails.
    p.fileNamed("two.bin").failReadAtCall = 0;
    selcetedOpenFolder = true;
    p.folders = {p.dir.path()};
    ASSERT_TRUE(p.run());
    // One bad file does not end the run: one.bin and three.bin are still recovered, and the
    // failure waits for a single alert at the end.
    EXPECT_EQ(p.recovery.lastResult().recovered, 2);
    const std::vector<QString> alerts = p.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts.front().startsWith(QStringLiteral("1 files could not be recovered completely:")));
    EXPECT_TRUE(alerts.front().contains(QStringLiteral("Vol/a/two.bin.partial"))) << alerts.front().toStdString();
    EXPECT_EQ(readFile(p.recovery.directoryPath() + QStringLiteral("/Vol/b/three.bin")), pattern(3000, 3));
}

TEST(RecoveryCommand, MarkedRowRunRecoversTheClickedRowOnly)
{
    RecoveryPage p;
    // The first top folder is Vol and its first child is a. The table then shows one.bin in row 0
    // and two.bin in row 1.
    const SVScanInfoTreeNode *a = p.page->leftTreeController()->content().front()->children().front().get();
    p.page->rightTableController()->setContent(a->fileChildren());
    p.folders = {p.dir.path()};
    // Makes the clicked row count. All three files are still checked, so a run that followed the
    // checks would total 1,303,000 bytes and not 600,000.
    p.recovery.setClickedOnMultipleItems(false);
    p.recovery.setClickedRow(1);
    p.recovery.recoveryMarkedItemsHandle();
    ASSERT_TRUE(serveUntil([&] { return !p.recovery.isRunning(); }));
    EXPECT_EQ(p.recovery.totalBytes(), 600000u);
    const QString folder = p.recovery.directoryPath();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(readFile(folder + QStringLiteral("/Vol/a/two.bin")), pattern(600000, 2));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Vol/a/one.bin")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Vol/b")));
    EXPECT_FALSE(p.recovery.rightMouseRecovery());
}

} // namespace
