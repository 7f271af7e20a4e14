// The browser page after records were filed: the kind view per category, table snapshots, the
// status line, check propagation and icons, the end of a scan and the way home.
#include "BrowserPage.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBaseNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVRecordTableModel.h"
#include "iPhoneHeaderFile/BackupCodes.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVIphoneSearchField.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>

namespace {

TEST_F(BrowserPage, EachKindGroupShowsItsViewAndTablesShowASnapshot)
{
    contact(L"Ann");
    contact(L"Bob");
    file_(record(kRecordCall));
    file_(record(kRecordBookmark));
    voicemail(100);
    ASSERT_NE(category(kKindContacts), nullptr);
    ASSERT_NE(category(kKindCallHistory), nullptr);
    ASSERT_NE(category(kKindVoicemail), nullptr);
    ASSERT_NE(category(kKindSafariBookmark), nullptr);

    select(category(kKindContacts));
    EXPECT_EQ(page->PhoneFileType(), kKindContacts);
    EXPECT_EQ(page->selectTreeNodeString(), category(kKindContacts)->nodeName());
    EXPECT_EQ(shownKindViews(), QList<QWidget *>{PageAccess::contactView(*page)});
    EXPECT_TRUE(PageAccess::iTunesInfoPanel(*page)->isHidden());
    EXPECT_FALSE(PageAccess::showPanelBtn(*page)->isHidden()) << "contacts have a detail pane";
    EXPECT_EQ(PageAccess::contactController(*page)->rowCount(), 2);
    EXPECT_EQ(PageAccess::contactController(*page)->data(PageAccess::contactController(*page)->index(1, SVRecordTableModel::kFirstNamedColumn)).toString(),
              QStringLiteral("Bob"));
    EXPECT_EQ(browser->app->nTalbeViewCount(), 2);
    EXPECT_EQ(page->GetSelectedRowArray(PageAccess::contactTableView(*page), -1), QList<int>{0}) << "row 0 is selected";
    EXPECT_EQ(page->GetCurrentTablew(), PageAccess::contactTableView(*page));
    EXPECT_EQ(page->GetCurrentArrayController(), PageAccess::contactController(*page));

    // Records filed while the table is on show stay out of its rows until the category is shown again.
    contact(L"Cy");
    EXPECT_EQ(category(kKindContacts)->fileChildren().size(), 3u);
    EXPECT_EQ(PageAccess::contactController(*page)->rowCount(), 2);

    select(category(kKindVoicemail));
    EXPECT_EQ(shownKindViews(), QList<QWidget *>{PageAccess::filmView(*page)});
    EXPECT_TRUE(PageAccess::showPanelBtn(*page)->isHidden());
    EXPECT_EQ(page->GetCurrentTablew(), nullptr);

    select(category(kKindCallHistory));
    EXPECT_EQ(shownKindViews(), QList<QWidget *>{PageAccess::callHistoryView(*page)});
    EXPECT_TRUE(PageAccess::showPanelBtn(*page)->isHidden()) << "call history has no detail pane";
    EXPECT_EQ(PageAccess::callHistoryController(*page)->rowCount(), 1);

    select(category(kKindSafariBookmark));
    EXPECT_EQ(shownKindViews(), QList<QWidget *>{PageAccess::bookMarkView(*page)});

    select(category(kKindContacts));
    EXPECT_EQ(PageAccess::contactController(*page)->rowCount(), 3) << "shown again: the table refills";

    select(tree->getRootNode().get());
    EXPECT_TRUE(shownKindViews().isEmpty());
    EXPECT_FALSE(PageAccess::iTunesInfoPanel(*page)->isHidden());
    EXPECT_TRUE(PageAccess::facebook(*page)->isHidden()) << "links come once the scan has ended";
    finish();
    select(category(kKindContacts));
    select(tree->getRootNode().get());
    EXPECT_FALSE(PageAccess::facebook(*page)->isHidden());
    EXPECT_FALSE(PageAccess::twitter(*page)->isHidden());
    EXPECT_FALSE(PageAccess::feedback(*page)->isHidden());

    PageAccess::treeView(*page)->clearSelection();
    EXPECT_TRUE(page->selectTreeNodeString().isNull());
    EXPECT_FALSE(PageAccess::iTunesInfoPanel(*page)->isHidden()) << "no row: the list area keeps its content";
}

TEST_F(BrowserPage, StatusLineJoinsCheckedAndFoundCounts)
{
    voicemail(1500);
    voicemail(2500);
    contact(L"Ann");
    contact(L"Bob");
    contact(L"Cy");
    finish();
    const qint64 found = page->findFilesSize();
    const QString foundText = QStringLiteral("Files Found: %1 in 5 items").arg(sizeText(found));
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), foundText);
    EXPECT_FALSE(PageAccess::recoveryBtn(*page)->isEnabled());

    clickCheck(category(kKindVoicemail));
    EXPECT_EQ(page->selectFilesNum(), 2);
    EXPECT_EQ(page->selectFilesSize(), 4000);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(),
              QStringLiteral("You select 4.00K in 2 items of %1 in 5 items").arg(sizeText(found)));
    EXPECT_TRUE(PageAccess::recoveryBtn(*page)->isEnabled());

    // A whole-category check counts every record, whatever the records' own flags say.
    static_cast<SVFilmNode *>(category(kKindVoicemail)->fileChildren()[0].get())->setIsSelect(0);
    page->handleSelectOp();
    EXPECT_EQ(page->selectFilesNum(), 2);

    clickCheck(category(kKindVoicemail));
    EXPECT_EQ(page->selectFilesNum(), 0);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), foundText);
    EXPECT_FALSE(PageAccess::recoveryBtn(*page)->isEnabled());
}

