// The filter editor on the results page, the search field, Return and the filter scan's text.
#include "FilterHarness.h"

#include "disk/SVPredicateEditor.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "ui/SVSearchField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Sends one key press per character, handled before sendEvent returns, so the field reacts after
// each letter as it does to a user. setText would not do: it doesn't emit textEdited.
void typeInto(QLineEdit *field, const QString &typed)
{
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

// Picks an item of a row's pop-up as the user does.
void choose(QComboBox *box, const QString &title)
{
    const int index = box->findText(title);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GE(index, 0) << title.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex doesn't emit activated, which Qt keeps for the user's own choice, so it is
    // emitted here, even when the item was already the current one.
    emit box->activated(index);
}

void pressReturn()
{
    // Return reaches the page as a notification, so no field needs the focus.
    NotificationCenter::defaultCenter().post(QStringLiteral("PressEnterKey"));
}

// A scan operator that records the filter texts handed to it and reports nothing.
class RecordingScan final : public IScanOperator
{
public:
    IFileManager *GetFileManager() override { return nullptr; }
    int GetScanKind() override { return 512; }
    int GetScanParameter(IScanParam **) override { return 1; }
    int RunScan(INotifySink *) override { return 0; }
    IDevice *GetSourceDevice() override { return nullptr; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OpenFile(IFileInfo *, IFileAccess **) override { return 1; }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    int SaveScanResult(const wchar_t *, INotifySink *) override { return 1; }
    int FilterScanResult(const wchar_t *text, INotifySink *) override
    {
        // The filter scan may hand over its text on a worker while the test reads the list, so
        // both sides take the lock. The sink is never called: whatever the page shows after such a
        // scan was not reported by it.
        std::lock_guard lock(mutex);
        texts << QString::fromStdWString(text);
        return 0;
    }
    QStringList recorded()
    {
        std::lock_guard lock(mutex);
        return texts;
    }

private:
    std::mutex mutex;
    QStringList texts;
};

// Four files of 500, 5000, 90000 and 2000 bytes, all with validity 100, which the expectations
// below rely on. Alerts raised while the scan finishes are forgotten, so a test counts only its
// own.
struct EditorPage : FilterPage {
    explicit EditorPage(int mode) : FilterPage(mode)
    {
        found(L"/Vol/a/small.txt", 500);
        found(L"/Vol/a/big.txt", 5000);
        found(L"/Vol/b/Holiday.JPG", 90000);
        found(L"/Vol/b/holiday_notes.doc", 2000);
        finishScan();
        alerts = 0;
        alertTexts.clear();
    }
    SVPredicateEditor *editor() const { return page->currentPredicateEditor(); }
    SVPredicateRow *row(int i) const { return editor()->row(i); }
    void waitForWorkers()
    {
        const QDeadlineTimer deadline(30000);
        // A filter scan goes through a worker and a changed filter through a rebuild, so both must
        // be over. On a timeout the loop just ends and the expectations that follow decide.
        while ((app->hasRunningWorker() || page->isRebuilding()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

} // namespace

TEST(FilterEditor, FirstPressShowsTheModesEditorWithOneRow)
{
    for (int mode : {0, 1, 3}) {
        EditorPage p(mode);
        p.page->addPredicate();
        // Mode 1 has the deep editor; modes 0 and 3 share the other one.
        SVPredicateEditor *shown = mode == 1 ? p.page->deepPredicateEditor : p.page->otherPredicateEditor;
        SVPredicateEditor *other = mode == 1 ? p.page->otherPredicateEditor : p.page->deepPredicateEditor;
        EXPECT_EQ(shown->numberOfRows(), 1) << mode;
        EXPECT_EQ(other->numberOfRows(), 0) << mode;
        EXPECT_TRUE(shown->isVisibleTo(&p.parent)) << mode;
        EXPECT_FALSE(other->isVisibleTo(&p.parent)) << mode;
        EXPECT_EQ(p.page->addPredicateButton->property("image").toString(), QStringLiteral("NSRemoveTemplate"));
        EXPECT_TRUE(p.page->resultFilter()->tmpFiletStringArray.isEmpty()) << "adding a row runs no filter";
    }
}

TEST(FilterEditor, ViewBelowFollowsTheFirstSixRows)
{
    EditorPage p(0);
    const int h = SVPredicateEditor::rowHeight();
    // Taken before the first row appears, so every later position is this one plus up to six row
    // heights.
    const int top = p.page->customView->y();
    p.page->addPredicate();
    EXPECT_EQ(p.page->customView->y(), top + h);
    for (int rows = 2; rows <= 8; ++rows) {
        // Presses the add button of the last row there is, so each new row goes to the end.
        p.row(rows - 2)->addButton()->click();
        EXPECT_EQ(p.editor()->numberOfRows(), rows);
        EXPECT_EQ(p.page->customView->y(), top + std::min(rows, 6) * h) << rows;
    }
    EXPECT_EQ(p.page->customView->y() + p.page->customView->height(), 483) << "the view below keeps its bottom";
    // With rows present, the page's button takes one away instead of adding. From 8 rows down to 6
    // the view below stays put, and then it moves up one row height at a time until no row is
    // left.
    for (int rows = 7; rows >= 0; --rows) {
        p.page->addPredicate();
        EXPECT_EQ(p.editor()->numberOfRows(), rows);
        EXPECT_EQ(p.page->customView->y(), top + std::min(rows, 6) * h) << rows;
    }
    EXPECT_EQ(p.page->addPredicateButton->property("image").toString(), QStringLiteral("NSAddTemplate"));
}

TEST(FilterEditor, PopUpOfTheChangedRowEmptiesItsTextFields)
{
    EditorPage p(0);
    p.page->addPredicate();
    choose(p.row(0)->kindButton(), QStringLiteral("File size"));
    typeInto(p.row(0)->textField(), QStringLiteral("4"));
    EXPECT_EQ(p.row(0)->rowText(), QStringLiteral("File size/is greater than/4/KB/"));
    // 4 KB is 4000 bytes, so 5000 and 90000 pass while 500 and 2000 don't. The capital H sorts
    // before the small b.
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG"), QStringLiteral("big.txt")}));
    choose(p.row(0)->unitButton(), QStringLiteral("MB"));
    EXPECT_TRUE(p.row(0)->textField()->text().isEmpty());
    EXPECT_EQ(p.row(0)->rowText(), QStringLiteral("File size/is greater than//MB/"));
}

TEST(FilterEditor, PressSwallowsOneUnchangedActionAndRemovalFiltersAgain)
{
    EditorPage p(0);
    p.page->addPredicate();
    choose(p.row(0)->kindButton(), QStringLiteral("File Kind"));
    // Choosing the kind right after the press runs no filter; the next choice does.
    EXPECT_TRUE(p.page->resultFilter()->tmpFiletStringArray.isEmpty()) << "the first action after the press";
    choose(p.row(0)->valueButton(), QStringLiteral("Image"));
    // Choosing Image also brings in its first format, JPG, so the row text has one part more.
    EXPECT_EQ(p.page->resultFilter()->tmpFiletStringArray, QStringList({QStringLiteral("File Kind/is/Image/JPG/")}));
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG")}));
    EXPECT_EQ(p.alerts, 0);

    p.row(0)->addButton()->click();
    choose(p.row(1)->kindButton(), QStringLiteral("File validity"));
    choose(p.row(1)->valueButton(), QStringLiteral("Poor"));
    // Every file was found with validity 100, so Poor matches none of them, and the second row
    // empties what the first had left.
    EXPECT_TRUE(p.shownNames().isEmpty());
    EXPECT_EQ(p.alerts, 1) << "the rows left no file: No data";
    EXPECT_EQ(p.alertTexts.value(0), L("No data"));
    // The page's button removes the last row, and the files come back.
    p.page->addPredicate();
    // Removing the row starts from all found files again; narrowing the emptied set could never
    // bring Holiday.JPG back.
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG")}));
}

TEST(FilterEditor, AfterBackTheSameRowsFilterTheNextScan)
{
    EditorPage p(0);
    p.page->addPredicate();
    choose(p.row(0)->kindButton(), QStringLiteral("File Kind"));
    choose(p.row(0)->valueButton(), QStringLiteral("Document"));
    choose(p.row(0)->valueButton(), QStringLiteral("Image"));
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG")}));

    // Back: rows removed, the page emptied; then a new scan with other files.
    p.page->removeAllPredicateRow();
    EXPECT_EQ(p.editor()->numberOfRows(), 0);
    EXPECT_EQ(p.page->addPredicateButton->property("image").toString(), QStringLiteral("NSAddTemplate"));
    // Going back empties the page and HandleArray, then the page is shown anew and the scan flag
    // lowered before new files arrive. Without clearing HandleArray, the first scan's files would
    // be filtered along with the new ones. The old ScriptedFile objects stay in the fixture, so
    // the new keys go on from 4.
    p.page->ReleaseAllUIMemory();
    HandleArray.clear();
    p.page->showView(&p.parent);
    p.app->setBScanFinish(false);
    p.found(L"/Vol/c/new.JPG", 10);
    p.found(L"/Vol/c/new.txt", 10);
    p.finishScan();
    p.page->addPredicate();
    choose(p.row(0)->kindButton(), QStringLiteral("File Kind"));
    choose(p.row(0)->valueButton(), QStringLiteral("Document"));
    choose(p.row(0)->valueButton(), QStringLiteral("Image"));
    // The row reads the same as in the first scan but must now pick from the new files.
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("new.JPG")}));
}

TEST(FilterEditor, TypingInARowRunsTheRows)
{
    EditorPage p(1);
    p.page->addPredicate();
    choose(p.row(0)->kindButton(), QStringLiteral("File size"));
    typeInto(p.row(0)->textField(), QStringLiteral("3"));
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG"), QStringLiteral("big.txt")}));
    // The field now reads 30, so the limit goes from 3000 to 30,000 bytes and big.txt with its
    // 5000 drops out.
    typeInto(p.row(0)->textField(), QStringLiteral("0"));
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG")}));
}

TEST(SearchField, TypingNarrowsByNameAndCutsAt30Characters)
{
    EditorPage p(0);
    typeInto(p.page->GetSearchField(), QStringLiteral("HOLIDAY"));
    EXPECT_EQ(p.shownNames(), QStringList({QStringLiteral("Holiday.JPG"), QStringLiteral("holiday_notes.doc")}));
    EXPECT_EQ(p.page->findFilesNum(), 2);
    EXPECT_EQ(HandleArray.size(), 4u) << "a rebuild lists nothing again";
    p.page->GetSearchField()->clear();
    // One character over the limit, so the last x must be refused.
    typeInto(p.page->GetSearchField(), QString(31, u'x'));
    EXPECT_EQ(p.page->GetSearchField()->text(), QString(30, u'x'));
    EXPECT_TRUE(p.shownNames().isEmpty());
}

TEST(SearchField, ReturnWithoutAWindowStartsTheNameOnlyFilterScan)
{
    // Declared before the page, so it outlives it; the controller is given only a plain pointer.
    RecordingScan scan;
    for (int mode : {0, 1, 2, 3}) {
        EditorPage p(mode);
        SVAppControllerTestAccess::setScanOperator(*p.app, &scan);
        p.page->GetSearchField()->setText(QStringLiteral("Holiday"));
        // One recorder serves all modes, so only the texts added after this point belong to the
        // current one.
        const int before = int(scan.recorded().size());
        pressReturn();
        p.waitForWorkers();
        const QStringList texts = scan.recorded().mid(before);
        // In mode 2 Return starts no filter scan.
        if (mode == 2) {
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        EXPECT_EQ(texts, QStringList({QStringLiteral("|FN:Holiday|")})) << mode;
        EXPECT_TRUE(p.page->selectedFilesInfo->text().isEmpty());
        EXPECT_EQ(HandleArray.size(), 4u);
        SVAppControllerTestAccess::setScanOperator(*p.app, nullptr);
    }
}

TEST(SearchField, ReturnWithAWindowRunsThatWindowsFilter)
{
    RecordingScan scan;
    EditorPage p(1);
    SVAppControllerTestAccess::setScanOperator(*p.app, &scan);
    p.page->actFilterOptions();
    SVDeepFSFilesController *w = p.page->deepFSFilesController();
    // Switches the size criterion on while its value is still empty, which is what holds back the
    // first Return.
    w->sizeCheckBox->click();
    // Size on and an empty value: no run, the found files stay.
    pressReturn();
    p.waitForWorkers();
    EXPECT_TRUE(scan.recorded().isEmpty());
    EXPECT_EQ(p.shownNames().size(), 4);
    w->valueText->setText(QStringLiteral("2"));
    p.page->GetSearchField()->setText(QStringLiteral("o"));
    pressReturn();
    p.waitForWorkers();
    // The 2 arrives as a lower limit of 2000 bytes, and the search field's text joins the window's
    // criteria in one filter text.
    EXPECT_EQ(scan.recorded(), QStringList({QStringLiteral("|FS:2000~1099511627777|FN:o|")}));
    SVAppControllerTestAccess::setScanOperator(*p.app, nullptr);
}

TEST(SearchField, ApplyOfTheWindowEmptiesThePageAndStartsTheRun)
{
    RecordingScan scan;
    EditorPage p(0);
    SVAppControllerTestAccess::setScanOperator(*p.app, &scan);
    // Must be set before the options open, since the answer is asked for during that call. The
    // fixture's default of -1 starts no run.
    p.inWindow = [] { return QVariant(1); };
    p.page->actFilterOptions();
    p.waitForWorkers();
    EXPECT_EQ(scan.recorded(), QStringList({QStringLiteral("|FN:|")}));
    EXPECT_TRUE(p.tree()->content().empty()) << "the engine reported nothing";
    EXPECT_TRUE(p.app->bScanFinish());
    SVAppControllerTestAccess::setScanOperator(*p.app, nullptr);
}

TEST(SearchField, AFilterScanEndsARebuildInProgress)
{
    RecordingScan scan;
    // Uses the plain FilterPage, so the many files are the only ones, and waits with its own loop
    // further down.
    FilterPage p(1);
    for (int i = 0; i < 40000; ++i)
        p.found(L"/Vol/many/f" + std::to_wstring(i) + L".txt");
    p.finishScan();
    SVAppControllerTestAccess::setScanOperator(*p.app, &scan);
    typeInto(p.page->GetSearchField(), QStringLiteral("f"));
    // No events are served between the typing and this check, so the rebuild can't move on. If it
    // were already over, the rest would prove nothing, hence the ASSERT.
    ASSERT_TRUE(p.page->isRebuilding()) << "40,000 files take more than one slice";
    pressReturn();
    const QDeadlineTimer deadline(30000);
    while ((p.app->hasRunningWorker() || p.page->isRebuilding()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(scan.recorded(), QStringList({QStringLiteral("|FN:f|")}));
    EXPECT_TRUE(p.tree()->content().empty()) << "the engine reported nothing; the old rebuild placed nothing more";
    // The filter scan empties the tree but leaves the list of found files whole.
    EXPECT_EQ(HandleArray.size(), 40000u);
    EXPECT_TRUE(p.app->bScanFinish());
    EXPECT_FALSE(p.app->bFilterRun());
    SVAppControllerTestAccess::setScanOperator(*p.app, nullptr);
}
