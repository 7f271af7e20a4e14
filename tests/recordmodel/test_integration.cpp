// A generated backup scanned through the real backup library fills the tree.
#include "RecordModelHelpers.h"

#include "Fixtures.h"
#include "LibraryClient.h"
#include "backup/SVBookmarkNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVFilmNode.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

namespace {

// Follows the whole path from a backup on disk through the scan into the tree, so it fails if the
// records the library delivers and the attributes the tree reads do not fit together.
TEST(RecordModelIntegration, GeneratedBackupFillsEveryCategory)
{
    const BackupFixtures fixtures;
    IiPhoneDevice *device = deviceBySerial(enumerateBackups(fixtures.root()), QStringLiteral("C39ABC123"));
    // Ends the test before a null device could reach scanBackup.
    ASSERT_NE(device, nullptr);
    const std::vector<IfileInfo *> records = scanBackup(device);
    ASSERT_FALSE(records.empty());

    SVIphoneTreeController tree;
    tree.setScannedBackupSource([] { return SVScannedBackup{QStringLiteral("Ada's iPhone"), 1, QStringLiteral("6.1.4")}; });
    tree.initData();
    for (IfileInfo *record : records)
        tree.addTreeNode(std::make_shared<CustomParam>(record));

    std::vector<QString> titles;
    for (const auto &category : tree.getRootNode()->children())
        titles.push_back(category->nodeName());
    // Checks the order of the categories as well as their counts. The number for messages is one
    // of conversations, not of single messages.
    EXPECT_EQ(titles, (std::vector<QString>{
                          "Camera Roll (1)", "Photo Stream (1)", "Contacts (2)", "Messages (2)",
                          "Message Attachments (1)", "Call History (2)", "Calendar (1)", "Notes (2)",
                          "Reminders (2)", "Voice Memos (1)", "Voicemail (1)", "Safari Bookmarks (2)"}));
    // The sum of the counts in the titles above: 1+1+2+2+1+2+1+2+2+1+1+2.
    EXPECT_EQ(tree.haveFindFilesNum(), 18);
    EXPECT_GT(tree.haveFindFilesSize(), 0);
    EXPECT_TRUE(tree.devicePath().startsWith(fixtures.root()));

    const auto roll = recordAt<SVFilmNode>(categoryOfKind(tree, kKindCameraRoll), 0);
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->filmName(), QStringLiteral("IMG_0001.JPG"));
    EXPECT_GT(roll->size(), 0);

    const auto attachment = recordAt<SVFilmNode>(categoryOfKind(tree, kKindMessageAttachments), 0);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->filmName(), QStringLiteral("IMG_0200.JPG"));

    const auto contacts = categoryOfKind(tree, kKindContacts);
    const auto ada = recordAt<SVContactNode>(contacts, 0);
    ASSERT_TRUE(ada);
    EXPECT_EQ(ada->strName(), QStringLiteral("Ada Augusta Lovelace"));
    // The tree stores contact photos as PNG on a 70 by 70 canvas, whatever size the picture had.
    EXPECT_EQ(QImage::fromData(ada->imageData(), "PNG").size(), QSize(70, 70));

    const auto messages = categoryOfKind(tree, kKindMessages);
    const auto imessage = recordAt<SVMessageNode>(messages, 1);
    ASSERT_TRUE(imessage);
    EXPECT_TRUE(imessage->isImessageFlag());
    EXPECT_EQ(imessage->imessageEmail(), QStringLiteral("charles@example.org"));
    // These four bytes are U+1F600, which takes two UTF-16 units in a QString, so a body cut or
    // decoded unit by unit would fail here.
    EXPECT_TRUE(imessage->content().endsWith(QString::fromUtf8("\xf0\x9f\x98\x80")));

    std::vector<QString> folders;
    for (const auto &folder : tree.getBookMarkFoldNode())
        folders.push_back(folder->strTitle());
    // "Root" stands first and has a capital letter, so it came from the backup: the folder the
    // tree adds when none has id 0 is called "root" and goes last.
    EXPECT_EQ(folders, (std::vector<QString>{"Root", "Favorites", "Reading List", "History"}));
}

} // namespace
