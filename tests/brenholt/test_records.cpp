// Every record kind of the generated backups, read through the interface as the application reads
// it (TZ=UTC, so local dates equal UTC ones).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "BackupBuilder.h"
#include "SharedFixtures.h"

namespace {

// These are serial numbers for recordsOf. storedFile takes what fixtures().backup() expects
// instead, such as kCompleteBackup, so the two are not interchangeable.
const QString kComplete = "C39ABC123";
const QString kOld = "OLD123";

QString storedFile(const QString &backup, const QString &domain, const QString &path, bool flat = false)
{
    const QString id = BackupBuilder::fileID(domain, path);
    // In the nested layout a file lies in a folder named after the first two characters of its id,
    // so an id starting with "ab" is found under ab/; in the flat one it lies directly in the
    // backup. canonicalFilePath resolves links, as the library's paths are real ones, and gives an
    // empty string for a missing file.
    return QFileInfo(fixtures().backup(backup) + "/" + (flat ? id : id.left(2) + "/" + id)).canonicalFilePath();
}

// nameId and pathId are part of each case because voice memos use attribute ids of their own. kind
// is checked only for photos, and the other cases leave it at 0.
struct MediaCase {
    int type;
    const char *domain;
    const char *path;
    int nameId, pathId;
    uint64_t kind;
};

TEST(BrenholtRecords, MediaFilesWithNameAbsolutePathAndKind)
{
    const MediaCase cases[] = {
        {kRecordPhoto, "CameraRollDomain", "Media/DCIM/100APPLE/IMG_0001.JPG", kAttrFileName, kAttrFilePath, kMediaCameraRoll},
        {kRecordPhoto, "MediaDomain", "Media/PhotoStreamsData/1234/100APPLE/IMG_0100.JPG", kAttrFileName, kAttrFilePath, kMediaPhotoStream},
        {kRecordVoiceMemo, "MediaDomain", "Media/Recordings/20120601 101500.m4a", kAttrMemoName, kAttrMemoPath, 0},
        {kRecordVoicemail, "HomeDomain", "Library/Voicemail/1.amr", kAttrFileName, kAttrFilePath, 0},
    };
    const auto &records = recordsOf(kComplete);
    for (const MediaCase &c : cases) {
        SCOPED_TRACE(c.path);
        const QString expectedPath = storedFile(kCompleteBackup, c.domain, c.path);
        IfileInfo *found = nullptr;
        // Looks the record up by its path, so the test does not depend on the order in which media
        // files are reported. 1023 characters of 4 bytes make the 4092 bytes of capacity.
        for (IfileInfo *r : ofType(records, c.type))
            if (textAttribute(r, c.pathId, 1023, 4092) == expectedPath)
                found = r;
        ASSERT_NE(found, nullptr);
        // The name is that of the file on the phone; in the backup the file is stored under its
        // id.
        EXPECT_EQ(textAttribute(found, c.nameId), QFileInfo(c.path).fileName());
        if (c.type == kRecordPhoto) {
            EXPECT_EQ(numberAttribute(found, kAttrMediaKind), c.kind);
        }
    }
    // The stores next to voice memos and voicemails are not records.
    EXPECT_EQ(ofType(records, kRecordVoiceMemo).size(), 1u);
    EXPECT_EQ(ofType(records, kRecordVoicemail).size(), 1u);
    // Together with the two photo cases above, this shows that no photo is reported twice or left
    // out.
    EXPECT_EQ(ofType(records, kRecordPhoto).size(), 2u);
}

TEST(BrenholtRecords, ContactWithNamesListsAndPhoto)
{
    const auto contacts = ofType(recordsOf(kComplete), kRecordContact);
    // The contacts are taken by position from here on, so their number has to be certain first.
    ASSERT_EQ(contacts.size(), 2u);
    IfileInfo *ada = contacts[0];
    const std::pair<int, const char *> texts[] = {
        {kAttrFirstName, "Ada"}, {kAttrLastName, "Lovelace"}, {kAttrMiddleName, "Augusta"},
        {kAttrCompany, "Analytical Engines"}, {kAttrDepartment, "Research"}, {kAttrJobTitle, "Engineer"},
        {kAttrNamePrefix, "Dr."}, {kAttrNameSuffix, "PhD"}, {kAttrBirthday, "1985-03-14"},
    };
    for (const auto &[id, value] : texts)
        EXPECT_EQ(textAttribute(ada, id), value) << id;
    // Notes are read with a larger buffer than other texts, 2048 characters in 8192 bytes.
    EXPECT_EQ(textAttribute(ada, kAttrContactNote, 2048, 8192), "Met at the lab");

    using Rows = std::vector<std::pair<QString, QString>>;
    // Each row is a label with its value. The number keeps its punctuation here, although messages
    // and calls are matched to contacts whatever the punctuation.
    EXPECT_EQ(contactList(ada, kAttrPhoneNumber), (Rows{{"Mobile Phone", "+1 (555) 010-0200"}}));
    EXPECT_EQ(contactList(ada, kAttrEmailList), (Rows{{"Home Email", "ada@example.org"}}));
    EXPECT_EQ(contactList(ada, kAttrUrlList), (Rows{{"HomePage", "http://ada.example.org"}}));
    EXPECT_EQ(contactList(ada, kAttrAddressList), (Rows{{"Work", "12 Engine Row, London"}}));
    EXPECT_TRUE(contactList(ada, kAttrInstantMessageList).empty());
    EXPECT_EQ(contactList(contacts[1], kAttrPhoneNumber), (Rows{{"iPhone", "555-0300"}}));
    // The same rows come back on a second call; the list is the application's and is appended to.
    std::vector<SContactNumberData *> twice;
    ada->GetContactList(kAttrPhoneNumber, nullptr, 1040, nullptr, &twice);
    ada->GetContactList(kAttrPhoneNumber, nullptr, 1040, nullptr, &twice);
    ASSERT_EQ(twice.size(), 2u);
    // Compares pointers, not texts: the record hands out the same row objects on every call rather
    // than making new ones.
    EXPECT_EQ(twice[0], twice[1]);

    SBinaryData *photo = binary(ada, kAttrPhoto);
    ASSERT_NE(photo, nullptr);
    // Decoding the image shows that bytes and size describe the whole picture and not just a part
    // of it.
    const QImage image = QImage::fromData(photo->bytes, int(photo->size));
    EXPECT_EQ(image.size(), QSize(40, 30));
    // A contact without a picture gives no data object at all.
    EXPECT_EQ(binary(contacts[1], kAttrPhoto), nullptr);
}

TEST(BrenholtRecords, MessagesOfTheNewerStore)
{
    const auto messages = ofType(recordsOf(kComplete), kRecordMessage);
    ASSERT_EQ(messages.size(), 2u);
    IfileInfo *sms = messages[0];
    EXPECT_EQ(numberAttribute(sms, kAttrRowId), 1u);
    EXPECT_EQ(numberAttribute(sms, kAttrChatId), 1u);
    EXPECT_EQ(numberAttribute(sms, kAttrIsGroupChat), 0u);
    // The name comes from the contact store: this message has the number +15550100200 and Ada's
    // contact +1 (555) 010-0200, so the match ignores spaces, brackets and dashes.
    EXPECT_EQ(textAttribute(sms, kAttrFirstName), "Ada");
    EXPECT_EQ(textAttribute(sms, kAttrLastName, 520, 2048), "Lovelace");
    EXPECT_EQ(textAttribute(sms, kAttrPhoneNumber), "+15550100200");
    EXPECT_EQ(textAttribute(sms, kAttrDirection), "2");
    // Dates are month, day, year and then the time to the minute, unlike the birthday of a
    // contact, which is year first.
    EXPECT_EQ(textAttribute(sms, kAttrDate), "06-01-2012 10:15");
    EXPECT_EQ(longText(sms, kAttrBody), "Hello Ada");
    // The initial 7 stays if the attribute is not served, so this passes only when the record
    // really delivers 0.
    EXPECT_EQ(numberAttribute(sms, kAttrIsIMessage, 7), 0u);
    EXPECT_TRUE(pieces(sms).empty());

    IfileInfo *imessage = messages[1];
    EXPECT_EQ(numberAttribute(imessage, kAttrChatId), 2u);
    EXPECT_EQ(numberAttribute(imessage, kAttrIsGroupChat), 1u);
    EXPECT_EQ(textAttribute(imessage, kAttrDirection), "3");
    // The two messages of this store give their dates in different units, and both must come out a
    // minute apart.
    EXPECT_EQ(textAttribute(imessage, kAttrDate), "06-01-2012 10:16") << "nanosecond dates";
    EXPECT_EQ(textAttribute(imessage, kAttrSubject), "Engines");
    // The text ends in a character of four UTF-8 bytes. It is a surrogate pair in QString but a
    // single 4-byte wchar_t, so a conversion that handles only 16-bit characters would fail here.
    EXPECT_EQ(longText(imessage, kAttrBody), QString::fromUtf8("Photo attached \xef\xbf\xbc \xf0\x9f\x98\x80"));
    EXPECT_EQ(numberAttribute(imessage, kAttrIsIMessage), 1u);
    EXPECT_EQ(textAttribute(imessage, kAttrIMessageHandle, 520, 2048), "charles@example.org");
    EXPECT_EQ(textAttribute(imessage, kAttrIMessageDirection), "3");
    // The same stored file must come back both as the attachment attribute of the message and as
    // attachPic of its part.
    const QString attachment = storedFile(kCompleteBackup, "MediaDomain", "Library/SMS/Attachments/ab/12/IMG_0200.JPG");
    EXPECT_EQ(textAttribute(imessage, kAttrIMessageAttachment, 520, 2080), attachment);
    const auto parts = pieces(imessage);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(QString::fromWCharArray(parts[0]->fileName), "IMG_0200.JPG");
    EXPECT_EQ(QString::fromWCharArray(parts[0]->contentType), "image/jpeg");
    EXPECT_EQ(QString::fromWCharArray(parts[0]->attachPic), attachment);
    EXPECT_TRUE(QFileInfo(attachment).isReadable());
    EXPECT_EQ(parts[0]->id, 1);
    // A part kept as a file of its own carries no bytes; readers follow attachPic. In the older
    // store a text part is the other way round and holds its content.
    EXPECT_EQ(parts[0]->content, nullptr);
}

TEST(BrenholtRecords, MessageAttachmentFiles)
{
    const auto attachments = ofType(recordsOf(kComplete), kRecordAttachment);
    ASSERT_EQ(attachments.size(), 1u);
    // Unlike a photo, an attachment gives as its name the whole path on the phone, starting with
    // "~". Its file path still points to the file in the backup.
    EXPECT_EQ(textAttribute(attachments[0], kAttrFileName), "~/Library/SMS/Attachments/ab/12/IMG_0200.JPG");
    EXPECT_EQ(textAttribute(attachments[0], kAttrFilePath, 1023, 4092),
              storedFile(kCompleteBackup, "MediaDomain", "Library/SMS/Attachments/ab/12/IMG_0200.JPG"));
}

TEST(BrenholtRecords, CallsFromAStoreWithAWriteAheadLog)
{
    // Both rows exist only in the store's log.
    const auto calls = ofType(recordsOf(kComplete), kRecordCall);
    ASSERT_EQ(calls.size(), 2u);
    // The call has 5550300 and the contact 555-0300, so names are found here too without regard to
    // the dash.
    EXPECT_EQ(textAttribute(calls[0], kAttrFirstName, 50, 200), "Charles");
    EXPECT_EQ(textAttribute(calls[0], kAttrLastName, 50, 200), "Babbage");
    EXPECT_EQ(textAttribute(calls[0], kAttrPhoneNumber, 30, 120), "5550300");
    // The capacity is in bytes: 260 hold 65 wchar_t, enough for the 16 characters of a date and
    // the terminator.
    EXPECT_EQ(textAttribute(calls[0], kAttrDate, 260, 260), "06-01-2012 10:20");
    EXPECT_EQ(textAttribute(calls[0], kAttrDirection, 20, 80), "5");
    EXPECT_EQ(numberAttribute(calls[0], kAttrDuration), 59u);
    // A call without a known contact gets this text as its first name, so a reader need not handle
    // a missing name.
    EXPECT_EQ(textAttribute(calls[1], kAttrFirstName, 50, 200), "Unknown Caller");
    EXPECT_EQ(textAttribute(calls[1], kAttrDirection, 20, 80), "4");
    // Starts from 9, so a duration of 0 has to be served and cannot be mistaken for a missing one.
    EXPECT_EQ(numberAttribute(calls[1], kAttrDuration, 9), 0u);
}

TEST(BrenholtRecords, CalendarEventAndReminders)
{
    const auto &records = recordsOf(kComplete);
    const auto events = ofType(records, kRecordCalendarEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(longText(events[0], kAttrTitle), "Engine review");
    EXPECT_EQ(textAttribute(events[0], kAttrLocation), "Lab");
    EXPECT_EQ(longText(events[0], kAttrNotes), "Bring notes");
    EXPECT_EQ(textAttribute(events[0], kAttrStartDate, 260, 260), "06-01-2012 11:00");
    EXPECT_EQ(textAttribute(events[0], kAttrEndDate, 260, 260), "06-01-2012 12:00");
    // The flag is served as text, not as a number, and has to be read that way.
    EXPECT_EQ(textAttribute(events[0], kAttrAllDay, 10, 40), "0");

    const auto reminders = ofType(records, kRecordReminder);
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(longText(reminders[0], kAttrTitle), "Buy brass");
    EXPECT_EQ(longText(reminders[0], kAttrNotes), "Gears too");
    // 50 bytes hold 12 wchar_t; "Errands" needs 8 with its terminator.
    EXPECT_EQ(textAttribute(reminders[0], kAttrListName, 50, 50), "Errands");
    EXPECT_EQ(textAttribute(reminders[0], kAttrStartDate), "06-02-2012 11:00");
    // Starts from all ones, a value no reminder here has as its priority, so an attribute that is
    // not served would show.
    EXPECT_EQ(numberAttribute(reminders[0], kAttrPriority, uint64_t(-1)), 5u);
    // All 64 bits set is -1 in an unsigned number; numberAttribute starts from 0 here, so the
    // value does come from the record.
    EXPECT_EQ(numberAttribute(reminders[0], kAttrStatus), ~uint64_t(0));
    EXPECT_EQ(numberAttribute(reminders[1], kAttrPriority, uint64_t(-1)), 1u);
    EXPECT_EQ(numberAttribute(reminders[1], kAttrStatus), 1u);
}

TEST(BrenholtRecords, NotesOfBothStores)
{
    const auto notes = ofType(recordsOf(kComplete), kRecordNote);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(textAttribute(notes[0], kAttrNoteTitle, 1024, 1024), "Shopping");
    EXPECT_EQ(textAttribute(notes[0], kAttrStartDate), "06-01-2012 10:15");
    // This body keeps its HTML markup, while the one of the second store is plain text whose first
    // line repeats the title. A reader has to expect both forms.
    EXPECT_EQ(longText(notes[0], kAttrNoteBody), "<div>Milk</div><div>Bread</div>");
    EXPECT_EQ(textAttribute(notes[1], kAttrNoteTitle, 1024, 1024), "Ideas");
    EXPECT_EQ(longText(notes[1], kAttrNoteBody), "Ideas\nDifference engine");
}

TEST(BrenholtRecords, BookmarksFoldersAndHistory)
{
    const auto bookmarks = ofType(recordsOf(kComplete), kRecordBookmark);
    struct Row {
        uint64_t id, parent, type;
        const char *title, *url;
    };
    // -1 as an unsigned 64-bit number, which marks the history entry where a bookmark has its
    // parent and type.
    const uint64_t all = ~uint64_t(0);
    // Type 1 is a folder and 0 a bookmark; "Example" lies in "Favorites", whose id is 1. The
    // history entry comes last and has an id of its own series, so id 1 appears twice and an id
    // alone does not identify a record.
    const Row expected[] = {
        {0, 0, 1, "Root", ""}, {1, 0, 1, "Favorites", ""}, {2, 1, 0, "Example", "https://example.org/page"},
        {3, 0, 1, "com.apple.ReadingList", ""}, {1, all, all, "News", "https://news.example.org/"},
    };
    // Both lists are indexed by the same i below, so a longer result would read past the end of
    // expected.
    ASSERT_EQ(bookmarks.size(), std::size(expected));
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(numberAttribute(bookmarks[i], kAttrBookmarkId), expected[i].id);
        EXPECT_EQ(numberAttribute(bookmarks[i], kAttrBookmarkParent), expected[i].parent);
        EXPECT_EQ(numberAttribute(bookmarks[i], kAttrBookmarkType), expected[i].type);
        EXPECT_EQ(textAttribute(bookmarks[i], kAttrBookmarkTitle), expected[i].title);
        // The URL is the one text here that is read as narrow characters rather than wchar_t.
        EXPECT_EQ(narrowAttribute(bookmarks[i], kAttrBookmarkUrl), expected[i].url);
    }
}

TEST(BrenholtRecords, OlderBackupWithFlatIndexAndOlderStores)
{
    const auto &records = recordsOf(kOld);
    const auto photos = ofType(records, kRecordPhoto);
    ASSERT_EQ(photos.size(), 1u);
    // The last argument selects the flat layout, where the stored file has no two-character folder
    // above it.
    EXPECT_EQ(textAttribute(photos[0], kAttrFilePath, 1023, 4092),
              storedFile(kOldBackup, "CameraRollDomain", "Media/DCIM/100APPLE/IMG_0002.JPG", true));

    const auto messages = ofType(records, kRecordMessage);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(textAttribute(messages[0], kAttrPhoneNumber), "5550300");
    EXPECT_EQ(textAttribute(messages[0], kAttrDirection), "2");
    // This store counts the dates of its two kinds of message from different years. Converted with
    // the wrong start, one of them would be off by 31 years.
    EXPECT_EQ(textAttribute(messages[0], kAttrDate), "06-01-2012 10:15") << "seconds from 1970";
    const auto parts = pieces(messages[0]);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->partId, 2);
    EXPECT_EQ(QString::fromWCharArray(parts[0]->fileName), "text_0.txt");
    // Stops before content is dereferenced; for a part stored as a file it is null.
    ASSERT_NE(parts[0]->content, nullptr);
    // Takes the length from size, as the bytes are not text with a promised terminator.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(parts[0]->content->bytes), int(parts[0]->content->size)), "Old hello");
    EXPECT_EQ(numberAttribute(messages[1], kAttrIsIMessage), 1u);
    EXPECT_EQ(textAttribute(messages[1], kAttrIMessageHandle, 520, 2048), "bob@example.org");
    EXPECT_EQ(textAttribute(messages[1], kAttrDirection), "3");
    EXPECT_EQ(textAttribute(messages[1], kAttrDate), "06-01-2012 10:16") << "seconds from 2001";

