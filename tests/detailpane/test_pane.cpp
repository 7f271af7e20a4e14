// The detail pane filled from the record table's selection: contact cards, title and note rows,
// and the cases that leave it as it was.
#include "PanePage.h"

#include "BackupBuilder.h"

#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVRecordDetailPane.h"
#include "backup/SVReminidresNode.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVContactCardView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"


namespace {

SVContactNodePtr contact(const QString &name)
{
    auto node = std::make_shared<SVContactNode>();
    node->setStrName(name);
    return node;
}

// Builds one attribute row for a contact. A flag of 1 makes a separator, which adds a gap and no
// row; 2 and 4, as used here, show the label and the value.
SVContactNodeInfoPtr info(int flag, const QString &label, const QString &value)
{
    auto row = std::make_shared<SVContactNodeInfo>();
    row->setNNodeFlag(flag);
    row->setStrNodeName(label);
    row->setStrNodeValue(value);
    return row;
}

// Label and value texts of a list, in order.
QStringList texts(const InfoListScrollView *list)
{
    QStringList out;
    for (const SVPlainTextField *row : list->rows())
        out << row->text();
    return out;
}

class Pane : public PanePage
{
protected:
    SVContactCardView *card() const { return static_cast<SVContactCardView *>(PageAccess::contactInfoView(page)); }
};

TEST_F(Pane, ContactCardShowsHeaderPhotoAndAttributeRows)
{
    SVContactNodePtr ann = contact(QStringLiteral("Ann Lee"));
    ann->setStrPreName(QStringLiteral("Dr"));
    ann->setJobTitle(QStringLiteral("Engineer"));
    ann->setDepartment(QStringLiteral("Sales"));
    ann->setStrCompany(QStringLiteral("Engines"));
    ann->setBirthday(QStringLiteral("03-04-1980"));
    ann->setNote(QStringLiteral("Met at the lab"));
    ann->setImageData(makeJpeg(70, 70));
    ann->addFileInfoChildren(info(4, QStringLiteral("mobile"), QStringLiteral("555-0100")));
    // A separator between the phone and the mail address. It is missing from the texts expected
    // below, and shows itself as extra distance between the rows.
    ann->addFileInfoChildren(info(1, {}, {}));
    ann->addFileInfoChildren(info(2, QStringLiteral("home"), QStringLiteral("ann@example.org")));
    show(kKindContacts, {ann});

    const InfoListScrollView *list = card()->contactInfoScrollView;
    EXPECT_EQ(list->nLeftWidth, 90);
    // The birthday comes first, then the attributes in the order they were added, then the dotted
    // rule and the note. The rule is one row by itself while the others come in pairs, so values
    // stand at odd indexes before it and at even ones after it.
    EXPECT_EQ(texts(list), (QStringList{"Birthday", "03-04-1980", "mobile", "555-0100", "home", "ann@example.org",
                                        QString(60, QLatin1Char('.')), "Note", "Met at the lab"}));
    const QList<SVPlainTextField *> rows = list->rows();
    EXPECT_EQ(rows[1]->geometry().topLeft(), QPoint(95, 5));
    // QRect's bottom is y + height - 1, so 1 is added to reach the edge of the row, then the usual
    // gap of 5.
    const int afterPhone = rows[3]->geometry().bottom() + 1 + 5;
    EXPECT_EQ(rows[4]->y(), afterPhone + 10) << "a separator is a 10-point gap";

    const SVPlainTextField *header = card()->contactInfoName;
    EXPECT_FALSE(header->isHidden());
    EXPECT_EQ(header->text(), QStringLiteral("Dr Ann Lee\nEngineer - Sales\nEngines"));
    EXPECT_EQ(header->tailFrom(), 10) << "after the name the text is smaller";
    // The text has 35 characters, 10 + 1 + 16 + 1 + 7, far below the 90 at which the header starts
    // to grow, so it keeps its least height of 86.
    EXPECT_EQ(header->geometry(), QRect(0, 0, 142, 86));
    EXPECT_EQ(header->background(), QColor(219, 226, 236));
    EXPECT_EQ(card()->contactInfoNameScrollView->widget(), header);
    EXPECT_FALSE(card()->addressFace->isHidden());
    const QColor face = card()->addressFace->image().pixelColor(3, 3);
    // JPEG is lossy, so the colour is compared within 8 of the expected value.
    EXPECT_NEAR(face.red(), 200, 8) << "the contact's own photo";
    EXPECT_NEAR(face.green(), 40, 8);
}

TEST_F(Pane, ContactWithoutDataShowsAnEmptyListAndTheDefaultFace)
{
    SVContactNodePtr bare = contact(QString());
    bare->setStrCompany(QStringLiteral("Analytical Engines"));
    // Bytes that are present but don't decode must lead to the default face, just as no photo
    // would.
    bare->setImageData(QByteArray("not an image"));
    show(kKindContacts, {bare});
    // Without birthday, attributes or note there are no rows at all, and no dotted rule either.
    EXPECT_TRUE(card()->contactInfoScrollView->rows().isEmpty());
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("\nAnalytical Engines"));
    EXPECT_EQ(card()->addressFace->image(), Bundle::imageNamed(QStringLiteral("ContactFace")));
    EXPECT_FALSE(card()->addressFace->isHidden());
}

