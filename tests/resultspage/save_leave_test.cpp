// Saving the scan result and leaving the results page with Back and Home.
#include "ResultsHarness.h"

#include "disk/SVScanProgress.h"
#include "disk/SVScanResultSave.h"
#include "platform/Localization.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers questions with questionAnswer, save panels with savePath, and keeps what was asked.
struct SaveAnswers {
    std::vector<PanelRequest> asked;
    // The index of the pressed button, so its meaning depends on the question: 0 is Save, 1 No and
    // 2 Cancel when leaving, but 0 is Cancel and 1 Stop when stopping a save. A test with both
    // questions has to change it in between.
    int questionAnswer = 0;
    // Left unset, it answers the save panel as a cancel does.
    QString savePath;
    SaveAnswers()
    {
        // The responder is shared by the whole program and keeps this object's address. The
        // destructor therefore removes it, and two of these objects must not be alive at once,
        // since the later one would take over all panels.
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            asked.push_back(request);
            if (request.kind == PanelRequest::SaveFile)
                return savePath;
            return request.kind == PanelRequest::Question ? questionAnswer : 0;
        });
    }
    ~SaveAnswers() { Panels::setResponder(nullptr); }
    // Save panels appear as a fixed mark instead of being left out, so the indexes match those of
    // asked.
    QStringList messages() const
    {
        QStringList out;
        for (const PanelRequest &r : asked)
            out << (r.kind == PanelRequest::SaveFile ? QStringLiteral("<save panel>") : r.message);
        return out;
    }
};

// A finished scan with two found files and the scripted operator as the current scan.
struct FinishedScan : ShownPage {
    ScriptedOperator op;
    QTemporaryDir dir;
    // Brings the page to the state after a scan. The files go through the sink and not through
    // place(), so the page's own count of found files rises too. With withFiles false the scan
    // ends empty.
    explicit FinishedScan(int mode = 0, bool withFiles = true) : ShownPage(mode)
    {
        SVAppControllerTestAccess::setScanOperator(*app, &op);
        if (withFiles) {
            CScanparam sink;
            ScriptedFile &a = file(L"/Vol/a/x.jpg", 1, 10);
            ScriptedFile &b = file(L"/Vol/a/y.jpg", 1, 20);
            // The sink and the files are captured by reference and the sink ends with this block,
            // so onScanThread has to be done with the events when it returns.
            onScanThread([&] {
                sink.OnStateChange(NotifyFoundFile, 0, 0, &a);
                sink.OnStateChange(NotifyFoundFile, 0, 0, &b);
            });
        }
        // The app's flag is set before the page is told, so the page handles the end of a scan
        // that already counts as finished.
        app->setBScanFinish(true);
        page->ScanProgressFinished();
    }
    bool waitForSave()
    {
        // The save runs on a worker while the main thread goes on serving events, so a plain
        // blocking wait would not do. The result is false when the limit runs out, which is why
        // callers assert it.
        return serveUntil([this] { return !page->resultSave()->isSaving(); }, 20000);
    }
    bool waitUntilSaving()
    {
        // Waits for the engine's save to begin, not just for the page to ask for it, so that a
        // stop afterwards meets a save under way.
        return serveUntil([this] { return op.saving.load(); }, 20000);
    }
    bool pageShown() const { return page->view()->isVisibleTo(&parent); }
};

// A finished scan with its panel answers: the save panel names "Result" in the scan's folder,
// and the engine's save waits for a stop at saveSteps percent (101: never).
struct SaveScene : FinishedScan {
    // Installed after the base has finished the scan, so asked starts without panels from the end
    // of the scan.
    SaveAnswers answers;
    explicit SaveScene(int saveSteps = 101)
    {
        answers.savePath = dir.path() + QStringLiteral("/Result");
        op.saveSteps = saveSteps;
    }
};

QString L10n(const char *key)
{
    return L(key);
}

} // namespace

// The ending is added unless the name already ends in lower-case res, with or without a dot: Pres
// and res stay, while a.RES becomes a.RES.res. A path may have at most 263 characters.
TEST(ResultsSave, ResultNamesAndPathLengths)
{
    const struct {
        const char *chosen, *saved;
    } names[] = {
        {"/t/Result", "/t/Result.res"}, {"/t/Result.res", "/t/Result.res"}, {"/t/Pres", "/t/Pres"},
        {"/t/a.RES", "/t/a.RES.res"},   {"/t/res", "/t/res"},
    };
    for (const auto &n : names)
        EXPECT_EQ(SVScanResultSave::resultPath(QLatin1String(n.chosen)), QLatin1String(n.saved)) << n.chosen;
    EXPECT_TRUE(SVScanResultSave::fitsWidePath(QString(263, u'a')));
    EXPECT_FALSE(SVScanResultSave::fitsWidePath(QString(264, u'a')));
    // Characters, not UTF-16 units: a character outside the BMP counts once.
    EXPECT_TRUE(SVScanResultSave::fitsWidePath(QString::fromUcs4(std::u32string(263, U'\U0001F600').c_str(), 263)));
}

