/*
 * Puts a results page on screen for a scan mode, feeds it scan events, button actions and
 * notifications, and checks the resulting texts, columns, tree rows and panels. Events usually
 * enter through a CScanparam sink on a scan thread, while timer ticks are called by hand so that
 * elapsed time is exact. Files come in by two routes: file() makes one that the test sends through
 * the sink, place() puts one in without a sink event. Panel answers are scripted by an Answers
 * object, which has to exist before the action that opens a panel.
 */
#include "ResultsHarness.h"

#include "disk/SVRightTableController.h"
#include "disk/SVScanProgress.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeView>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

namespace {

} // namespace

TEST(ResultsPage, RawModesShowCheckNameAndSize)
{
    // Both modes must give the same layout: the dates and validity disappear, and name and size
    // get equal widths.
    for (int mode : {1, 3}) {
        ShownPage s(mode);
        QTableView *table = s.page->theTableView;
        using C = SVRightTableController;
        for (int column : {C::CreatedColumn, C::ModifiedColumn, C::ValidityColumn})
            EXPECT_TRUE(table->isColumnHidden(column)) << mode;
        EXPECT_FALSE(table->isColumnHidden(C::CheckColumn));
        EXPECT_EQ(table->columnWidth(C::NameColumn), 295);
        EXPECT_EQ(table->columnWidth(C::SizeColumn), 295);
        // The hidden column still exists in the model, so its header is asked for directly and
        // must be empty.
        EXPECT_TRUE(s.page->rightTableController()->headerData(C::CreatedColumn, Qt::Horizontal).toString().isEmpty());
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST(ResultsPage, DeletedFileModeShowsFiveColumns)
{
    ShownPage s(0);
    QTableView *table = s.page->theTableView;
    SVRightTableController *list = s.page->rightTableController();
    using C = SVRightTableController;
    // The scan type's widths are where the columns start: a date column grows to hold a whole
    // date, the name column into the list's free width.
    const std::pair<int, int> widths[] = {{C::ValidityColumn, 84}, {C::NameColumn, 132}, {C::SizeColumn, 100},
                                          {C::CreatedColumn, 150}, {C::ModifiedColumn, 150}};
    // Validity and size must keep their exact start widths; name and the two date columns may be
    // wider but not narrower.
    for (const auto &[column, width] : widths) {
        EXPECT_FALSE(table->isColumnHidden(column));
        if (column == C::NameColumn || column == C::CreatedColumn || column == C::ModifiedColumn)
            EXPECT_GE(table->columnWidth(column), width) << column;
        else
            EXPECT_EQ(table->columnWidth(column), width) << column;
    }
    // The dates are measured in the 11 point interface font, so the check follows the font in use
    // rather than a fixed pixel count. More than 6 pixels must remain beside the text, or the date
    // would be cut.
    const QFontMetrics metrics(uiFont(11));
    for (const char *date : {"Wed Sep 28 22:58:58 2022", "Sat Dec 19 07:59:02 2020"})
        for (int column : {C::CreatedColumn, C::ModifiedColumn})
            EXPECT_GT(table->columnWidth(column), metrics.horizontalAdvance(QLatin1String(date)) + 6) << date;
    EXPECT_EQ(list->headerData(C::CreatedColumn, Qt::Horizontal).toString(), QStringLiteral("Created Date"));
    EXPECT_EQ(list->headerData(C::ModifiedColumn, Qt::Horizontal).toString(), QStringLiteral("Modified Date"));
    EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(s.app->currentPage(), Page::Results);
    // Showing the page starts it in the scanning state: not finished, with the progress view in
    // front and the found files hidden.
    EXPECT_FALSE(s.app->bScanFinish());
    EXPECT_EQ(s.tree()->maxNodeNum(), 500);
    // isVisibleTo asks whether the widget would show if the parent did, so the check also holds
    // while the parent itself is not on screen.
    EXPECT_TRUE(s.page->progress()->progressView()->isVisibleTo(&s.parent));
    EXPECT_FALSE(s.page->findView->isVisibleTo(&s.parent));
}

// A second showView must reuse the existing widget. Pointer equality alone would miss a stray
// extra view, so the direct children named scanView are counted too.
TEST(ResultsPage, ShowViewTwiceKeepsOnePageView)
{
    ShownPage s(0);
    QWidget *first = s.page->view();
    s.page->showView(&s.parent);
    EXPECT_EQ(s.page->view(), first);
    EXPECT_EQ(s.parent.findChildren<QWidget *>(QStringLiteral("scanView"), Qt::FindDirectChildrenOnly).size(), 1);
}

// Keeps each text the page emits, in order, one list per signal. The lambdas hold this object's
// address, so a log must not be copied or moved, and the page must not emit these signals once the
// log is gone.
struct TextLog {
    std::vector<QString> found, sectors, percents, remaining;
    explicit TextLog(SVScanViewController *page)
    {
        QObject::connect(page, &SVScanViewController::fileFoundStringChanged, [this](const QString &t) { found.push_back(t); });
        QObject::connect(page, &SVScanViewController::scanSectorChanged, [this](const QString &t) { sectors.push_back(t); });
        QObject::connect(page, &SVScanViewController::scanPercentValueChanged, [this](const QString &t) { percents.push_back(t); });
        QObject::connect(page, &SVScanViewController::remainTimeStringChanged, [this](const QString &t) { remaining.push_back(t); });
    }
};

TEST(ResultsPage, ProgressTextsThroughTheSink)
{
    for (int mode : {0, 1}) {
        ShownPage s(mode);
        EXPECT_EQ(s.page->fileFoundString(), QStringLiteral("Files Found: 0"));
        TextLog log(s.page);
        // Two ticks before the first event make the elapsed time two seconds. The remaining time
        // is worked out from that, so moving these calls changes the expected texts below.
        s.page->mytimer_hander();
        s.page->mytimer_hander();
        ScriptedFile &f = s.file(L"/Vol/a/x.jpg", 1, 10);
        CScanparam sink;
        onScanThread([&] {
            sink.OnStateChange(NotifyScanSector, 250, 1000, nullptr);
            sink.OnStateChange(NotifyProgress, 50, 0, nullptr);
            sink.OnStateChange(NotifyFoundFile, 0, 0, &f);
            // The position lies past the total on purpose: 1200 of 1000 would leave -200 sectors,
            // and the remaining time has to end at zero instead.
            sink.OnStateChange(NotifyScanSector, 1200, 1000, nullptr);
        });
        s.page->mytimer_hander();
        // The count is published by the ticks and not by the found-file event: three ticks give
        // three texts, and the last, after the event, shows 1. These texts have no space after the
        // colon, unlike the initial text checked above.
        EXPECT_EQ(log.found, (std::vector<QString>{"Files Found:0", "Files Found:0", "Files Found:1"})) << mode;
        // Mode 0 puts two spaces before the total and mode 1 puts one, so the expected text is
        // built per mode.
        const QString gap = mode == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        ASSERT_EQ(log.sectors.size(), 2u);
        EXPECT_EQ(log.sectors[0], "Reading Sectors 250 of" + gap + "1000");
        EXPECT_EQ(log.percents, std::vector<QString>{"50%"});
        // The first entry is already the six-second estimate, which means that the two ticks
        // before any sector was read added no remaining time.
        ASSERT_FALSE(log.remaining.empty());
        // Two seconds for a quarter: six to go; a sector past the end leaves nothing to go.
        EXPECT_EQ(log.remaining.front(), QStringLiteral("Remaining Time: 0:0:6"));
        EXPECT_EQ(log.remaining.back(), QStringLiteral("Remaining Time: 0:0:0"));
        EXPECT_EQ(s.page->findFilesNum(), 1);
    }
}

// At 150 percent the share still to go is 100 - 150 = -50. The text must then read zero, not a
// negative time or a huge unsigned one.
TEST(ResultsPage, PercentAbove100NeverWraps)
{
    ShownPage s(0);
    TextLog log(s.page);
    s.page->mytimer_hander();
    CScanparam sink;
    onScanThread([&] { sink.OnStateChange(NotifyProgress, 150, 0, nullptr); });
    ASSERT_FALSE(log.remaining.empty());
    EXPECT_EQ(log.remaining.back(), QStringLiteral("Remaining Time: 0:0:0"));
}

// The kind chosen on the disk page decides which found files the sink lets in. A refused file must
// leave no trace: neither the tree's count nor HandleArray may grow.
TEST(ResultsPage, KindFilterOfDeletedFileScans)
{
    ShownPage s(0);
    QWidget diskParent;
    diskParent.resize(896, 586);
    // The filter's combo box belongs to the disk page, so that page is shown for a deleted-file
    // scan before the box is fetched.
    s.disk->showView(&diskParent, ScanType::DeletedFiles);
    QComboBox *kinds = s.disk->fileKindBox();
    ASSERT_NE(kinds, nullptr);
    // The cases fix two rules: extensions match in any letter case (photo.JPG is an image), and a
    // name without an extension counts as Miscellaneous, not as Image.
    const struct {
        const char *kind;
        const wchar_t *name;
        bool admitted;
    } cases[] = {
        {"Archive", L"/Vol/a/pack.7z", true},   {"Archive", L"/Vol/a/photo.jpg", false},
        {"Image", L"/Vol/a/photo.JPG", true},   {"Image", L"/Vol/a/noext", false},
        {"Miscellaneous", L"/Vol/a/noext", true}, {"All Files", L"/Vol/a/any.xyz", true},
    };
    int key = 1;
    for (const auto &c : cases) {
        kinds->setCurrentText(QLatin1String(c.kind));
        // Admitted files pile up in the tree and in HandleArray from case to case, so each case
        // compares with the counts taken just before its own event.
        const int before = s.tree()->allFindFilesNum();
        const size_t handles = HandleArray.size();
        ScriptedFile &f = s.file(c.name, key++);
        CScanparam sink;
        onScanThread([&] { sink.OnStateChange(NotifyFoundFile, 0, 0, &f); });
        EXPECT_EQ(s.tree()->allFindFilesNum() - before, c.admitted ? 1 : 0) << c.kind;
        EXPECT_EQ(HandleArray.size() - handles, c.admitted ? 1u : 0u) << c.kind;
    }
}

// Walks one sink through pause, a cancelled stop, resume, another cancelled stop and a real stop.
// The steps build on each other: each expectation depends on the pause flag left by the step
// before.
TEST(ResultsPage, PauseStopAndCancelStaysPaused)
{
    Answers answers;
    ShownPage s(0);
    s.page->pauseScan();   // no running sink: nothing
    EXPECT_EQ(s.page->progress()->pauseButton()->title(), QStringLiteral("Pause"));

    auto sink = std::make_shared<CScanparam>();
    // From here on the app has a running sink, which is what gives pauseScan something to act on.
    // The last line of the test takes it away again.
    SVAppControllerTestAccess::setSink(*s.app, sink);
    s.page->pauseScan();
    EXPECT_EQ(sink->GetPauseScanFlag(), 1);
    EXPECT_EQ(s.page->progress()->pauseButton()->title(), QStringLiteral("Continue"));
    // A paused scan counts as finished for the app, which lets the user check files meanwhile;
    // resuming below turns the flag back to false.
    EXPECT_TRUE(s.app->bScanFinish());
    EXPECT_TRUE(s.page->rightTableController()->checkColumnEnabled());

    answers.questionAnswer = 0;   // Cancel
    s.page->stopScan();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].kind, PanelRequest::Question);
    EXPECT_EQ(sink->GetPauseScanFlag(), 1) << "the user's pause stays";
    EXPECT_EQ(s.page->progress()->pauseButton()->title(), QStringLiteral("Continue"));

    s.page->pauseScan();
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);
    EXPECT_EQ(s.page->progress()->pauseButton()->title(), QStringLiteral("Pause"));
    EXPECT_FALSE(s.app->bScanFinish());

    s.page->stopScan();   // Cancel while running: runs on
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);

    answers.questionAnswer = 1;   // Stop
    s.page->stopScan();
    ScriptedFile &f = s.file(L"/Vol/a/x", 1);
    // After a confirmed stop the sink answers events with -1, which is how the caller on the
    // scanning side learns that it has to end.
    EXPECT_EQ(sink->OnStateChange(NotifyFoundFile, 0, 0, &f), -1);
    EXPECT_TRUE(s.page->findView->isVisibleTo(&s.parent));
    SVAppControllerTestAccess::setSink(*s.app, nullptr);
}

