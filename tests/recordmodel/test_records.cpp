/*
 * Checks how contact, calendar, note, bookmark, reminder and call records become nodes, and what
 * they add to the tree's totals. A test fills a FakeFileInfo, files it with fileAndTake and
 * compares the fields, the size estimate and the buffer sizes used for reading. Note markup and
 * bookmark titles are also checked through their own functions. The size sums are written out term
 * by term, so a changed term can be found from the failing test.
 */
#include "RecordModelHelpers.h"

#include "backup/SVBookmarkIntake.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVOrganizerIntake.h"
#include "backup/SVReminidresNode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

// Files the record and returns the last node of the category, or null if the category is missing
// or the node has another type. The parent is checked here for all record kinds that go through
// it.
template <class T>
std::shared_ptr<T> fileAndTake(SVIphoneTreeController &tree, FakeFileInfo &record, int kind)
{
    fileRecord(tree, record);
    const auto category = categoryOfKind(tree, kind);
    if (!category)
        return nullptr;
    const auto node = recordAt<T>(category, category->fileChildren().size() - 1);
    if (node) {
        EXPECT_EQ(node->pParentNode(), category.get());
    }
    return node;
}

// Makes a real PNG in memory, so the photo code has to decode it as it would a contact's picture.
QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes a row as "flag label=value", which lets a test compare order, list kind and text in one
// go. A separator appears as "1 =".
std::vector<std::string> rows(const SVContactNode &contact)
{
    std::vector<std::string> out;
    for (const auto &row : contact.fileInfoChildren())
        out.push_back(std::to_string(row->nNodeFlag()) + " " + row->strNodeName().toStdString() + "="
                      + row->strNodeValue().toStdString());
    return out;
}

// A row with flag 1 separates one list from the next, and none follows the last list. A label is
// matched anywhere in its text and in either case, so "Email me" in the address list also sets the
// e-mail, after "work EMAIL" and "Email" have done so.
TEST(Contacts, ListsInOrderWithSeparatorsAndLabelPicks)
{
    FakeFileInfo r(kRecordContact);
    r.text(kAttrFirstName, L"Ann").text(kAttrMiddleName, L"B.").text(kAttrLastName, L"Lee")
        .text(kAttrCompany, L"Acme").text(kAttrDepartment, L"R&D").text(kAttrJobTitle, L"Boss")
        .text(kAttrContactNote, L"Note").text(kAttrBirthday, L"1980-01-02").text(kAttrNamePrefix, L"Dr")
        .text(kAttrNameSuffix, L"Jr")
        .row(kAttrEmailList, L"", L"x@none").row(kAttrEmailList, L"work EMAIL", L"ann@work")
        .row(kAttrEmailList, L"home email", L"ann@home")
        .row(kAttrUrlList, L"HomePage", L"http://a").row(kAttrUrlList, L"Email", L"late@x")
        .row(kAttrAddressList, L"home", L"1 Road").row(kAttrAddressList, L"Email me", L"over@x")
        .row(kAttrDateList, L"anniversary", L"2000").row(kAttrRelatedList, L"mother", L"Eve");
    SVIphoneTreeController tree;
    const auto contact = fileAndTake<SVContactNode>(tree, r, kKindContacts);
    ASSERT_TRUE(contact);
    EXPECT_EQ(rows(*contact), (std::vector<std::string>{
                                  "2 =x@none", "2 work EMAIL=ann@work", "2 home email=ann@home", "1 =",
                                  "5 HomePage=http://a", "5 Email=late@x", "1 =",
                                  "3 home=1 Road", "3 Email me=over@x", "1 =",
                                  "9 anniversary=2000", "1 =", "11 mother=Eve"}));
    // The separator's label is null and not just empty, which the text form above cannot show.
    EXPECT_TRUE(contact->fileInfoChildren()[3]->strNodeName().isNull());
    EXPECT_EQ(contact->strName(), QStringLiteral("Ann B. Lee"));
    EXPECT_EQ(contact->strEmail(), QStringLiteral("over@x"));       // a later list overwrites
    EXPECT_EQ(contact->strHomePage(), QStringLiteral("http://a"));
    EXPECT_TRUE(contact->strPhone().isNull());
    EXPECT_EQ(contact->strCompany(), QStringLiteral("Acme"));
    EXPECT_EQ(contact->department(), QStringLiteral("R&D"));
    EXPECT_EQ(contact->jobTitle(), QStringLiteral("Boss"));
    EXPECT_EQ(contact->note(), QStringLiteral("Note"));
    EXPECT_EQ(contact->birthday(), QStringLiteral("1980-01-02"));
    EXPECT_EQ(contact->strPreName(), QStringLiteral("Dr"));
    EXPECT_EQ(contact->strSuffixName(), QStringLiteral("Jr"));
    EXPECT_TRUE(contact->strRightString().isNull());
    EXPECT_TRUE(contact->imageData().isNull());
    // names 10 + 4 + 3 + 4 + 4, lists 42 + 27 + 24 + 15 + 9, plus 100
    EXPECT_EQ(contact->size(), 242);
    EXPECT_EQ(tree.haveFindFilesSize(), 242);
    EXPECT_EQ(r.capacities[kAttrBirthday], 260);
    EXPECT_EQ(r.capacities[kAttrContactNote], 8192);
}