    const auto calls = ofType(records, kRecordCall);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(textAttribute(calls[0], kAttrDirection, 20, 80), "5");
    EXPECT_EQ(numberAttribute(calls[0], kAttrDuration), 30u);
    EXPECT_EQ(textAttribute(calls[0], kAttrDate, 260, 260), "06-01-2012 10:16");

    // A bookmark store without the top-level folder still gives it.
    const auto bookmarks = ofType(records, kRecordBookmark);
    ASSERT_EQ(bookmarks.size(), 2u);
    // Starts from 9, so the id 0 of the added folder must really be served.
    EXPECT_EQ(numberAttribute(bookmarks[0], kAttrBookmarkId, 9), 0u);
    EXPECT_EQ(numberAttribute(bookmarks[0], kAttrBookmarkType), 1u);
}

TEST(BrenholtRecords, TextsAreCutToTheCapacityInBytes)
{
    IfileInfo *ada = ofType(recordsOf(kComplete), kRecordContact)[0];
    wchar_t buf[16];
    std::fill(std::begin(buf), std::end(buf), L'#');
    // Capacity is in bytes: 20 hold four characters and a terminator, so "Analytical Engines" is
    // cut after "Anal". A cut text still returns 0, and a caller cannot tell from the result that
    // something is missing.
    EXPECT_EQ(ada->GetFileAttribute(kAttrCompany, buf, 5 * 4, nullptr), 0);
    EXPECT_EQ(QString::fromWCharArray(buf), "Anal");
    EXPECT_EQ(buf[5], L'#');
    // The interface takes a wchar_t pointer even for narrow text, so the char buffer must be
    // aligned like wchar_t for the cast below.
    alignas(wchar_t) char narrow[8];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    // Position 2 is the "Example" bookmark, after the two folders.
    IfileInfo *example = ofType(recordsOf(kComplete), kRecordBookmark)[2];
    example->GetFileAttribute(kAttrBookmarkUrl, reinterpret_cast<wchar_t *>(narrow), 6, nullptr);
    // Only the six bytes within the capacity are copied. Without a terminator among them the copy
    // would be a character longer and the comparison would fail, instead of reading on into the
    // markers.
    EXPECT_STREQ(std::string(narrow, 6).c_str(), "https");
    EXPECT_EQ(narrow[6], '#');
}

}  // namespace
