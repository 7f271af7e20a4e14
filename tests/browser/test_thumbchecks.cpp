// Check boxes of the browser's thumbnail cells: a click checks records and derives the category,
// root and status line; refused while the scan runs; tree checks set the boxes; Home removes the
// cells.
#include "BrowserPage.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBaseNode.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneNotify.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Bundle.h"
#include "ui/SVButton.h"
#include "ui/SVPreGroudView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

class ThumbnailChecks : public BrowserPage
{
protected:
    SVFilmNode *film(SVIphoneTreeNode *category, size_t i) const
    {
        return static_cast<SVFilmNode *>(category->fileChildren()[i].get());
    }
    const std::vector<std::unique_ptr<SVThumNodeView>> &cells() const { return PageAccess::thumShowView(*page)->viewNodes(); }
    // The boxes of the grid's cells, in order: on or off.
    std::vector<bool> boxes() const
    {
        std::vector<bool> on;
        for (const auto &cell : cells())
            on.push_back(cell->isChecked());
        return on;
    }
};

TEST_F(ThumbnailChecks, ClickChecksTheRecordAndDerivesCategoryRootAndStatusLine)
{
    voicemail(1000);
    voicemail(2000);
    voicemail(4000);
    contact(L"Ann");
    finish();
    SVIphoneTreeNode *mail = category(kKindVoicemail);
    SVIphoneTreeNode *root = tree->getRootNode().get();
    select(mail);
    ASSERT_EQ(cells().size(), 3u);
    const QString found = sizeText(page->findFilesSize());

    clickBox(1);
    EXPECT_EQ(film(mail, 1)->isSelect(), 1);
    EXPECT_EQ(film(mail, 0)->isSelect(), 0);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(mail->isSelected(), 1);
    EXPECT_EQ(mail->nodeIcon(), Bundle::imageNamed(QStringLiteral("VoiceMailPar.png")));
    EXPECT_EQ(root->isSelected(), 1);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(),
              QStringLiteral("You select %1 in 1 items of %2 in 4 items").arg(sizeText(2000), found));
    EXPECT_TRUE(PageAccess::recoveryBtn(*page)->isEnabled());

    clickBox(0);
    clickBox(2);
    EXPECT_EQ(mail->isSelected(), 2);
    EXPECT_EQ(mail->nodeIcon(), Bundle::imageNamed(QStringLiteral("VoiceMailSelected.png")));
    EXPECT_EQ(root->isSelected(), 1) << "contacts are still unchecked";
    EXPECT_EQ(page->selectFilesSize(), 7000);

    // A marked, checked thumbnail unchecks every marked record, and their boxes follow.
    film(mail, 0)->setBMarked(1);
    film(mail, 2)->setBMarked(1);
    clickBox(2);
    EXPECT_EQ(film(mail, 0)->isSelect(), 0);
    EXPECT_EQ(film(mail, 2)->isSelect(), 0);
    EXPECT_EQ(film(mail, 1)->isSelect(), 1);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(mail->isSelected(), 1);

    clickBox(1);
    EXPECT_EQ(mail->isSelected(), 0);
    EXPECT_EQ(root->isSelected(), 0);
    EXPECT_EQ(root->nodeIcon(), Bundle::imageNamed(QStringLiteral("IPadUnSelected.png")));
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), QStringLiteral("Files Found: %1 in 4 items").arg(found));
    EXPECT_FALSE(PageAccess::recoveryBtn(*page)->isEnabled());
}