TEST(ResultsSave, SaveWritesThroughTheEngineOnAWorkerAndMarksTheResultsSaved)
{
    SaveScene s;
    ASSERT_TRUE(s.page->saveScanBtn->isEnabled());
    // Returns while the worker may still be writing, so the path, the saved flag and the button
    // are checked after the wait.
    s.page->SaveScanInfo();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_EQ(QString::fromStdWString(s.op.savedPath), s.dir.path() + QStringLiteral("/Result.res"));
    EXPECT_TRUE(s.page->bHaveSaved());
    EXPECT_FALSE(s.page->saveScanBtn->isEnabled());
    // The proposed name carries the date and ends with .res; the panel starts at "/".
    ASSERT_FALSE(s.answers.asked.empty());
    EXPECT_TRUE(s.answers.asked[0].proposedName.startsWith(QStringLiteral("Salvane ")));
    EXPECT_TRUE(s.answers.asked[0].proposedName.endsWith(QStringLiteral(".res")));
    EXPECT_EQ(s.answers.asked[0].directory, QStringLiteral("/"));
    EXPECT_TRUE(s.pageShown());
}

TEST(ResultsSave, AStoppedSaveIsNeverReportedAsSaved)
{
    // The engine stops at 5 percent and waits there, which gives the label a steady text to be
    // checked and makes sure that the stop comes before the end.
    SaveScene s(5);
    s.page->SaveScanInfo();
    // The main thread serves the sheet while the engine writes.
    EXPECT_TRUE(serveUntil([&] { return s.page->resultSave()->saveScanInfoLabel()->text() == QStringLiteral("5%"); }, 20000));
    EXPECT_TRUE(s.page->resultSave()->isSaving());
    // Leaves a picture of the sheet in the working directory for people to look at; no check
    // depends on it.
    s.page->resultSave()->saveScanInfoWindow()->grab().save(QStringLiteral("resultspage_save_sheet.png"));
    // Has to be set before stopSaveScanInfo, which asks for confirmation. 1 confirms the stop.
    s.answers.questionAnswer = 1;
    s.page->stopSaveScanInfo();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_FALSE(s.page->bHaveSaved());
    EXPECT_TRUE(s.page->saveScanBtn->isEnabled());
    EXPECT_EQ(s.answers.messages().back(), L10n("save stopped"));
}

TEST(ResultsSave, StopAnsweredCancelLetsTheSaveGoOn)
{
    SaveScene s(3);
    s.page->SaveScanInfo();
    ASSERT_TRUE(s.waitUntilSaving());
    s.answers.questionAnswer = 0;
    s.page->stopSaveScanInfo();
    EXPECT_TRUE(s.page->resultSave()->isSaving());
    // The engine is still waiting at 3 percent; with 101 it no longer waits for a stop and can
    // finish.
    s.op.saveSteps = 101;
    ASSERT_TRUE(s.waitForSave());
    EXPECT_TRUE(s.page->bHaveSaved());
}

TEST(ResultsSave, ATooLongPathIsRefusedWithAMessage)
{
    FinishedScan s;
    SaveAnswers answers;
    // The name alone has 300 characters, above the limit of 263 whatever the folder is. The save
    // must be refused before the engine is called, so the operator's savedPath stays empty.
    answers.savePath = s.dir.path() + u'/' + QString(300, u'n');
    s.page->SaveScanInfo();
    EXPECT_TRUE(s.op.savedPath.empty());
    EXPECT_FALSE(s.page->resultSave()->isSaving());
    EXPECT_EQ(answers.messages().back(), L10n("save path too long"));
    EXPECT_FALSE(s.page->bHaveSaved());
}

TEST(ResultsSave, SavingWhilePausedShowsSavePauseFirst)
{
    ShownPage s(0);
    ScriptedOperator op;
    SVAppControllerTestAccess::setScanOperator(*s.app, &op);
    auto sink = std::make_shared<CScanparam>();
    SVAppControllerTestAccess::setSink(*s.app, sink);
    // Pausing needs a running sink, hence the one set above. Saving now has to show its message
    // about the pause before the save panel, so the order of the two entries is checked.
    s.page->pauseScan();
    ASSERT_EQ(s.page->progress()->pauseButton()->title(), QStringLiteral("Continue"));
    SaveAnswers answers;
    s.page->SaveScanInfo();
    ASSERT_GE(answers.asked.size(), 2u);
    EXPECT_EQ(answers.messages()[0], L10n("save pause"));
    EXPECT_EQ(answers.asked[1].kind, PanelRequest::SaveFile);
    SVAppControllerTestAccess::setSink(*s.app, nullptr);
}

