// A backup generated with the backup library's fixtures and scanned through the real library:
// its contact, event, note and conversation shown in the detail pane. Screenshots of the contact
// card and of the conversation are saved when SALVANE_SCREENSHOTS names a folder.
#include "PanePage.h"

#include "BackupBuilder.h"
#include "LibraryClient.h"
#include "SqlFile.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVMessageNode.h"
#include "platform/CustomParam.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVContactCardView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QTemporaryDir>
#include <QTimeZone>

namespace {

constexpr int kMessages = 61;  // the head and 60 more
const QString kAttachmentDomain = QStringLiteral("MediaDomain");
const QString kAttachmentPath = QStringLiteral("Library/SMS/Attachments/cd/34/IMG_0300.JPG");

// Plists, plain files and databases go in through one builder, and finish() comes last, after
// everything is added. Rows in different tables refer to each other by hand-written ids, so a
// changed id in one insert has to be followed in the others.
void buildBackup(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::Mbdb);
    const BackupBuilder::Facts facts{"Kim's iPhone", "PANE42", "iPhone5,2", "6.1.4", "11.0.4",
                                     QDateTime(QDate(2013, 5, 4), QTime(9, 0), QTimeZone::utc())};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    b.addFile("CameraRollDomain", "Media/DCIM/100APPLE/IMG_0001.JPG", makeJpeg(64, 48));
    // The small picture, 90 by 60, is reached through the attachment table. The larger one on the
    // next line, 300 by 200, is reached only through its file id in a message text. Different
    // sizes let the test tell which route produced which picture.
    b.addFile(kAttachmentDomain, "Library/SMS/Attachments/ab/12/IMG_0200.JPG", makeJpeg(90, 60));
    b.addFile(kAttachmentDomain, kAttachmentPath, makeJpeg(300, 200));

    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [](SqlFile &db) {
        // The label column of ABMultiValue holds the row number of a label. The two labels are
        // inserted in order and get rows 1 and 2, so the phone number is labelled Mobile and the
        // mail address Home.
        db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Organization TEXT,"
                " Department TEXT, Note TEXT, Birthday TEXT, JobTitle TEXT, Prefix TEXT, Suffix TEXT);"
                "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER,"
                " identifier INTEGER, label INTEGER, value TEXT);"
                "CREATE TABLE ABMultiValueLabel (value TEXT);"
                "INSERT INTO ABMultiValueLabel (value) VALUES ('_$!<Mobile>!$_'), ('_$!<Home>!$_');"
                "INSERT INTO ABMultiValue VALUES (1, 1, 3, 0, 1, '+1 (555) 010-0200'), (2, 1, 4, 0, 2, 'ann@example.org');");
        // Values bind in column order after the fixed id 1. The empty suffix at the end must leave
        // no trailing blank in the name line of the card.
        db.run("INSERT INTO ABPerson VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {"Ann", "Lee", "Analytical Engines", "Sales", "Met at the lab", "-498700800", "Engineer", "Dr", ""});
    });
    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBookImages.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE ABFullSizeImage (record_id INTEGER, crop_x INTEGER, data BLOB);");
        // Record 1 ties the photo to the contact above. With no such row the card could not show a
        // picture of the contact's own, which the test demands.
        db.run("INSERT INTO ABFullSizeImage VALUES (1, 0, ?)", {makeJpeg(70, 70)});
    });
    b.addDatabase("HomeDomain", "Library/Calendar/Calendar.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY, title TEXT);"
                "CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY, summary TEXT, location_id INTEGER, description TEXT,"
                " start_date REAL, end_date REAL, all_day INTEGER, calendar_id INTEGER, entity_type INTEGER);"
                "INSERT INTO Calendar VALUES (1, 'Home');"
                "INSERT INTO CalendarItem VALUES (1, 'Engine review', NULL, 'Bring notes', 360241200, 360244800, 0, 1, 2);");
    });
    b.addDatabase("HomeDomain", "Library/Notes/notes.sqlite", [](SqlFile &db) {
        // The body is a row of its own, joined to its note by ZOWNER = 1, and holds markup instead
        // of plain text.
        db.exec("CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZTITLE TEXT, ZCREATIONDATE REAL, ZMODIFICATIONDATE REAL);"
                "CREATE TABLE ZNOTEBODY (Z_PK INTEGER PRIMARY KEY, ZOWNER INTEGER, ZCONTENT TEXT);"
                "INSERT INTO ZNOTE VALUES (1, 'Shopping', 360238000, 360238500);"
                "INSERT INTO ZNOTEBODY VALUES (1, 1, '<div>Milk</div><div>Bread</div>');");
    });
    // Computed from the same two constants that place the file in the backup, so the id written
    // into message 5 matches the stored picture.
    const QString attachmentId = BackupBuilder::fileID(kAttachmentDomain, kAttachmentPath);
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [&attachmentId](SqlFile &db) {
        // The newer store with only the columns the library reads for this conversation.
        db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT);"
                "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, text TEXT, handle_id INTEGER, date INTEGER,"
                " is_from_me INTEGER, service TEXT);"
                "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                "CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT);"
                "CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);"
                "INSERT INTO handle VALUES (1, '+15550100200');"
                "INSERT INTO chat VALUES (1, '+15550100200', 45);"
                "INSERT INTO attachment VALUES (1, '~/Library/SMS/Attachments/ab/12/IMG_0200.JPG', 'image/jpeg');");
        // Each row is joined to chat 1, which makes a single conversation. Rows are 60 apart in
        // date, from 360238560 for row 1 to 360242160 for row 61, so date order and row order
        // agree.
        for (int row = 1; row <= kMessages; ++row) {
            db.run("INSERT INTO chat_message_join VALUES (1, ?)", {row});
            const qint64 date = 360238500 + row * 60;
            // Every third message counts as sent, which mixes both directions. Row 5 is the
            // exception: its insert sets the flag to 1 although 5 % 3 is 2.
            const bool fromMe = row % 3 == 0;
            if (row == 3 || row == 9) {
                // Picture messages: no text, the picture as an attachment part.
                db.run("INSERT INTO message VALUES (?, NULL, 1, ?, ?, 'SMS')", {row, date, fromMe ? 1 : 0});
                // Rows 3 and 9 both point at attachment 1, so the 90 by 60 picture has to appear
                // twice.
                db.run("INSERT INTO message_attachment_join VALUES (?, 1)", {row});
            } else if (row == 5) {
                // The attachment travels inside the text, after the ||attach: mark, and has no row
                // in the join table.
                db.run("INSERT INTO message VALUES (?, ?, 1, ?, 1, 'iMessage')",
                       {row, QStringLiteral("Look at this||attach:") + attachmentId, date});
            } else {
                // Rows 6 and 7 continue the iMessage run begun by row 5. The services therefore
                // run SMS for 1 to 4, iMessage for 5 to 7 and SMS from 8 on, which gives three
                // dividers.
                db.run("INSERT INTO message VALUES (?, ?, 1, ?, ?, ?)",
                       {row, QStringLiteral("Message number %1 about the engine").arg(row), date, fromMe ? 1 : 0,
                        row == 6 || row == 7 ? QStringLiteral("iMessage") : QStringLiteral("SMS")});
            }
        }
    });
    b.finish();
}