// Within one list the first fitting label wins, so "mobile PHONE" gives 111 and the later "iPhone"
// does not replace it. The single last name must come out without a leading space.
TEST(Contacts, PhoneLabelsAndSparseNames)
{
    FakeFileInfo r(kRecordContact);
    r.text(kAttrLastName, L"Lee").row(kAttrPhoneNumber, L"", L"")
        .row(kAttrPhoneNumber, L"mobile PHONE", L"111").row(kAttrPhoneNumber, L"iPhone", L"222")
        .row(kAttrInstantMessageList, L"", L"im").row(kAttrSocialList, L"", L"")
        .row(kAttrRelatedList, L"", L"");
    SVIphoneTreeController tree;
    const auto contact = fileAndTake<SVContactNode>(tree, r, kKindContacts);
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->strName(), QStringLiteral("Lee"));
    EXPECT_EQ(contact->strPhone(), QStringLiteral("111"));
    // an empty list row still makes a row; a list that sums to 0 gets no separator
    EXPECT_EQ(rows(*contact), (std::vector<std::string>{"4 =", "4 mobile PHONE=111", "4 iPhone=222", "1 =",
                                                        "8 =im", "1 =", "10 =", "11 ="}));
}

// The picture is shrunk to fit and keeps its proportions, but is not enlarged, and it sits at the
// bottom left of a clear canvas. 140 by 70 becomes 70 by 35 and fills rows 35 to 69; 30 by 20
// stays as it is in rows 50 to 69; 70 by 210 becomes 23 by 70.
TEST(Contacts, PhotoBecomesA70By70Png)
{
    struct Case {
        const char *name;
        int width, height;
        int imageHeight;    // rows of the image at the bitmap's bottom
        int imageWidth;
    };
    for (const Case &c : std::vector<Case>{{"wide", 140, 70, 35, 70}, {"small", 30, 20, 20, 30}, {"tall", 70, 210, 70, 23}}) {
        SCOPED_TRACE(c.name);
        FakeFileInfo r(kRecordContact);
        r.binary(kAttrPhoto, pngOf(c.width, c.height, Qt::red));
        SVIphoneTreeController tree;
        const auto contact = fileAndTake<SVContactNode>(tree, r, kKindContacts);
        ASSERT_TRUE(contact);
        const QImage photo = QImage::fromData(contact->imageData(), "PNG");
        ASSERT_FALSE(photo.isNull());
        EXPECT_EQ(photo.size(), QSize(70, 70));
        EXPECT_EQ(photo.pixelColor(0, 69), QColor(Qt::red));
        // The top right corner of the picture: for the wide one that is pixel (69, 35), and the
        // row above it, 34, must be clear.
        EXPECT_EQ(photo.pixelColor(c.imageWidth - 1, 70 - c.imageHeight), QColor(Qt::red));
        // A picture of full height has no row above it, and the lookup would leave the image.
        if (c.imageHeight < 70) {
            EXPECT_EQ(photo.pixelColor(0, 69 - c.imageHeight).alpha(), 0);
        }
        if (c.imageWidth < 70) {
            EXPECT_EQ(photo.pixelColor(69, 69).alpha(), 0);
        }
    }
    // Bytes that do not decode leave the photo null, and the contact is filed all the same.
    FakeFileInfo garbage(kRecordContact);
    garbage.binary(kAttrPhoto, QByteArray("not an image"));
    SVIphoneTreeController tree;
    EXPECT_TRUE(fileAndTake<SVContactNode>(tree, garbage, kKindContacts)->imageData().isNull());
}