TEST_F(Pane, LongHeaderGrowsByItsDisplayLength)
{
    // Ninety characters: six lines of 15 points.
    SVContactNodePtr longName = contact(QString(45, QLatin1Char('n')));
    longName->setStrCompany(QString(43, QLatin1Char('c')));
    show(kKindContacts, {longName});
    // The name gives 45, the company 43, and the two line feeds around the empty job line make it
    // 90. This is the first length past the least height: one character fewer would still give 86.
    EXPECT_EQ(card()->contactInfoName->text().size(), 90);
    EXPECT_EQ(card()->contactInfoName->height(), 90);
}

TEST_F(Pane, LowestSelectedRowIsShownAndNoSelectionKeepsThePane)
{
    show(kKindContacts, {contact(QStringLiteral("Ann")), contact(QStringLiteral("Bob")), contact(QStringLiteral("Cy"))});
    selectRows(PageAccess::contactTableView(page), {2, 1});
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Bob\n"));
    PageAccess::contactTableView(page)->clearSelection();
    page.tableViewClick();
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Bob\n")) << "nothing selected: kept";
}

TEST_F(Pane, ClosedPaneChangesNothingAndOpeningFillsIt)
{
    show(kKindContacts, {contact(QStringLiteral("Ann")), contact(QStringLiteral("Bob"))});
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Ann\n"));
    page.showPanelContent();
    while (PageAccess::ShowPanelTimer(page))
        page.showPanelContentTimer_hander(PageAccess::ShowPanelTimer(page));
    ASSERT_FALSE(PageAccess::bIsShowPanel(page));
    selectRows(PageAccess::contactTableView(page), {1});
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Ann\n"));
    page.showPanelContent();
    while (PageAccess::ShowPanelTimer(page))
        page.showPanelContentTimer_hander(PageAccess::ShowPanelTimer(page));
    EXPECT_TRUE(PageAccess::bIsShowPanel(page));
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Bob\n")) << "filled from the selection when opened";
}

TEST_F(Pane, TitleAndNoteRowsOfEventsNotesAndReminders)
{
    auto event = std::make_shared<SVCalendarNode>();
    event->setTitles(QStringLiteral("Engine review"));
    event->setNotes(QStringLiteral("Bring notes"));
    show(kKindCalendar, {event});
    EXPECT_EQ(texts(PageAccess::calenderInfoScrollView(page)), (QStringList{"Title: ", "Engine review", "Note: ", "Bring notes"}));
    EXPECT_EQ(PageAccess::calenderInfoScrollView(page)->nLeftWidth, 70);
    EXPECT_EQ(PageAccess::calenderInfoScrollView(page)->rows()[1]->geometry().topLeft(), QPoint(75, 5));

    auto note = std::make_shared<SVNoteNode>();
    note->setStrTitle(QStringLiteral("Shopping"));
    show(kKindNotes, {note});
    EXPECT_EQ(texts(PageAccess::noteInfoScrollView(page)), (QStringList{"Title: ", "Shopping", "Note: ", ""})) << "an empty note still has its row";

    auto reminder = std::make_shared<SVReminidresNode>();
    reminder->setStrTitle(QStringLiteral("Oil the crank"));
    reminder->setStrNote(QStringLiteral("<b>both</b> sides"));
    show(kKindReminders, {reminder});
    EXPECT_EQ(texts(PageAccess::RemindersInfoScrollView(page)), (QStringList{"Title: ", "Oil the crank", "Note: ", "<b>both</b> sides"}));
}

TEST_F(Pane, CallHistoryAndBookmarksLeaveThePaneAsItWas)
{
    // Fills the card first, so there is something to be left alone. Ann has no attributes, which
    // is why the list is expected to be empty at the end as well.
    show(kKindContacts, {contact(QStringLiteral("Ann"))});
    auto call = std::make_shared<SVCallHistoryNode>();
    call->setStrName(QStringLiteral("Bob"));
    show(kKindCallHistory, {call});
    // Clicks once more with the call selected, so the card has to survive a repeated click as well
    // as the switch of category.
    page.tableViewClick();
    EXPECT_EQ(card()->contactInfoName->text(), QStringLiteral("Ann\n"));
    EXPECT_EQ(texts(card()->contactInfoScrollView), QStringList());
}
}