// Fixture that takes the backup through the library's own steps: write it, enumerate the folder,
// pick the device by serial, scan it, and feed the records to the page's tree. Test bodies start
// with the scan already reported as finished.
class RealBackup : public PanePage
{
protected:
    void SetUp() override
    {
        // The backup sits one level below the temporary folder because enumeration is given the
        // parent folder.
        buildBackup(root.path() + QStringLiteral("/backup"));
        IiPhoneDevice *device = deviceBySerial(enumerateBackups(root.path()), QStringLiteral("PANE42"));
        // A fatal failure here keeps GoogleTest from running the test body, which would otherwise
        // work on an empty tree.
        ASSERT_NE(device, nullptr);
        SVIphoneTreeController *tree = page.getiPhoneTreeController().get();
        // Set before any node is added, with the same name and version that buildBackup wrote.
        tree->setScannedBackupSource([] { return SVScannedBackup{QStringLiteral("Kim's iPhone"), 1, QStringLiteral("6.1.4")}; });
        for (IfileInfo *record : scanBackup(device))
            tree->addTreeNode(std::make_shared<CustomParam>(record));
        // Called directly on the test's thread, after the last record has been added, so no posted
        // event has to be waited for.
        page.handleScanFinishOnMainThread();
    }
    // Returns the first top-level node of the given kind, or null when the scan produced none. The
    // tree keeps ownership of the node.
    SVIphoneTreeNode *category(int kind) const
    {
        for (const SVIphoneTreeNodePtr &c : page.getiPhoneTreeController()->getSubNodeArray())
            if (c->TreeNodeType() == kind)
                return c.get();
        return nullptr;
    }
    void screenshot(const QString &name)
    {
        if (const QByteArray folder = qgetenv("SALVANE_SCREENSHOTS"); !folder.isEmpty())
            parent.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
    }