// Only the exact texts "1" and "0" have a meaning, so "10" gives an empty value like any other
// text, and that value is present, not null.
TEST(Calendar, AllDayFlagAndFields)
{
    const std::vector<std::pair<std::wstring, const char *>> cases = {
        {L"1", "on"}, {L"0", "off"}, {L"2", ""}, {L"", ""}, {L"10", ""}};
    for (const auto &[flag, shown] : cases) {
        SCOPED_TRACE(shown);
        FakeFileInfo r(kRecordCalendarEvent);
        r.text(kAttrAllDay, flag);
        SVIphoneTreeController tree;
        const auto event = fileAndTake<SVCalendarNode>(tree, r, kKindCalendar);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->allday(), QString::fromUtf8(shown));
        EXPECT_FALSE(event->allday().isNull());
        EXPECT_EQ(r.capacities[kAttrAllDay], 40);
    }

    // Read as one character, 'P' with 'a' in the upper half is 0x610050, far above U+10FFFF, so
    // normal decoding fails. Taken as bytes from the low end, the three values give P, a, r, t, y
    // and then a zero.
    FakeFileInfo r(kRecordCalendarEvent);
    // The title's UTF-16 units packed two per wide character fall back to UTF-16LE.
    r.text(kAttrStartDate, L"2012-01-01 10:00").text(kAttrEndDate, L"2012-01-01 11:00")
        .text(kAttrLocation, L"Home").longText(kAttrNotes, L"bring cake")
        .longText(kAttrTitle, std::vector<uint32_t>{uint32_t('P') | (uint32_t('a') << 16), uint32_t('r') | (uint32_t('t') << 16), uint32_t('y')});
    SVIphoneTreeController tree;
    const auto event = fileAndTake<SVCalendarNode>(tree, r, kKindCalendar);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->titles(), QStringLiteral("Party"));
    EXPECT_EQ(event->notes(), QStringLiteral("bring cake"));
    EXPECT_EQ(event->location(), QStringLiteral("Home"));
    // The zero stands for the all-day text, which is empty here because the record has no such
    // attribute.
    EXPECT_EQ(event->size(), 5 + 4 + 16 + 16 + 0 + 10 + 100);
    EXPECT_TRUE(event->repeat().isNull());
    EXPECT_TRUE(event->alert().isNull());
}