TEST_F(ThumbnailChecks, GridMenuCommandsSetTheBoxes)
{
    for (int i = 0; i < 3; ++i)
        voicemail(10);
    finish();
    SVIphoneTreeNode *mail = category(kKindVoicemail);
    select(mail);
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    // The posted number picks the action: 1 checks every record of the category, 2 unchecks them.
    nc.post(QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray"), 1);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    // With only this record marked, the two marked-item commands below change its box and leave
    // its neighbours alone.
    film(mail, 1)->setBMarked(1);
    nc.post(QStringLiteral("UnSelectedIphoneMarkedItem"));
    EXPECT_EQ(boxes(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mail->isSelected(), 1);
    nc.post(QStringLiteral("selectIphoneMarkedItem"));
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    nc.post(QStringLiteral("CancledOrSelectedIphoneBmarkedAllArray"), 2);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(mail->isSelected(), 0);
}

TEST_F(ThumbnailChecks, ClicksAreRefusedWhileTheScanRunsAndWorkWhilePaused)
{
    voicemail(10);
    voicemail(20);
    SVIphoneTreeNode *mail = category(kKindVoicemail);
    select(mail);
    ASSERT_EQ(cells().size(), 2u);
    const QString status = PageAccess::IphontSelectedFilesInfo(*page)->text();
    EXPECT_FALSE(cells()[0]->isBoxEnabled());
    EXPECT_FALSE(cells()[0]->titleBox()->isEnabled());

    // Even a box that was switched on is set off again, and nothing is counted.
    cells()[0]->setChecked(true);
    cells()[0]->actClick();
    EXPECT_FALSE(cells()[0]->isChecked());
    EXPECT_FALSE(cells()[0]->titleBox()->isChecked());
    EXPECT_EQ(film(mail, 0)->isSelect(), 0);
    EXPECT_EQ(mail->isSelected(), 0);
    EXPECT_EQ(page->selectFilesNum(), 0);
    EXPECT_EQ(PageAccess::IphontSelectedFilesInfo(*page)->text(), status);

    auto sink = std::make_shared<SVIphoneNotify>();
    SVAppControllerTestAccess::setIphoneNotify(*browser->app, sink);
    page->pauseScan();
    EXPECT_TRUE(cells()[0]->isBoxEnabled());
    EXPECT_TRUE(cells()[1]->titleBox()->isEnabled());
    clickBox(0);
    EXPECT_EQ(film(mail, 0)->isSelect(), 1);
    EXPECT_EQ(mail->isSelected(), 1);
    EXPECT_EQ(page->selectFilesNum(), 1);

    page->pauseScan();
    EXPECT_FALSE(cells()[0]->isBoxEnabled());
    EXPECT_FALSE(cells()[1]->titleBox()->isEnabled());
    SVAppControllerTestAccess::setIphoneNotify(*browser->app, nullptr);
}

TEST_F(ThumbnailChecks, TreeChecksSetTheBoxesOfTheCategoryShown)
{
    voicemail(10);
    voicemail(20);
    mediaFile(kRecordVoiceMemo, 30);
    contact(L"Ann");
    contact(L"Bob");
    finish();
    SVIphoneTreeNode *mail = category(kKindVoicemail);
    SVIphoneTreeNode *memos = category(kKindVoiceMemos);
    SVIphoneTreeNode *contacts = category(kKindContacts);
    ASSERT_NE(memos, nullptr);
    SVIphoneTreeNode *root = tree->getRootNode().get();
    select(mail);

    clickCheck(mail);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true}));
    clickCheck(mail);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, false}));

    // Another category's check leaves the boxes of the records on show as they are.
    clickCheck(memos);
    EXPECT_EQ(film(memos, 0)->isSelect(), 2);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, false}));

    clickCheck(root);
    ASSERT_EQ(root->isSelected(), 2);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true}));

    // A table check edit changes table records only: the cells (hidden now) keep their boxes.
    select(contacts);
    SVRecordTableModel *model = PageAccess::contactController(*page);
    PageAccess::contactTableView(*page)->clearSelection();
    ASSERT_TRUE(model->setData(model->index(0, SVRecordTableModel::kCheckColumn), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(contacts->isSelected(), 1);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true}));
    select(mail);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true}));
    EXPECT_EQ(film(mail, 0)->isSelect(), 2);
}

TEST_F(ThumbnailChecks, HomeRemovesEveryCell)
{
    voicemail(10);
    voicemail(20);
    voicemail(30);
    finish();
    select(category(kKindVoicemail));
    ASSERT_EQ(cells().size(), 3u);
    panels.answers = {1};
    page->actHome();
    ASSERT_EQ(browser->app->currentPage(), Page::Start);
    EXPECT_TRUE(cells().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(PageAccess::thumShowView(*page)->findChildren<SVPreGroudView *>().isEmpty());
}

} // namespace