    QTemporaryDir root;
};

TEST_F(RealBackup, ContactEventNoteAndConversationShowInThePane)
{
    ASSERT_TRUE(category(kKindContacts) && category(kKindCalendar) && category(kKindNotes) && category(kKindMessages));

    selectCategory(category(kKindContacts));
    const auto *card = static_cast<SVContactCardView *>(PageAccess::contactInfoView(page));
    EXPECT_EQ(card->contactInfoName->text(), QStringLiteral("Dr Ann Lee\nEngineer - Sales\nAnalytical Engines"));
    const QImage face = card->addressFace->image();
    ASSERT_FALSE(face.isNull());
    EXPECT_NE(face, Bundle::imageNamed(QStringLiteral("ContactFace"))) << "the contact's own photo";
    QStringList rows;
    for (const SVPlainTextField *row : card->contactInfoScrollView->rows())
        rows << row->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("ann@example.org"))) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{"Note", "Met at the lab"}));
    screenshot(QStringLiteral("contact-card.png"));

    selectCategory(category(kKindCalendar));
    EXPECT_EQ(PageAccess::calenderInfoScrollView(page)->rows()[1]->text(), QStringLiteral("Engine review"));
    EXPECT_EQ(PageAccess::calenderInfoScrollView(page)->rows()[3]->text(), QStringLiteral("Bring notes"));
    selectCategory(category(kKindNotes));
    EXPECT_EQ(PageAccess::noteInfoScrollView(page)->rows()[1]->text(), QStringLiteral("Shopping"));

    selectCategory(category(kKindMessages));
    ASSERT_EQ(PageAccess::smsArray(page).size(), size_t(kMessages - 1));
    int shown = 0;
    for (const SVMessageNodePtr &message : PageAccess::smsArray(page))
        shown += message->isLoad() ? 1 : 0;
    EXPECT_EQ(shown, 52);
    // The picture messages and the iMessage attachment show their pictures.
    QList<QSize> pictures;
    for (const SVPictureView *view : placedOf<SVPictureView>())
        pictures << view->size();
    EXPECT_EQ(pictures, (QList<QSize>{{90, 60}, {176, 117}, {90, 60}}));
    QStringList dividers;
    for (const SVPlainTextField *row : placedOf<SVPlainTextField>())
        if (row->width() == 260)
            dividers << row->text().remove(QChar(0xB7));
    EXPECT_EQ(dividers, (QStringList{"Text Message", "iMessage", "Text Message"})) << "messages 5 to 7 are iMessages";
    screenshot(QStringLiteral("conversation.png"));

    PageAccess::bubbleView(page)->verticalScrollBar()->setValue(PageAccess::bubbleView(page)->verticalScrollBar()->maximum());
    QApplication::processEvents();
    for (const SVMessageNodePtr &message : PageAccess::smsArray(page))
        EXPECT_TRUE(message->isLoad());
}
}