// A body that starts with a div loses its tags without line breaks, as in "ab". When text comes
// before the first div, each div starts a new line instead. In both forms &nbsp; is removed and
// does not become a space.
TEST(Notes, MarkupIsRemoved)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"<div>a</div><div>b<br></div>", "ab"},
        {"x<div>a</div><div>b&nbsp;c</div>", "x\na\nbc"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto &[body, cleaned] : cases) {
        SCOPED_TRACE(body);
        EXPECT_EQ(removeNoteMarkup(QString::fromUtf8(body)), QString::fromUtf8(cleaned));
    }
    FakeFileInfo r(kRecordNote);
    r.text(kAttrNoteTitle, L"Shopping list").text(kAttrStartDate, L"2012-05-06")
        .longText(kAttrNoteBody, L"<div>milk</div><div>eggs</div>");
    SVIphoneTreeController tree;
    const auto note = fileAndTake<SVNoteNode>(tree, r, kKindNotes);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->strTitle(), QStringLiteral("Shopping list"));
    EXPECT_EQ(note->notes(), QStringLiteral("milkeggs"));
    // Date, cleaned body and a fixed 20. The body counts after its markup is gone, and the title
    // does not count.
    EXPECT_EQ(note->size(), 10 + 8 + 20);
    EXPECT_EQ(r.capacities[kAttrNoteTitle], 1024);
}

// An empty title is replaced by the host part of the address, or by "Untitled" if there is none:
// "ftp/x" has no scheme, so the text up to the first slash is used, and "/abs" has nothing before
// it. Type 1 is a folder, which keeps its empty title.
TEST(Bookmarks, Titles)
{
    struct Case {
        const char *title;
        const char *address;
        int type;
        const char *shown;
    };
    const std::vector<Case> cases = {
        {"com.apple.ReadingList", "", 1, "Reading List"},
        {"Mine", "http://a.org/x", 0, "Mine"},
        {"", "https://www.example.com/path", 0, "www.example.com"},
        {"", "http://host", -1, "host"},
        {"", "ftp/x", 0, "ftp"},
        {"", "", 0, "Untitled"},
        {"", "http://", 0, "Untitled"},
        {"", "/abs", 0, "Untitled"},
        {"", "http://host", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(bookmarkTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.address), c.type),
                  QString::fromUtf8(c.shown));
    }
}

// Callers pass ~0ull for the ids of history entries; read as a signed number it is -1.
std::unique_ptr<FakeFileInfo> bookmark(uint64_t id, uint64_t parent, uint64_t type, const std::wstring &title,
                                       const std::string &url)
{
    auto r = std::make_unique<FakeFileInfo>(kRecordBookmark);
    r->number(kAttrBookmarkId, id).number(kAttrBookmarkParent, parent).number(kAttrBookmarkType, type)
        .text(kAttrBookmarkTitle, title).narrow(kAttrBookmarkUrl, url);
    return r;
}

// Type 1 goes to the folder list and types 0 and -1 become records. Type 5 is neither, so it is
// missing from both lists but still counts in the size.
TEST(Bookmarks, FoldersHistoryAndRecords)
{
    SVIphoneTreeController tree;
    std::vector<std::unique_ptr<FakeFileInfo>> records;
    records.push_back(bookmark(~0ull, 5, ~0ull, L"", "http://h1.org/a"));       // history before any folder
    records.push_back(bookmark(3, 0, 1, L"Work", ""));
    records.push_back(bookmark(7, 3, 0, L"Docs", "http://docs"));
    records.push_back(bookmark(~0ull, 5, ~0ull, L"Two", "http://h2"));
    records.push_back(bookmark(9, 3, 5, L"odd", "x"));
    for (auto &r : records)
        fileRecord(tree, *r);

    const auto category = categoryOfKind(tree, kKindSafariBookmark);
    ASSERT_EQ(category->fileChildren().size(), 3u);
    const auto history = recordAt<SVBookmarkNode>(category, 0);
    EXPECT_EQ(history->bookmarkid(), -1);
    // The record says parent 5, but a history entry is put under the History folder, whose id is
    // -1.
    EXPECT_EQ(history->bookmarkparent(), -1);
    EXPECT_EQ(history->bookmarktype(), -1);
    EXPECT_EQ(history->strTitle(), QStringLiteral("h1.org"));
    EXPECT_EQ(history->strURL(), QStringLiteral("http://h1.org/a"));
    const auto docs = recordAt<SVBookmarkNode>(category, 1);
    EXPECT_EQ(docs->bookmarkid(), 7);
    EXPECT_EQ(docs->bookmarkparent(), 3);
    EXPECT_EQ(docs->size(), 4 + 11 + 20);

    const SVBookmarkNodeList &folders = tree.bookMarkFolders();
    // The first history entry creates the History folder, which is why it comes before Work. The
    // second entry finds it and adds no other.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0]->bookmarkid(), -1);
    EXPECT_EQ(folders[0]->bookmarktype(), 1);
    EXPECT_EQ(folders[0]->strTitle(), QStringLiteral("History"));
    EXPECT_EQ(folders[1]->strTitle(), QStringLiteral("Work"));
    // every record counts: 15+6+20, 4+0+20, 4+11+20, 3+9+20, 3+1+20
    EXPECT_EQ(tree.haveFindFilesSize(), 41 + 24 + 35 + 32 + 24);
    EXPECT_EQ(category->nodeName(), QStringLiteral("Safari Bookmarks (3)"));
}

