// A backup generated here, scanned through the real library into the browser page and searched
// as the user types in the search field: the shown tree holds copies of what matches, the full
// result stays as the scan left it, and a blank text brings every category back.
#include "ExportFixtures.h"

#include "LibraryClient.h"
#include "RecordStores.h"
#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "ui/SVIphoneSearchField.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Formats a size with the application's own function, so the expected status texts follow its
// units. The text is copied into the QString before the buffer goes.
QString sizeText(qint64 bytes)
{
    char buffer[100] = {};
    return QString::fromUtf8(SVAppController::size_to_unit(uint64_t(bytes), buffer));
}

class ScannedSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useBuildBundle();
        RecordStores stores;
        // Two contacts, two conversations and two calls make the three categories asserted below
        // and the 6 items of the full result.
        stores.contacts = {{"Ann", "Smith"}, {"Bob", "Jones"}};
        // The first message becomes the conversation's own record and the later ones its contents,
        // so "Bring the pineapple" is found at getContents()[1].
        stores.conversations = {{"Hello there", "How are you", "Bring the pineapple"}, {"See you soon"}};
        stores.calls = 2;
        buildRecordStores(root.filePath(QStringLiteral("SRCH0001")), QStringLiteral("SRCH0001"), stores);
        IiPhoneDevice *device = deviceBySerial(enumerateBackups(root.path()), QStringLiteral("SRCH0001"));
        ASSERT_NE(device, nullptr);
        records = scanBackup(device);
        window.resize(1000, 700);
        page.showView(&window);
        // The handler is called directly with what a scan notification would carry, so each record
        // is in the tree before the next one and no event loop is needed.
        for (IfileInfo *record : records)
            page.handleIphoneFileOnMainThread({QStringLiteral("Operate_Iphone_File"), {}, sinkUserInfo(0, 0, record)});
        // Installed before the scan is finished, so that alerts from then on are recorded instead
        // of waiting for a user.
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            alerts << request.message;
            return 0;
        });
        page.handleScanFinishOnMainThread();
        tree = page.getiPhoneTreeController();
        ASSERT_EQ(tree->getSubNodeArray().size(), 3u);
        // Taken before any search, as the total that a blank text has to bring back.
        fullSize = tree->haveFindFilesSize();
    }
    // The responder captures this fixture, which is gone after the test.
    void TearDown() override { Panels::setResponder(nullptr); }

    // The user replaces the field's text: one edit.
    void type(const QString &text)
    {
        PageAccess::searchBtn(page)->selectAll();
        QKeyEvent key(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(PageAccess::searchBtn(page), &key);
        ASSERT_EQ(PageAccess::searchBtn(page)->text(), text);
    }
    SVIphoneTreeNodePtr shown(int kind) const
    {
        for (const SVIphoneTreeNodePtr &category : tree->getSubNodeArray())
            if (category->TreeNodeType() == kind)
                return category;
        return nullptr;
    }
    SVIphoneTreeNodePtr full(int kind) const
    {
        for (const SVIphoneTreeNodePtr &category : tree->getSubNodeArrayBackup())
            if (category->TreeNodeType() == kind)
                return category;
        return nullptr;
    }
    QString status() const { return PageAccess::IphontSelectedFilesInfo(page)->text(); }
    // A check of row in the table on show, as the check column does it.
    void checkRow(int row)
    {
        SVRecordTableModel *model = page.GetCurrentArrayController();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->setData(model->index(row, SVRecordTableModel::kCheckColumn), Qt::Checked, Qt::CheckStateRole));
    }

    QTemporaryDir root;
    std::vector<IfileInfo *> records;
    // Declared before page, so the page shown in it is destroyed first.
    QWidget window;
    SVIphoneScanViewController page;
    std::shared_ptr<SVIphoneTreeController> tree;
    QStringList alerts;
    qint64 fullSize = 0;
};

