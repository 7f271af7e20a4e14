/*
 * Checks how library records become categories and nodes in the backup tree, and how the tree acts
 * as an item model. Most tests build fake records, file them through addTreeNode and then compare
 * the lists kept by the controller: the root's children, the sub-node array and its backup copy.
 * Names, counts and total sizes are compared with them, because each filing updates these
 * together. Later tests cover starting over with initData, putting search results back in and the
 * signals sent to views.
 */
#include "RecordModelHelpers.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Without a path the photo points at a file that does not exist; it is still filed, since only
// tests of size and folder need real data on disk.
std::unique_ptr<FakeFileInfo> photo(const std::wstring &name, int mediaKind, const std::wstring &path = L"")
{
    auto r = std::make_unique<FakeFileInfo>(kRecordPhoto);
    r->text(kAttrFileName, name).text(kAttrFilePath, path.empty() ? L"/nowhere/" + name : path)
        .number(kAttrMediaKind, uint64_t(mediaKind));
    return r;
}

// Sets the name under both ids, because voice memos read the memo name while the other kinds read
// the file name. One builder then serves all of them.
std::unique_ptr<FakeFileInfo> simple(int code)
{
    auto r = std::make_unique<FakeFileInfo>(code);
    r->text(kAttrFileName, L"f.m4a").text(kAttrMemoName, L"memo.m4a").number(kAttrBookmarkType, 0);
    return r;
}

// The chat id is what groups messages into a conversation; the body travels as long text, unlike
// the short attributes.
std::unique_ptr<FakeFileInfo> message(int row, int chat, const std::wstring &phone, const std::wstring &body)
{
    auto r = std::make_unique<FakeFileInfo>(kRecordMessage);
    r->number(kAttrRowId, uint64_t(row)).number(kAttrChatId, uint64_t(chat)).number(kAttrIsGroupChat, 0)
        .text(kAttrPhoneNumber, phone).text(kAttrDirection, L"2").longText(kAttrBody, body);
    return r;
}

// Reduces a node list to its kinds, so that order and content are compared in one step.
std::vector<int> kinds(const SVIphoneTreeNodeList &list)
{
    std::vector<int> k;
    for (const auto &n : list)
        k.push_back(n->TreeNodeType());
    return k;
}

TEST(Categories, CameraRollThenContact)
{
    SVIphoneTreeController tree;
    auto roll = photo(L"IMG_1.JPG", kMediaCameraRoll);
    FakeFileInfo contact(kRecordContact);
    contact.text(kAttrFirstName, L"Ann");
    fileRecord(tree, *roll);
    fileRecord(tree, contact);

    // The same two categories appear in different orders. The root and the backup list have the
    // camera roll first, while this array has the contacts first, although they were filed second.
    EXPECT_EQ(kinds(tree.getSubNodeArray()), (std::vector<int>{kKindContacts, kKindCameraRoll}));
    EXPECT_EQ(kinds(tree.getRootNode()->children()), (std::vector<int>{kKindCameraRoll, kKindContacts}));
    EXPECT_EQ(kinds(tree.getSubNodeArrayBackup()), (std::vector<int>{kKindCameraRoll, kKindContacts}));
    EXPECT_EQ(tree.getRootNode()->children()[0]->nodeName(), QStringLiteral("Camera Roll (1)"));
    EXPECT_EQ(tree.getRootNode()->children()[1]->nodeName(), QStringLiteral("Contacts (1)"));
    // The source name stays without the count that nodeName carries.
    EXPECT_EQ(tree.getRootNode()->children()[1]->nodeNameSource(), QStringLiteral("Contacts"));
    EXPECT_EQ(tree.getRootNode()->children()[0]->strSortFlag(), QStringLiteral("a"));
    EXPECT_FALSE(tree.getRootNode()->children()[0]->nodeIcon().isNull());
    EXPECT_TRUE(tree.getRootNode()->children()[0]->isLeaf());
    EXPECT_EQ(tree.haveFindFilesNum(), 2);
}