// A full scan and a filter run that find nothing end with different alerts, "No data found" and
// "No data", but both must leave the found-files view in front.
TEST(ResultsPage, NothingFoundEndsWithNoDataFound)
{
    Answers answers;
    ShownPage s(0);
    s.page->ScanProgressFinished();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].kind, PanelRequest::Alert);
    EXPECT_EQ(answers.asked[0].message, L("No data found"));
    EXPECT_EQ(s.page->scanPercentValue(), QStringLiteral("0%"));
    EXPECT_EQ(s.page->allScanResultInfo->text(), QStringLiteral("0KB in 0 file"));
    EXPECT_TRUE(s.app->bScanFinish());
    EXPECT_FALSE(s.page->timer()->isActive());
    EXPECT_TRUE(s.page->findView->isVisibleTo(&s.parent));

    // Clearing the log makes the next alert the first entry again. Going back to the progress view
    // matters as well: the found-files view is already visible, so the last check would prove
    // nothing without it.
    answers.asked.clear();
    s.page->changeToProgressView();
    s.page->FilterScanProgressFinished();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].message, L("No data"));
    EXPECT_TRUE(s.page->findView->isVisibleTo(&s.parent)) << "a filter run returns to the found files";
}

TEST(ResultsPage, EndOfScanShowsFoundFilesAndCounts)
{
    Answers answers;
    ShownPage s(0);
    s.place(L"/Vol/a/x", 1, 2000);
    s.place(L"/Vol/a/y", 1, 3000);
    CScanparam sink;
    ScriptedFile &f = s.file(L"/Vol/b/z", 2, 5000);
    onScanThread([&] { sink.OnStateChange(NotifyFoundFile, 0, 0, &f); });
    s.page->ScanProgressFinished();
    EXPECT_TRUE(answers.asked.empty());
    // The total is 2000 + 3000 + 5000 = 10000 bytes, shown as 10.00K, so a K is 1000 bytes here.
    // All three files count, although two of them did not come through the sink.
    EXPECT_EQ(s.page->allScanResultInfo->text(), QStringLiteral("10.00K in  3 files"));
    EXPECT_TRUE(s.page->homeButton->isEnabled());
    EXPECT_TRUE(s.page->saveScanBtn->isEnabled());
    EXPECT_EQ(s.page->outlineView->currentIndex().row(), 0);
}