TEST_F(BrowserPage, TableChecksAreRefusedWhileTheScanRuns)
{
    contact(L"Ann");
    contact(L"Bob");
    select(category(kKindContacts));
    const QString before = PageAccess::IphontSelectedFilesInfo(*page)->text();
    SVRecordTableModel *model = PageAccess::contactController(*page);
    EXPECT_FALSE(model->setData(model->index(0, SVRecordTableModel::kCheckColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(static_cast<SVBaseNode *>(model->recordAt(0))->isSelected(), 0);
    EXPECT_EQ(category(kKindContacts)->isSelected(), 0);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), before);

    PageAccess::contactTableView(*page)->clearSelection();
    EXPECT_TRUE(page->GetSelectedRowArray(PageAccess::contactTableView(*page), -1).isEmpty()) << "nothing selected: no rows";

    // Paused: edits count, and go to every highlighted row.
    browser->app->setIScanFinish(true);
    PageAccess::contactTableView(*page)->selectAll();
    EXPECT_TRUE(model->setData(model->index(1, SVRecordTableModel::kCheckColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(category(kKindContacts)->isSelected(), 2);
    EXPECT_EQ(page->selectFilesNum(), 2);
    EXPECT_EQ(tree->getRootNode()->isSelected(), 2);
}

TEST_F(BrowserPage, DetailPaneSlidesInThreeTicks)
{
    contact(L"Ann");
    select(category(kKindContacts));
    QWidget *left = page->getShowLeftView();
    QWidget *right = page->getShowRightView();
    ASSERT_EQ(left, PageAccess::contactTableView(*page));
    ASSERT_EQ(right, PageAccess::contactInfoView(*page));
    const int kindWidth = PageAccess::filmView(*page)->width();
    ASSERT_GT(kindWidth, 262);
    EXPECT_EQ(left->width(), PageAccess::listFileView(*page)->width() - 262) << "the pane starts open";
    EXPECT_EQ(right->x(), left->width());

    // Closing: the pane is 162, 62 and 0 points wide after each tick; the list grows by the
    // slid width so far on each tick, never past the kind view.
    page->showPanelContent();
    int listWidth = left->width();
    for (const int slid : {100, 200, 262}) {
        ASSERT_NE(PageAccess::ShowPanelTimer(*page), nullptr);
        EXPECT_TRUE(PageAccess::bIsShowPanel(*page)) << "the state flips only when the slide completes";
        page->showPanelContentTimer_hander(PageAccess::ShowPanelTimer(*page));
        listWidth = std::min(listWidth + slid, kindWidth);
        EXPECT_EQ(right->width(), 262 - slid);
        EXPECT_EQ(left->width(), listWidth);
    }
    EXPECT_FALSE(PageAccess::bIsShowPanel(*page));
    EXPECT_EQ(PageAccess::ShowPanelTimer(*page), nullptr);

    // Opening: 130, 260, 262.
    page->showPanelContent();
    for (const int paneWidth : {130, 260, 262}) {
        page->showPanelContentTimer_hander(PageAccess::ShowPanelTimer(*page));
        EXPECT_EQ(right->width(), paneWidth);
        EXPECT_EQ(left->width(), kindWidth - paneWidth);
        EXPECT_FALSE(right->isHidden());
    }
    EXPECT_TRUE(PageAccess::bIsShowPanel(*page));
}

TEST_F(BrowserPage, HoverKeepsImagesWhileHomeIsAsked)
{
    finish();
    const qint64 normal = PageAccess::homeBtn(*page)->icon().cacheKey();
    PageAccess::homeFlag(*page) = true;
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(PageAccess::homeBtn(*page)));
    EXPECT_EQ(PageAccess::homeBtn(*page)->icon().cacheKey(), normal);
    PageAccess::homeFlag(*page) = false;
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(PageAccess::homeBtn(*page)));
    EXPECT_NE(PageAccess::homeBtn(*page)->icon().cacheKey(), normal);
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(PageAccess::facebook(*page)));
    EXPECT_TRUE(PageAccess::facebook(*page)->font().underline());
    EXPECT_EQ(PageAccess::facebook(*page)->cursor().shape(), Qt::PointingHandCursor);
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseExited"), objectVariant(PageAccess::facebook(*page)));
    EXPECT_FALSE(PageAccess::facebook(*page)->font().underline());
    // A disabled Recover button gets no hover image.
    ASSERT_FALSE(PageAccess::recoveryBtn(*page)->isEnabled());
    const qint64 recover = PageAccess::recoveryBtn(*page)->icon().cacheKey();
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseEntered"), objectVariant(PageAccess::recoveryBtn(*page)));
    EXPECT_EQ(PageAccess::recoveryBtn(*page)->icon().cacheKey(), recover);
}

struct IconCase {
    int kind;
    int state;
    const char *name;
};

TEST(BrowserIcons, CheckIconTable)
{
    // The last three rows have no icon: kinds 15 and -1, and state 3 for kind 5, which does have
    // an icon for state 1.
    const IconCase cases[] = {
        {0, 2, "IPadSelected.png"}, {1, 2, "IPoneSelected.png"}, {1, 1, "IPonePar.png"},
        {2, 0, "ITouchUnSelected.png"}, {4, 0, "PhotoStreamUnSelectd.png"}, {5, 1, "ContactsPar.png"},
        {9, 2, "CalemderSeleceted.png"}, {9, 1, "CalemderPar.png"}, {13, 0, "VoiceMailUnSelected.png"},
        {14, 2, "BookmarkSelected.png"}, {15, 2, ""}, {-1, 0, ""}, {5, 3, ""},
    };
    for (const IconCase &c : cases)
        EXPECT_EQ(SVIphoneScanViewController::checkIconName(c.kind, c.state), QString::fromLatin1(c.name))
            << c.kind << " " << c.state;
}

TEST_F(BrowserPage, TreeChecksPropagateAndShowTheirIcons)
{
    contact(L"Ann");
    contact(L"Bob");
    voicemail(10);
    voicemail(20);
    SVIphoneTreeNode *root = tree->getRootNode().get();
    SVIphoneTreeNode *contacts = category(kKindContacts);
    SVIphoneTreeNode *mail = category(kKindVoicemail);

    // Before the scan has ended the tree takes no check.
    clickCheck(contacts);
    EXPECT_EQ(contacts->isSelected(), 0);
    finish();
    // A click on the title, or outside the title column, changes nothing.
    bSelected = false;
    page->outlineViewSetObjectValue(contacts, QStringLiteral("nodeName"));
    bSelected = true;
    page->outlineViewSetObjectValue(contacts, QStringLiteral("other"));
    EXPECT_EQ(contacts->isSelected(), 0);

    // Partly checked categories become checked with every record when the root is clicked.
    contacts->setIsSelected(1);
    mail->setIsSelected(1);
    clickCheck(root);
    EXPECT_EQ(root->isSelected(), 2);
    for (SVIphoneTreeNode *c : {contacts, mail})
        EXPECT_EQ(c->isSelected(), 2);
    for (const SVRecordNodePtr &r : contacts->fileChildren())
        EXPECT_EQ(static_cast<SVBaseNode *>(r.get())->isSelected(), 2);
    for (const SVRecordNodePtr &r : mail->fileChildren())
        EXPECT_EQ(static_cast<SVFilmNode *>(r.get())->isSelect(), 2);
    EXPECT_EQ(root->nodeIcon(), Bundle::imageNamed(QStringLiteral("IPadSelected.png")));
    EXPECT_EQ(contacts->nodeIcon(), Bundle::imageNamed(QStringLiteral("ContactsSelected.png")));
    clickCheck(root);
    EXPECT_EQ(root->isSelected(), 0);
    EXPECT_EQ(mail->isSelected(), 0);
    EXPECT_EQ(static_cast<SVFilmNode *>(mail->fileChildren()[1].get())->isSelect(), 0);
    EXPECT_EQ(root->nodeIcon(), Bundle::imageNamed(QStringLiteral("IPadUnSelected.png")));

    // One category checked: the root is partly checked; both: checked.
    clickCheck(contacts);
    EXPECT_EQ(root->isSelected(), 1);
    EXPECT_EQ(root->nodeIcon(), Bundle::imageNamed(QStringLiteral("IPadPar.png")));
    clickCheck(mail);
    EXPECT_EQ(root->isSelected(), 2);

    // One record unchecked in the table: the category shows its partly-checked icon.
    select(contacts);
    SVRecordTableModel *model = PageAccess::contactController(*page);
    PageAccess::contactTableView(*page)->clearSelection();
    EXPECT_TRUE(model->setData(model->index(0, SVRecordTableModel::kCheckColumn), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(contacts->isSelected(), 1);
    EXPECT_EQ(contacts->nodeIcon(), Bundle::imageNamed(QStringLiteral("ContactsPar.png")));
    EXPECT_EQ(root->isSelected(), 1);
    // A partly checked category becomes checked, not unchecked.
    clickCheck(contacts);
    EXPECT_EQ(contacts->isSelected(), 2);
    EXPECT_EQ(page->selectFilesNum(), 4);
}

// A record has two separate flags, a mark and a check. Records 1 and 2 are marked here, 0 and 3
// are not, which tells single clicks from clicks on the marked set.
TEST_F(BrowserPage, ThumbnailChecksFollowMarks)
{
    for (int i = 0; i < 4; ++i)
        voicemail(10);
    finish();
    SVIphoneTreeNode *mail = category(kKindVoicemail);
    select(mail);
    auto film = [&](int i) { return static_cast<SVFilmNode *>(mail->fileChildren()[size_t(i)].get()); };
    film(1)->setBMarked(1);
    film(2)->setBMarked(1);

    // An unmarked thumbnail toggles alone.
    clickBox(0);
    // A thumbnail click stores 1 in the record, whereas a check from the tree stores 2; both mean
    // checked.
    EXPECT_EQ(film(0)->isSelect(), 1);
    EXPECT_EQ(film(1)->isSelect(), 0);
    EXPECT_EQ(mail->isSelected(), 1);
    // A marked, unchecked one checks every marked record; again unchecks them.
    clickBox(1);
    EXPECT_EQ(film(1)->isSelect(), 1);
    EXPECT_EQ(film(2)->isSelect(), 1);
    EXPECT_EQ(film(3)->isSelect(), 0);
    EXPECT_EQ(page->selectFilesNum(), 3);
    clickBox(2);
    EXPECT_EQ(film(1)->isSelect(), 0);
    EXPECT_EQ(film(2)->isSelect(), 0);
    EXPECT_EQ(film(0)->isSelect(), 1);

    // The number sent along picks the action: 1 checks every record, marked or not, and 2 further
    // down clears them all.
    NotificationCenter::defaultCenter().post(QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray"), 1);
    EXPECT_EQ(mail->isSelected(), 2);
    EXPECT_EQ(tree->getRootNode()->isSelected(), 2);
    // This notification clears the marked records only, so the category drops from 2 to 1 while
    // record 0 stays checked.
    NotificationCenter::defaultCenter().post(QStringLiteral("UnSelectedIphoneMarkedItem"));
    EXPECT_EQ(film(1)->isSelect(), 0);
    EXPECT_EQ(film(0)->isSelect(), 1);
    EXPECT_EQ(mail->isSelected(), 1);
    NotificationCenter::defaultCenter().post(QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray"), 2);
    EXPECT_EQ(mail->isSelected(), 0);
    EXPECT_EQ(page->selectFilesNum(), 0);
}

TEST_F(BrowserPage, ScanFindingNothingSaysSo)
{
    finish();
    ASSERT_EQ(panels.requests.size(), 1);
    EXPECT_EQ(panels.requests[0].kind, PanelRequest::Alert);
    EXPECT_EQ(panels.requests[0].message, L("No Find iTunes Data"));
    EXPECT_EQ(panels.requests[0].buttons.value(0), L("OK"));
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), QStringLiteral("Files Found: 0.00B in 0 items"));
    EXPECT_TRUE(page->bScanFinish());
    EXPECT_TRUE(PageAccess::homeBtn(*page)->isEnabled());
    EXPECT_FALSE(PageAccess::searchBtn(*page)->isHidden());

    // Nothing found and no full result: home without a question.
    page->actHome();
    EXPECT_EQ(panels.requests.size(), 1);
    EXPECT_EQ(browser->app->currentPage(), Page::Start);
}

TEST_F(BrowserPage, RecordTextsArePlainText)
{
    for (QLabel *label : {PageAccess::IphontSelectedFilesInfo(*page), PageAccess::iTunesInfoFileName2(*page), PageAccess::iTunesInfoDeviceType2(*page),
                          PageAccess::remainTimeField(*page), PageAccess::scanPrecentField(*page)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// Both limits follow the width of the window frame: at 1000 points the divider may stand between
// 200 and 333.3. The division is done in float, since integer division would cut the upper limit
// to 333.
TEST(BrowserSplit, DividerStaysBetweenAFifthAndAThirdOfTheWindow)
{
    BrowserBundle bundle;
    BrowserApp browser;
    browser.window->showIPhoneScanView();
    const int width = browser.window->window()->frameGeometry().width();
    EXPECT_FLOAT_EQ(browser.page()->splitViewConstrainMinCoordinate(), float(width) / 5);
    EXPECT_FLOAT_EQ(browser.page()->splitViewConstrainMaxCoordinate(), float(width) / 3);
}

// Home after a scan through the test library.
class BrowserHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        script = bundle.backup();
        ASSERT_NE(script, nullptr);
        script->records = {{kRecordContact}, {kRecordContact}, {kRecordCall}};
        browser = std::make_unique<BrowserApp>();
        auto node = std::make_shared<SVIphoneDeviceNode>();
        node->setStrDeviceName(QStringLiteral("Test Phone"));
        browser->startScan(node);
        ASSERT_TRUE(browser->settle());
        page = browser->page();
        ASSERT_TRUE(waitUntil([&] { return page->bScanFinish(); }));
        ASSERT_EQ(page->findFilesNum(), 3);
    }
    void TearDown() override { browser.reset(); }
    int releases()
    {
        std::lock_guard lock(script->mutex);
        return script->releaseCalls;
    }

    BrowserBundle bundle;
    FakeBackupScript *script = nullptr;
    PanelScript panels;
    std::unique_ptr<BrowserApp> browser;
    SVIphoneScanViewController *page = nullptr;
};

TEST_F(BrowserHome, CancelKeepsThePage)
{
    panels.answers = {0};
    page->actHome();
    ASSERT_EQ(panels.requests.size(), 1);
    EXPECT_EQ(panels.requests[0].message, L("Home Scan Window"));
    EXPECT_EQ(panels.requests[0].buttons, (QStringList{L("Cancel"), L("Back ")}));
    EXPECT_EQ(browser->app->currentPage(), Page::Results);
    EXPECT_FALSE(PageAccess::homeFlag(*page));
    EXPECT_EQ(PageAccess::treeOutline(*page)->rowCount(PageAccess::treeOutline(*page)->index(0, 0)), 2);
    EXPECT_EQ(releases(), 0);
    EXPECT_FALSE(page->view()->isHidden());
}

TEST_F(BrowserHome, BackEmptiesThePageAndShowsTheBackupList)
{
    for (const SVIphoneTreeNodePtr &c : page->getiPhoneTreeController()->getSubNodeArray())
        if (c->TreeNodeType() == kKindContacts)
            PageAccess::treeView(*page)->selectionModel()->select(PageAccess::treeOutline(*page)->indexForNode(c.get()),
                                                     QItemSelectionModel::ClearAndSelect);
    ASSERT_GT(PageAccess::contactController(*page)->rowCount(), 0);
    panels.answers = {1};
    page->actHome();
    EXPECT_EQ(PageAccess::treeOutline(*page)->rowCount(), 0) << "the outline is empty";
    EXPECT_TRUE(page->getiPhoneTreeController()->getSubNodeArray().empty());
    EXPECT_TRUE(page->getiPhoneTreeController()->getSubNodeArrayBackup().empty());
    EXPECT_TRUE(PageAccess::saveFindFileInfos(*page).empty());
    EXPECT_EQ(PageAccess::contactController(*page)->rowCount(), 0);
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(browser->app->currentPage(), Page::Start);
    EXPECT_EQ(page->findFilesNum(), 0) << "the close check must not ask about records that are gone";
    EXPECT_EQ(page->findFilesSize(), 0);
    EXPECT_FALSE(page->bScanFinish());
    EXPECT_EQ(page->selectTreeNode(), nullptr);
    EXPECT_TRUE(page->view()->isHidden());
    SVIphoneDiskViewController *list = browser->window->GetiPhoneDiskViewController();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->view()->isHidden());
    EXPECT_EQ(browser->window->contentView()->size(), QSize(896, 583));
    EXPECT_EQ(browser->window->contentView()->minimumSize(), QSize(896, 583));
    EXPECT_EQ(browser->window->contentView()->maximumSize(), QSize(896, 583));
    EXPECT_FALSE(browser->window->zoomButton());
}

} // namespace
