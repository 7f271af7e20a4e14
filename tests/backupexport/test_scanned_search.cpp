// A backup generated here, scanned through the real library into the browser page and searched
// as the user types in the search field: the shown tree holds copies of what matches, the full
// result stays as the scan left it, and a blank text brings every category back.
#include "ExportFixtures.h"

#include "BackupBuilder.h"
#include "LibraryClient.h"
#include "SqlFile.h"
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

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

void buildBackup(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Search Phone", "SRCH0001", "iPhone5,2", "6.1.4", "11.0.4",
                                     QDateTime::fromSecsSinceEpoch(1353402900, Qt::UTC)};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT, Organization TEXT,"
                " Department TEXT, Note TEXT, Birthday TEXT, JobTitle TEXT, Prefix TEXT, Suffix TEXT);"
                "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER,"
                " identifier INTEGER, label INTEGER, value TEXT);"
                "CREATE TABLE ABMultiValueLabel (value TEXT);"
                "CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT);"
                "CREATE TABLE ABMultiValueEntryKey (value TEXT);"
                "INSERT INTO ABPerson (ROWID, First, Last) VALUES (1, 'Ann', 'Smith'), (2, 'Bob', 'Jones');");
    });
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [](SqlFile &db) {
        db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT, service TEXT);"
                "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT, text TEXT, handle_id INTEGER,"
                " subject TEXT, date INTEGER, is_from_me INTEGER, service TEXT);"
                "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                "CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT, transfer_name TEXT);"
                "CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);"
                "INSERT INTO handle VALUES (1, '+15550100200', 'SMS'), (2, '+15550100300', 'SMS');"
                "INSERT INTO chat VALUES (1, '+15550100200', 45), (2, '+15550100300', 45);"
                "INSERT INTO chat_message_join VALUES (1, 1), (1, 2), (1, 3), (2, 4);"
                "INSERT INTO message VALUES (1, 'g1', 'Hello there', 1, NULL, 360238500, 0, 'SMS'),"
                " (2, 'g2', 'How are you', 1, NULL, 360238560, 1, 'SMS'),"
                " (3, 'g3', 'Bring the pineapple', 1, NULL, 360238620, 0, 'SMS'),"
                " (4, 'g4', 'See you soon', 2, NULL, 360238680, 0, 'SMS');");
    });
    b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [](SqlFile &db) {
        db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL,"
                " ZDURATION REAL, ZORIGINATED INTEGER, ZNAME TEXT, ZANSWERED INTEGER);"
                "INSERT INTO ZCALLRECORD VALUES (1, '5550300', 360238800.0, 59, 1, NULL, 1),"
                " (2, '5550400', 360239000.0, 12, 0, NULL, 1);");
    });
    b.finish();
}

QString sizeText(qint64 bytes)
{
    char buffer[100] = {};
    return QString::fromUtf8(SVAppController::size_to_unit(uint64_t(bytes), buffer));
}

QString messageText(const SVMessageNode &message)
{
    return message.content();
}

class ScannedSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useBuildBundle();
        buildBackup(root.filePath(QStringLiteral("SRCH0001")));
        IiPhoneDevice *device = deviceBySerial(enumerateBackups(root.path()), QStringLiteral("SRCH0001"));
        ASSERT_NE(device, nullptr);
        records = scanBackup(device);
        window.resize(1000, 700);
        page.showView(&window);
        for (IfileInfo *record : records)
            page.handleIphoneFileOnMainThread({QStringLiteral("Operate_Iphone_File"), {}, sinkUserInfo(0, 0, record)});
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            alerts << request.message;
            return 0;
        });
        page.handleScanFinishOnMainThread();
        tree = page.getiPhoneTreeController();
        ASSERT_EQ(tree->getSubNodeArray().size(), 3u);
        fullSize = tree->haveFindFilesSize();
    }
    void TearDown() override { Panels::setResponder(nullptr); }

    // The user replaces the field's text: one edit.
    void type(const QString &text)
    {
        page.searchBtn->selectAll();
        QKeyEvent key(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(page.searchBtn, &key);
        ASSERT_EQ(page.searchBtn->text(), text);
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
    QString status() const { return page.IphontSelectedFilesInfo->text(); }
    // A check of row in the table on show, as the check column does it.
    void checkRow(int row)
    {
        SVRecordTableModel *model = page.GetCurrentArrayController();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->setData(model->index(row, SVRecordTableModel::kCheckColumn), Qt::Checked, Qt::CheckStateRole));
    }

    QTemporaryDir root;
    std::vector<IfileInfo *> records;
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
    ASSERT_EQ(messageText(*head.getContents()[1]), QStringLiteral("Bring the pineapple"));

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
    EXPECT_EQ(messageText(copy), messageText(head));
    ASSERT_EQ(copy.getContents().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.getContents()[i], head.getContents()[i]);
        EXPECT_EQ(messageText(*copy.getContents()[i]), messageText(*head.getContents()[i]));
    }
    EXPECT_EQ(status(), QStringLiteral("Results Found: %1 in 1 items").arg(sizeText(head.size())));
    EXPECT_EQ(messages->fileChildren().size(), 2u) << "the full result is left as it was";
    EXPECT_EQ(tree->getSubNodeArrayBackup().size(), 3u);
    EXPECT_FALSE(page.bSearchFiled);
    EXPECT_TRUE(page.bScanFinish);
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
    EXPECT_EQ(page.treeOutline->rowCount(page.treeOutline->index(0, 0)), 3) << "the outline shows them";
}

TEST_F(ScannedSearch, ChecksAreClearedByEverySearchAndCountInTheResult)
{
    const QModelIndex contactsRow = page.treeOutline->indexForNode(full(kKindContacts).get());
    page.treeView->selectionModel()->select(contactsRow, QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(page.PhoneFileType, kKindContacts);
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
    EXPECT_EQ(page.PhoneFileType, kKindContacts) << "the kind on show before the search is shown again";
    EXPECT_EQ(page.selectTreeNode, found.get());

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
    page.searchBtn->setText(QStringLiteral("pineapple"));
    EXPECT_EQ(tree->getSubNodeArray().size(), 3u);
    page.searchBtn->clear();
    EXPECT_EQ(tree->getSubNodeArray().size(), 3u);
}

} // namespace