// A folder with id 0 is the top level. If none exists, reading the list adds one at the end, so
// {3, 4} becomes {3, 4, 0}, while {0, 4} is left alone.
TEST(Bookmarks, TopLevelFolderAddedOnceWhenMissing)
{
    struct Case {
        const char *name;
        std::vector<int> folderIds;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"none", {}, {0}},
        {"one", {3}, {3, 0}},
        {"two", {3, 4}, {3, 4, 0}},
        {"has a top level", {0, 4}, {0, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SVIphoneTreeController tree;
        for (int id : c.folderIds) {
            auto folder = std::make_shared<SVBookmarkNode>();
            folder->setBookmarkid(id);
            folder->setBookmarktype(1);
            EXPECT_EQ(tree.bookMarkHandle(folder, false), 0);
        }
        // This first call may add the folder; the second one must find it and not add another.
        tree.getBookMarkFoldNode();
        const SVBookmarkNodeList &folders = tree.getBookMarkFoldNode();
        std::vector<int> ids;
        for (const auto &f : folders)
            ids.push_back(f->bookmarkid());
        EXPECT_EQ(ids, c.expected);
        const auto &root = folders.back();
        if (root->bookmarkid() == 0 && c.folderIds.empty()) {
            EXPECT_EQ(root->strTitle(), QStringLiteral("root"));
            EXPECT_EQ(root->bookmarktype(), 1);
        }
    }
    SVIphoneTreeController tree;
    EXPECT_EQ(tree.bookMarkHandle(nullptr, true), -1);
}

// Of 2000 characters 1024 are kept, as many as the size of the buffer, so no place is lost to a
// closing zero.
TEST(Bookmarks, AddressIsBoundedByItsBuffer)
{
    SVIphoneTreeController tree;
    auto r = bookmark(1, 0, 0, L"t", std::string(2000, 'a'));
    const auto node = fileAndTake<SVBookmarkNode>(tree, *r, kKindSafariBookmark);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->strURL().size(), 1024);
    EXPECT_EQ(r->capacities[kAttrBookmarkUrl], 1024);
}