TEST(Categories, InterleavedKindsGiveOneCategoryPerKind)
{
    SVIphoneTreeController tree;
    struct Step {
        int code;
        int mediaKind;
    };
    // No two neighbouring steps end up in the same category, so a category has to be found again
    // after others were added. Of the photos, only media kind 6 goes to the camera roll; 7, 99 and
    // 0 all go to the photo stream, which gives it 4 records.
    const std::vector<Step> steps = {
        {kRecordVoiceMemo, 0}, {kRecordPhoto, 7}, {kRecordVoicemail, 0}, {kRecordPhoto, 6},
        {kRecordVoiceMemo, 0}, {kRecordAttachment, 0}, {kRecordPhoto, 7}, {kRecordVoicemail, 0},
        {kRecordPhoto, 99}, {kRecordPhoto, 0}, {kRecordBookmark, 0}, {kRecordVoiceMemo, 0},
    };
    // Each record has its own heap object, so its address holds while the vector grows.
    std::vector<std::unique_ptr<FakeFileInfo>> records;
    for (const Step &s : steps) {
        records.push_back(s.code == kRecordPhoto ? photo(L"a.png", s.mediaKind) : simple(s.code));
        fileRecord(tree, *records.back());
    }
    // The order is fixed by kind and not by arrival: voice memos were filed first but stand
    // fourth.
    EXPECT_EQ(kinds(tree.getRootNode()->children()),
              (std::vector<int>{kKindCameraRoll, kKindPhotoStream, kKindMessageAttachments,
                                kKindVoiceMemos, kKindVoicemail, kKindSafariBookmark}));
    struct Count {
        int kind;
        size_t records;
    };
    for (const Count &c : std::vector<Count>{{kKindVoiceMemos, 3}, {kKindVoicemail, 2}, {kKindCameraRoll, 1},
                                             {kKindPhotoStream, 4}, {kKindMessageAttachments, 1},
                                             {kKindSafariBookmark, 1}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(categoryOfKind(tree, c.kind));
        EXPECT_EQ(categoryOfKind(tree, c.kind)->fileChildren().size(), c.records);
    }
    // The total equals the number of steps: 3 + 2 + 1 + 4 + 1 + 1.
    EXPECT_EQ(tree.haveFindFilesNum(), 12);
    EXPECT_EQ(categoryOfKind(tree, kKindVoiceMemos)->nodeName(), QStringLiteral("Voice Memos (3)"));
}

TEST(Categories, UnknownCodesFileNothing)
{
    SVIphoneTreeController tree;
    for (int code : {0, 9, 12, 13, 15, 200, -1}) {
        // The record ends with its loop pass, so the tree must keep nothing of it.
        FakeFileInfo record(code);
        fileRecord(tree, record);
    }
    // A null parameter and one without a record are ignored like an unknown code.
    tree.addTreeNode(nullptr);
    tree.addTreeNode(std::make_shared<CustomParam>());
    EXPECT_TRUE(tree.getSubNodeArray().empty());
    EXPECT_TRUE(tree.getRootNode()->children().empty());
    EXPECT_EQ(tree.haveFindFilesNum(), 0);
}

TEST(Categories, MessageCountsCountConversationHeads)
{
    SVIphoneTreeController tree;
    std::vector<std::unique_ptr<FakeFileInfo>> records;
    // Rows 1, 2 and 4 share chat 1 and row 3 is chat 2. Row 4 comes after the other chat has
    // begun, so it must be matched by chat id and not added to the latest conversation.
    records.push_back(message(1, 1, L"555", L"a"));
    records.push_back(message(2, 1, L"555", L"b"));
    records.push_back(message(3, 2, L"777", L"c"));
    records.push_back(message(4, 1, L"555", L"d"));
    for (auto &r : records)
        fileRecord(tree, *r);
    const auto messages = categoryOfKind(tree, kKindMessages);
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->fileChildren().size(), 2u);
    // The count in the name and the found total are both 2 conversations, not 4 messages.
    EXPECT_EQ(messages->nodeName(), QStringLiteral("Messages (2)"));
    EXPECT_EQ(tree.haveFindFilesNum(), 2);
    // The conversation has three messages but two contents: the one that heads it is not listed in
    // its own contents.
    EXPECT_EQ(recordAt<SVMessageNode>(messages, 0)->getContents().size(), 2u);
}