// Hover notifications reach the page through the shared notification center, so it has to ignore
// disabled buttons and senders that are not its own. The icon's cacheKey tells whether the image
// was exchanged.
TEST(ResultsPage, HoverImagesOnlyForEnabledButtonsOfThisPage)
{
    ShownPage s(0);
    SVButton *home = s.page->homeButton;
    const qint64 normal = home->icon().cacheKey();
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(home));
    EXPECT_EQ(home->icon().cacheKey(), normal) << "disabled: no hover image";
    home->setEnabled(true);
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(home));
    EXPECT_NE(home->icon().cacheKey(), normal);
    // A plain QObject stands for a foreign sender; handling it as one of the page's buttons would
    // be an invalid cast.
    QObject other;
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(&other));
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseExited"), objectVariant(home));
    EXPECT_FALSE(home->icon().isNull());
}

TEST(ResultsPage, ReleaseAllUIMemoryEmptiesTreeAndList)
{
    ShownPage s(0);
    s.place(L"/Vol/a/x", 1);
    s.place(L"/Vol/b/c/y", 2);
    // Fills the list with the files of /Vol/a, the first folder below Vol, so that the zero row
    // count further down shows a real change.
    s.page->rightTableController()->setContent(s.tree()->content().front()->children().front()->fileChildren());
    const size_t handles = HandleArray.size();
    s.page->ReleaseAllUIMemory();
    EXPECT_EQ(s.tree()->rowCount(), 0);
    EXPECT_EQ(s.page->rightTableController()->rowCount(), 0);
    // Emptying the views does not release the found files themselves: HandleArray keeps its size.
    EXPECT_EQ(HandleArray.size(), handles);
}