// Priorities 1, 5 and 9 have names and 0 has none. The status is compared at its full 64 bits:
// ~0ull is -1 and means uncompleted, while 0xFFFFFFFF is a different number and gives an empty
// text.
TEST(Reminders, PriorityStatusAndListName)
{
    struct Case {
        bool hasPriority;
        uint64_t priority;
        bool hasStatus;
        uint64_t status;
        const char *shownPriority;
        const char *shownStatus;
    };
    const std::vector<Case> cases = {
        {true, 5, true, ~0ull, "Medium", "Uncompleted"},
        {true, 0, true, 0, "", ""},
        {true, 1, true, 1, "High", "Completed"},
        {true, 9, true, 0xFFFFFFFFull, "Low", ""},
        {false, 0, false, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shownPriority) + "/" + c.shownStatus);
        FakeFileInfo r(kRecordReminder);
        if (c.hasPriority)
            r.number(kAttrPriority, c.priority);
        if (c.hasStatus)
            r.number(kAttrStatus, c.status);
        r.text(kAttrListName, std::wstring(60, L'L')).longText(kAttrTitle, L"Call").text(kAttrLocation, L"Here");
        SVIphoneTreeController tree;
        const auto reminder = fileAndTake<SVReminidresNode>(tree, r, kKindReminders);
        ASSERT_TRUE(reminder);
        EXPECT_EQ(reminder->strPriority(), QString::fromUtf8(c.shownPriority));
        EXPECT_EQ(reminder->strStatus(), QString::fromUtf8(c.shownStatus));
        // 60 characters go in and 49 come out: 200 bytes hold 50 wide characters of four bytes,
        // and one of them is the closing zero.
        EXPECT_EQ(reminder->strType(), QString(49, QLatin1Char('L')));
        EXPECT_EQ(r.capacities[kAttrListName], 200);
        EXPECT_EQ(r.capacities[kAttrLocation], 4096);
        // The first case gives 4 + 49 + 4 + 6 + 11 + 100 = 174, with "Medium" and "Uncompleted" as
        // the last two texts.
        EXPECT_EQ(reminder->size(), 4 + 49 + 0 + 0 + 4 + QString::fromUtf8(c.shownPriority).size()
                                        + QString::fromUtf8(c.shownStatus).size() + 100);
    }
}

// A call of 0 seconds is cancelled if outgoing and missed if incoming. Otherwise only the largest
// full unit is shown, so 7300 seconds become "2 hours".
TEST(Calls, TypeAndDuration)
{
    struct Case {
        std::wstring code;
        uint64_t seconds;
        const char *type;
        const char *duration;
        // A number in place of the shown text: 0 for missed, 1 for cancelled, otherwise the
        // seconds plus one. The shortest real call, 1 second, gets 2 and so cannot be mistaken for
        // a cancelled one.
        int64_t key;
    };
    const std::vector<Case> cases = {
        {L"65541", 0, "Outgoing", "Cancelled", 1},
        {L"5", 0, "Outgoing", "Cancelled", 1},
        {L"1", 0, "Incoming", "Missed", 0},
        {L"65536", 59, "Incoming", "59 seconds", 60},
        {L"5", 1, "Outgoing", "1 second", 2},
        {L"5", 3600, "Outgoing", "1 hour", 3601},
        {L"4", 7300, "Incoming", "2 hours", 7301},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.duration);
        FakeFileInfo r(kRecordCall);
        r.text(kAttrDirection, c.code).number(kAttrDuration, c.seconds).text(kAttrFirstName, L"Ann")
            .text(kAttrLastName, L"Lee").text(kAttrPhoneNumber, L"555").text(kAttrDate, L"2012");
        SVIphoneTreeController tree;
        const auto call = fileAndTake<SVCallHistoryNode>(tree, r, kKindCallHistory);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->callType(), QString::fromUtf8(c.type));
        EXPECT_EQ(call->duration(), QString::fromUtf8(c.duration));
        EXPECT_EQ(call->durationValue(), c.key);
        EXPECT_EQ(call->strName(), QStringLiteral("Ann Lee"));
        // For the first case this is 13 for names, number and date, 8 for "Outgoing", 9 for
        // "Cancelled" and 100, together 130.
        EXPECT_EQ(call->size(), 3 + 3 + 3 + 4 + QString::fromUtf8(c.type).size()
                                    + QString::fromUtf8(c.duration).size() + 100);
        EXPECT_EQ(r.capacities[kAttrLastName], 200);
        EXPECT_EQ(r.capacities[kAttrPhoneNumber], 120);
        EXPECT_EQ(r.capacities[kAttrDirection], 80);
    }
}

} // namespace