TEST_F(ScannedSearch, ConversationMatchingInItsThirdMessageIsShownWhole)
{
    const SVIphoneTreeNodePtr messages = full(kKindMessages);
    ASSERT_EQ(messages->fileChildren().size(), 2u);
    const auto &head = static_cast<const SVMessageNode &>(*messages->fileChildren()[0]);
    ASSERT_EQ(head.getContents().size(), 2u);
    ASSERT_EQ(head.getContents()[1]->content(), QStringLiteral("Bring the pineapple"));

    type(QStringLiteral("PINEapple"));
    ASSERT_EQ(tree->getSubNodeArray().size(), 1u) << "categories without a match vanish";
    const SVIphoneTreeNodePtr found = shown(kKindMessages);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, messages) << "a category of copies";
    EXPECT_EQ(found->nodeName(), messages->nodeNameSource() + QStringLiteral(" (1)"));
    ASSERT_EQ(found->fileChildren().size(), 1u);
    const auto &copy = static_cast<const SVMessageNode &>(*found->fileChildren()[0]);
    EXPECT_NE(&copy, &head);
    EXPECT_EQ(copy.pParentNode(), found.get());
    EXPECT_EQ(copy.content(), head.content());
    ASSERT_EQ(copy.getContents().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.getContents()[i], head.getContents()[i]);
        EXPECT_EQ(copy.getContents()[i]->content(), head.getContents()[i]->content());
    }
    EXPECT_EQ(status(), QStringLiteral("Results Found: %1 in 1 items").arg(sizeText(head.size())));
    EXPECT_EQ(messages->fileChildren().size(), 2u) << "the full result is left as it was";
    EXPECT_EQ(tree->getSubNodeArrayBackup().size(), 3u);
    EXPECT_FALSE(page.bSearchFiled());
    EXPECT_TRUE(page.bScanFinish());
}

TEST_F(ScannedSearch, NoMatchShowsTheRootAloneAndBlankBringsEveryCategoryBack)
{
    type(QStringLiteral("zebra"));
    EXPECT_TRUE(tree->getSubNodeArray().empty());
    EXPECT_TRUE(tree->getRootNode()->children().empty());
    EXPECT_EQ(status(), QStringLiteral("Results Found: %1 in 0 items").arg(sizeText(0)));
    EXPECT_TRUE(alerts.isEmpty()) << "no alert after a search";

    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        type(blank);
        ASSERT_EQ(tree->getSubNodeArray().size(), 3u);
        for (const SVIphoneTreeNodePtr &category : tree->getSubNodeArrayBackup()) {
            EXPECT_EQ(shown(category->TreeNodeType()), category) << "the full result's own categories";
            EXPECT_EQ(category->nodeName(), QStringLiteral("%1 (%2)").arg(category->nodeNameSource()).arg(category->fileChildren().size()));
        }
        EXPECT_EQ(status(), QStringLiteral("Results Found: %1 in 6 items").arg(sizeText(fullSize)));
    }
    EXPECT_EQ(PageAccess::treeOutline(page)->rowCount(PageAccess::treeOutline(page)->index(0, 0)), 3) << "the outline shows them";
}

TEST_F(ScannedSearch, ChecksAreClearedByEverySearchAndCountInTheResult)
{
    const QModelIndex contactsRow = PageAccess::treeOutline(page)->indexForNode(full(kKindContacts).get());
    PageAccess::treeView(page)->selectionModel()->select(contactsRow, QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(page.PhoneFileType(), kKindContacts);
    checkRow(0);
    EXPECT_EQ(page.selectFilesNum(), 1);

    type(QStringLiteral("ann smi"));
    EXPECT_EQ(page.selectFilesNum(), 0);
    for (const SVRecordNodePtr &record : full(kKindContacts)->fileChildren())
        EXPECT_EQ(static_cast<const SVBaseNode &>(*record).isSelected(), 0) << "checks before the search are gone";
    const SVIphoneTreeNodePtr found = shown(kKindContacts);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->fileChildren().size(), 1u);
    EXPECT_EQ(static_cast<const SVContactNode &>(*found->fileChildren()[0]).strName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(page.PhoneFileType(), kKindContacts) << "the kind on show before the search is shown again";
    EXPECT_EQ(page.selectTreeNode(), found.get());

    const qint64 copySize = static_cast<const SVBaseNode &>(*found->fileChildren()[0]).size();
    checkRow(0);
    EXPECT_EQ(found->isSelected(), 2);
    EXPECT_EQ(tree->getRootNode()->isSelected(), 2);
    EXPECT_EQ(page.selectFilesSize(), copySize);
    EXPECT_EQ(status(), QStringLiteral("You select %1 in 1 items of %1 in 1 items").arg(sizeText(copySize)));

    type(QStringLiteral("a"));
    EXPECT_EQ(page.selectFilesNum(), 0);
    for (const SVIphoneTreeNodePtr &category : tree->getSubNodeArray()) {
        EXPECT_EQ(category->isSelected(), 0);
        for (const SVRecordNodePtr &record : category->fileChildren())
            EXPECT_EQ(static_cast<const SVBaseNode &>(*record).isSelected(), 0);
    }
}

TEST_F(ScannedSearch, TextSetFromCodeStartsNoSearch)
{
    PageAccess::searchBtn(page)->setText(QStringLiteral("pineapple"));
    EXPECT_EQ(tree->getSubNodeArray().size(), 3u);
    PageAccess::searchBtn(page)->clear();
    EXPECT_EQ(tree->getSubNodeArray().size(), 3u);
}

} // namespace