TEST(ResultsCounts, CheckedFilesAndSpaceOnTheTarget)
{
    ResultsApp r(0);
    EXPECT_EQ(r.page->getAllSelectedItemNum(), 0u);
    EXPECT_EQ(r.page->getAllSelectedItemSize(), 0u);
    EXPECT_EQ(r.page->sizeOnDevice(), 0u);
    // The sizes surround the 4000-byte unit used for the target: 1 takes 4000, 4000 takes 4000,
    // 4001 takes 8000, 8000 takes 8000, and an empty file still takes 4000. That makes 28000 on
    // the device against 16002 bytes of content.
    const uint64_t sizes[] = {1, 4000, 4001, 8000, 0};
    int i = 0;
    for (uint64_t size : sizes)
        r.place(L"/Vol/a/b/c/f" + std::to_wstring(i++), 3, size);
    r.place(L"/Vol/a/unchecked", 4, 50);
    // Four levels down, Vol, a, b and c, lie the five files to check. The file named unchecked
    // sits in a and must stay out of every total.
    for (const SVScanInfoListNodePtr &entry : r.tree()->content()[0]->children()[0]->children()[0]->children()[0]->fileChildren())
        entry->setIsSelected(1);
    // The top node gets -2 while just part of the files below it are checked; the totals must
    // still be those of the five checked files.
    r.tree()->content()[0]->setIsSelected(-2);
    EXPECT_EQ(r.page->getAllSelectedItemNum(), 5u);
    EXPECT_EQ(r.page->getAllSelectedItemSize(), 16002u);
    EXPECT_EQ(r.page->sizeOnDevice(), 4000u + 4000 + 8000 + 8000 + 4000);

    // Each size is above 4294967295, the largest 32-bit value, so a narrower sum would show.
    // 5000000000 is a multiple of 4000 and stays as it is, 5000000001 is rounded up to 5000004000,
    // and together they need 10000004000.
    ResultsApp big(0);
    big.place(L"/Vol/a/huge", 1, 5'000'000'000ULL);
    big.place(L"/Vol/a/huge2", 1, 5'000'000'001ULL);
    for (const SVScanInfoListNodePtr &entry : big.tree()->content()[0]->children()[0]->fileChildren())
        entry->setIsSelected(1);
    EXPECT_EQ(big.page->getAllSelectedItemSize(), 10'000'000'001ULL);
    EXPECT_EQ(big.page->sizeOnDevice(), 10'000'004'000ULL);
}

TEST(ResultsPage, DividersStayBetweenAFifthAndAThirdOfTheWindow)
{
    ShownPage s(0);
    QSplitter *split = s.page->listPreView;
    const int width = s.parent.window()->frameGeometry().width();
    split->setSizes({10, 800});
    // setSizes does not emit splitterMoved, so the test emits it to run the page's limit. A first
    // pane of 10 is pushed up to a fifth of the window's frame width, and one of 700 is pulled
    // back to a third, both in whole pixels.
    emit split->splitterMoved(10, 1);
    EXPECT_EQ(split->sizes().first(), width / 5);
    split->setSizes({700, 110});
    emit split->splitterMoved(700, 1);
    EXPECT_EQ(split->sizes().first(), width / 3);
}
