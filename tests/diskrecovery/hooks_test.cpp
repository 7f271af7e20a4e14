/*
 * Sends edits in by the page's own routes, the tree model, the list model and posted
 * notifications, and shows that they reach the check and recovery code. HookedPage places two
 * files in one folder; each test triggers one route and reads the outcome from the node states,
 * the selection label, the button or the recorded panel requests. bSelected is shared state that a
 * tree click depends on.
 */
#include "RecoveryHarness.h"

#include "disk/SVLeftTreeController.h"
#include "disk/SVRightTableController.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumNodeView.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The page's own views reach the check edits and the recovery.
struct HookedPage : RecoveryApp
{
    HookedPage() : RecoveryApp(0)
    {
        place("/Vol/a/one.txt", QByteArray(1500, 'a'), 1);
        place("/Vol/a/two.txt", "two", 1);
    }
    SVScanInfoTreeNode *folderA() const
    {
        return page->leftTreeController()->content().front()->children().front().get();
    }
};

TEST(PageHooks, TreeClickOnTheCheckImageChecksTheFolder)
{
    HookedPage p;
    SVLeftTreeController *tree = p.page->leftTreeController();
    const QModelIndex a = tree->indexForNode(p.folderA());
    bSelected = true;
    // The value passed in is empty: the new state comes from the folder's present one, here 0 to
    // 1.
    EXPECT_TRUE(tree->setData(a, QVariant(), Qt::CheckStateRole));
    EXPECT_EQ(p.folderA()->isSelected(), 1);
    // The sum is 1,500 + 3 = 1,503 bytes, which still shows as 1.50K.
    EXPECT_EQ(p.page->selectedFilesInfo->text(), QStringLiteral("You select 1.50K in 2 files"));
    bSelected = false;
    EXPECT_FALSE(tree->setData(a, QVariant(), Qt::CheckStateRole));
    EXPECT_EQ(p.folderA()->isSelected(), 1);
}

TEST(PageHooks, ListCheckBoxChecksTheEntryAndItsFolder)
{
    HookedPage p;
    SVRightTableController *list = p.page->rightTableController();
    list->setContent(p.folderA()->fileChildren());
    EXPECT_TRUE(list->setData(list->index(0, SVRightTableController::CheckColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(list->entryAt(0)->isSelected(), 1);
    // One of the folder's two entries is checked, so the folder is partly checked.
    EXPECT_EQ(p.folderA()->isSelected(), -2);
    EXPECT_TRUE(p.page->recoveryBtn->isEnabled());
}

TEST(PageHooks, ThumbnailCheckBoxNotificationTogglesItsEntry)
{
    HookedPage p;
    SVRightTableController *list = p.page->rightTableController();
    list->setContent(p.folderA()->fileChildren());
    SVThumNodeView cell;
    // The cell only carries the entry; the page has to find the row for it in the list.
    cell.setNodeHandle(list->entryAt(1));
    NotificationCenter::defaultCenter().post(QStringLiteral("ThumSelectShowButton"), objectVariant(&cell));
    EXPECT_EQ(list->entryAt(1)->isSelected(), 1);
    EXPECT_EQ(list->entryAt(0)->isSelected(), 0);
    EXPECT_EQ(p.folderA()->isSelected(), -2);

    SVThumNodeView stranger;   // an entry the list does not hold
    SVScanInfoListNode outside;
    stranger.setNodeHandle(&outside);
    NotificationCenter::defaultCenter().post(QStringLiteral("ThumSelectShowButton"), objectVariant(&stranger));
    EXPECT_EQ(list->entryAt(0)->isSelected(), 0);
    EXPECT_EQ(outside.isSelected(), 0);
}

TEST(PageHooks, RecoverButtonOpensTheSavePanel)
{
    HookedPage p;
    TestDevice device(2, 0);
    SVAppControllerTestAccess::setDevice(*p.app, 0, &device);
    p.app->setScanDeviceIndex(0);
    std::vector<PanelRequest> asked;
    Panels::setResponder([&](const PanelRequest &request) -> QVariant {
        asked.push_back(request);
        // Returns a null string where a path is expected, so the request is recorded without
        // giving a destination.
        return QString();
    });
    // No file is checked in this test, so the button is enabled by hand before its click is
    // posted.
    p.page->recoveryBtn->setEnabled(true);
    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(p.page->recoveryBtn));
    // Removed before the checks, because the responder refers to the local asked and a failed
    // ASSERT leaves the test at once.
    Panels::setResponder(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().kind, PanelRequest::SaveFile);
}

} // namespace