TEST(Categories, PhotoIntakeKeepsMediaExtensionsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a real file of the given size and returns its path; the file is closed, and so
    // flushed, when the lambda returns.
    const auto makeFile = [&](const QString &name, int bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return dir.filePath(name).toStdWString();
    };
    SVIphoneTreeController tree;
    auto upper = photo(L"IMG_1.JPG", 6, makeFile("IMG_1.JPG", 100));
    auto other = photo(L"clip.xyz", 6, makeFile("clip.xyz", 50));
    fileRecord(tree, *upper);
    fileRecord(tree, *other);
    const auto roll = categoryOfKind(tree, kKindCameraRoll);
    // The extension test ignores case, so .JPG is accepted while .xyz is left out.
    ASSERT_EQ(roll->fileChildren().size(), 1u);
    const auto film = recordAt<SVFilmNode>(roll, 0);
    EXPECT_EQ(film->filmName(), QStringLiteral("IMG_1.JPG"));
    EXPECT_EQ(film->filmType(), 6);
    EXPECT_EQ(film->size(), 100);
    EXPECT_EQ(film->pParentNode(), nullptr);
    // The size total is 100 + 50: the refused clip still counts here, though it has no node.
    EXPECT_EQ(tree.haveFindFilesSize(), 150);
    // The folder of a photo becomes the device path.
    EXPECT_EQ(tree.devicePath(), dir.path());
    // These are byte capacities, so they depend on the size of the buffers the application passes.
    EXPECT_EQ(upper->capacities[kAttrFileName], 1040);
    EXPECT_EQ(upper->capacities[kAttrFilePath], 4092);
    EXPECT_EQ(roll->nodeName(), QStringLiteral("Camera Roll (1)"));
}