TEST(ResultsLeave, WithoutFilesOrAfterASaveBackAndHomeLeaveAtOnce)
{
    for (int mode : {0, 3}) {
        FinishedScan s(mode, false);
        // Created after the scan has ended, so the alert about an empty scan is not recorded and
        // an empty list means that leaving itself asked nothing.
        SaveAnswers answers;
        s.page->actBack();
        EXPECT_TRUE(answers.asked.empty()) << mode;
        EXPECT_FALSE(s.pageShown());
        // Back returns to the page the scan came from, which for mode 3 is the lost partitions
        // page.
        EXPECT_EQ(s.app->currentPage(), mode == 3 ? Page::LostPartitions : Page::List);
    }
    SaveScene s;
    s.page->SaveScanInfo();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_TRUE(s.pageShown());
    // Drops the save panel's own entry, so that whatever is recorded afterwards comes from
    // actHome.
    s.answers.asked.clear();
    s.page->actHome();
    EXPECT_TRUE(s.answers.asked.empty());
    EXPECT_EQ(s.app->currentPage(), Page::Start);
    EXPECT_FALSE(s.pageShown());
    EXPECT_EQ(s.tree()->rowCount(), 0);
    // Leaving gives up the found files as well, unlike ReleaseAllUIMemory, which empties just the
    // views.
    EXPECT_TRUE(HandleArray.empty());
}

TEST(ResultsLeave, TheSaveQuestionOfBackAndHome)
{
    const struct {
        const char *what;
        int answer;
        bool left;
    } cases[] = {{"Cancel", 2, false}, {"No", 1, true}};
    // Runs both answers against both buttons, each on a fresh scan. View, tree and HandleArray
    // must agree: all kept after Cancel, all gone after No.
    for (const auto &c : cases) {
        for (bool back : {true, false}) {
            FinishedScan s;
            SaveAnswers answers;
            answers.questionAnswer = c.answer;
            back ? s.page->actBack() : s.page->actHome();
            ASSERT_EQ(answers.asked.size(), 1u) << c.what;
            EXPECT_EQ(answers.asked[0].message, L10n("save result"));
            EXPECT_EQ(answers.asked[0].buttons, (QStringList{L10n("Save"), L10n("No"), L10n("Cancel")}));
            EXPECT_EQ(!s.pageShown(), c.left) << c.what;
            EXPECT_EQ(s.tree()->rowCount() == 0, c.left) << c.what;
            EXPECT_EQ(HandleArray.empty(), c.left) << c.what;
            if (c.left) {
                EXPECT_EQ(s.app->currentPage(), back ? Page::List : Page::Start);
            }
            // Neither answer may start a save.
            EXPECT_TRUE(s.op.savedPath.empty());
        }
    }
}

TEST(ResultsLeave, BackAnsweredSaveLeavesWhenTheSaveHasEnded)
{
    SaveScene s;
    s.answers.questionAnswer = 0;
    // Answering Save does not leave at once: the page remembers that it has to leave and goes when
    // the save has succeeded. That mark is cleared afterwards, as the last check shows.
    s.page->actBack();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_EQ(QString::fromStdWString(s.op.savedPath), s.dir.path() + QStringLiteral("/Result.res"));
    EXPECT_FALSE(s.pageShown());
    EXPECT_EQ(s.app->currentPage(), Page::List);
    EXPECT_FALSE(s.page->resultSave()->bBackSavescanFinished());
}

TEST(ResultsLeave, BackAnsweredSaveThenCancelledPanelStaysAndALaterSaveDoesNotLeave)
{
    FinishedScan s;
    SaveAnswers answers;
    answers.questionAnswer = 0;
    s.page->actBack();
    EXPECT_TRUE(s.pageShown());
    // Cancelling the save panel must also drop the wish to leave. If the mark survived, the
    // ordinary save below would close the page when it ended.
    EXPECT_FALSE(s.page->resultSave()->bBackSavescanFinished());
    answers.savePath = s.dir.path() + QStringLiteral("/Later");
    s.page->SaveScanInfo();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_TRUE(s.pageShown());
    EXPECT_TRUE(s.page->bHaveSaved());
}

TEST(ResultsLeave, AFailedSaveAfterBackKeepsThePageAndSaysSo)
{
    SaveScene s(2);
    s.answers.questionAnswer = 0;
    s.page->actBack();
    ASSERT_TRUE(s.waitUntilSaving());
    // The first question, answered Save with 0, is over by now; the next one is about stopping,
    // where 1 means Stop. Changing the answer before the save has begun could change the first
    // reply.
    s.answers.questionAnswer = 1;
    s.page->stopSaveScanInfo();
    ASSERT_TRUE(s.waitForSave());
    EXPECT_TRUE(s.pageShown());
    EXPECT_FALSE(HandleArray.empty());
    EXPECT_EQ(s.answers.messages().back(), L10n("save stopped"));
}

TEST(ResultsLeave, AFilteredViewWithFoundFilesStillAsks)
{
    ShownPage s(0);
    s.place(L"/Vol/a/x.jpg", 1);
    ASSERT_FALSE(HandleArray.empty());
    // place() does not raise the page's count, so this is a page with 0 counted files whose
    // HandleArray is not empty. The question must still come, or Home would drop these files
    // unasked.
    ASSERT_EQ(s.page->findFilesNum(), 0);
    s.app->setBScanFinish(true);
    SaveAnswers answers;
    answers.questionAnswer = 2;
    s.page->actHome();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].message, L10n("save result"));
    EXPECT_TRUE(s.page->view()->isVisibleTo(&s.parent));
}