TEST(Categories, AttachmentNamesLoseTheirFolder)
{
    struct Case {
        int code;
        std::wstring name;
        const char *shown;
    };
    // The attachments folder is matched without regard to case, and what follows it is cut as
    // well: "0a/" goes along with the prefix. Names outside that folder keep their directories.
    const std::vector<Case> cases = {
        {kRecordAttachment, L"~/library/sms/ATTACHMENTS/0a/IMG_2.jpg", "IMG_2.jpg"},
        {kRecordAttachment, L"Other/IMG_3.jpg", "Other/IMG_3.jpg"},
        {kRecordVoicemail, L"Library/SMS/Attachments/vm.amr", "vm.amr"},
        {kRecordVoiceMemo, L"Recordings/1.m4a", "Recordings/1.m4a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        SVIphoneTreeController tree;
        tree.setDevicePath(QStringLiteral("/kept"));
        FakeFileInfo record(c.code);
        // Voice memos store name and path under ids of their own; the remaining kinds share the
        // file ids.
        const int nameId = c.code == kRecordVoiceMemo ? kAttrMemoName : kAttrFileName;
        const int pathId = c.code == kRecordVoiceMemo ? kAttrMemoPath : kAttrFilePath;
        record.text(nameId, c.name).text(pathId, L"/missing/file");
        fileRecord(tree, record);
        ASSERT_EQ(tree.getSubNodeArray().size(), 1u);
        const auto film = recordAt<SVFilmNode>(tree.getSubNodeArray()[0], 0);
        ASSERT_TRUE(film);
        EXPECT_EQ(film->filmName(), QString::fromUtf8(c.shown));
        EXPECT_EQ(film->filmPath(), QStringLiteral("/missing/file"));
        // For these kinds the film type is the record code, where a photo carries its media kind.
        EXPECT_EQ(film->filmType(), c.code);
        EXPECT_EQ(film->size(), 0);
        // Unlike photos, these records leave the device path alone.
        EXPECT_EQ(tree.devicePath(), QStringLiteral("/kept"));
    }
}

TEST(Categories, InitDataStartsANewTreeForTheEntry)
{
    SVIphoneTreeController tree;
    // Before the first initData the root already exists, as an unnamed iPad.
    EXPECT_EQ(tree.getRootNode()->TreeNodeType(), kKindIPad);
    EXPECT_TRUE(tree.getRootNode()->nodeName().isEmpty());

    // The source is a function, so the backup entry can be changed without rebuilding the
    // controller; the new values show after the next initData.
    tree.setScannedBackupSource([] { return SVScannedBackup{QStringLiteral("Bob's phone"), 1, QStringLiteral("6.1.3")}; });
    auto roll = photo(L"a.png", 6);
    fileRecord(tree, *roll);
    tree.setHaveFindFilesSize_Backup(77);
    tree.initData();
    // The second call checks that repeating the reset changes nothing further.
    tree.initData();
    EXPECT_EQ(tree.getRootNode()->nodeName(), QStringLiteral("Bob's phone"));
    EXPECT_EQ(tree.getRootNode()->TreeNodeType(), kKindIPhone);
    EXPECT_FALSE(tree.getRootNode()->isLeaf());
    EXPECT_FALSE(tree.getRootNode()->nodeIcon().isNull());
    EXPECT_TRUE(tree.getRootNode()->children().empty());
    EXPECT_TRUE(tree.getSubNodeArray().empty());
    // The reset clears the live tree, its count and its size, but the backup list and the backup
    // size survive it. Search relies on that to bring categories back.
    EXPECT_EQ(tree.getSubNodeArrayBackup().size(), 1u);
    EXPECT_EQ(tree.haveFindFilesSize_Backup(), 77);
    EXPECT_EQ(tree.haveFindFilesNum(), 0);
    EXPECT_EQ(tree.haveFindFilesSize(), 0);
    EXPECT_EQ(tree.deviceVersion(), QStringLiteral("6.1.3"));

    // An unknown device class, here 7, falls back to the iPad kind.
    tree.setScannedBackupSource([] { return SVScannedBackup{QStringLiteral("odd"), 7, {}}; });
    tree.initData();
    EXPECT_EQ(tree.getRootNode()->TreeNodeType(), kKindIPad);
}

TEST(Categories, SearchCategoriesAreShownUnchecked)
{
    SVIphoneTreeController tree;
    auto roll = photo(L"a.png", 6);
    fileRecord(tree, *roll);
    // Holding the shared pointer keeps the category for reuse after the tree is reset.
    const auto category = tree.getSubNodeArrayBackup()[0];
    category->setIsSelected(2);
    recordAt<SVFilmNode>(category, 0)->setIsSelect(1);
    tree.initData();
    tree.addTreeNodeBySearch(category);
    // Only the category's own mark is cleared; the mark on the record inside it stays.
    EXPECT_EQ(category->isSelected(), 0);
    EXPECT_EQ(recordAt<SVFilmNode>(category, 0)->isSelect(), 1);
    EXPECT_EQ(tree.getSubNodeArray().size(), 1u);
    // Still 1, so a category shown by search is not added to the backup list a second time. The
    // found count below is not raised either.
    EXPECT_EQ(tree.getSubNodeArrayBackup().size(), 1u);
    EXPECT_EQ(tree.getRootNode()->children().size(), 1u);
    EXPECT_EQ(tree.haveFindFilesNum(), 0);
}

TEST(Categories, ModelSignalsFollowTheTree)
{
    SVIphoneTreeController tree;
    std::vector<std::pair<int, int>> inserted;     // (parent row, row)
    std::vector<QString> changed;
    int resets = 0;
    // Rows are expected one at a time, so first and last are equal and only one is stored.
    QObject::connect(&tree, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &parent, int first, int last) {
        EXPECT_EQ(first, last);
        inserted.push_back({parent.row(), first});
    });
    QObject::connect(&tree, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &) {
        // The name is read inside the handler, which shows that the count is already updated when
        // the signal arrives.
        changed.push_back(a.data().toString());
    });
    QObject::connect(&tree, &QAbstractItemModel::modelReset, [&] { ++resets; });

    FakeFileInfo contact(kRecordContact);
    auto roll = photo(L"a.png", 6);
    FakeFileInfo bookmark(kRecordBookmark);
    fileRecord(tree, contact);
    // The same record filed twice counts twice; contacts are not merged. The category exists by
    // now, so this step changes a row and inserts none.
    fileRecord(tree, contact);
    fileRecord(tree, *roll);
    fileRecord(tree, bookmark);

    EXPECT_EQ(resets, 0);
    // Three insertions for four filings, all under the root at row 0. The camera roll goes in at
    // row 0, ahead of the contacts, and the bookmarks then land at row 2.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 2}}));
    EXPECT_EQ(changed, (std::vector<QString>{"Contacts (1)", "Contacts (2)", "Camera Roll (1)",
                                             "Safari Bookmarks (1)"}));

    const QModelIndex root = tree.index(0, 0);
    EXPECT_EQ(tree.rowCount(), 1);
    EXPECT_EQ(tree.rowCount(root), 3);
    EXPECT_EQ(tree.index(1, 0, root).data().toString(), QStringLiteral("Contacts (2)"));
    EXPECT_EQ(tree.parent(tree.index(1, 0, root)), root);
    // A category reports no child rows although it holds two contacts: records are not part of the
    // item model.
    EXPECT_EQ(tree.rowCount(tree.index(1, 0, root)), 0);
    EXPECT_FALSE(tree.index(3, 0, root).isValid());
    EXPECT_EQ(tree.nodeForIndex(tree.index(2, 0, root))->TreeNodeType(), kKindSafariBookmark);
    EXPECT_TRUE(tree.index(0, 0, root).data(Qt::DecorationRole).canConvert<QImage>());

    // Starting over is announced as one model reset instead of row removals.
    tree.initData();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(tree.rowCount(tree.index(0, 0)), 0);
}

} // namespace
