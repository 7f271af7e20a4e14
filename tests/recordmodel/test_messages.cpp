/*
 * Checks how one message record is read into a node: direction, name, iMessage handle, body text,
 * parts and size estimate. Most tests set attributes on a FakeFileInfo, file it into a new tree
 * and look at the node that comes out, while direction codes and one long body are passed straight
 * to their functions. Null and empty strings are kept apart throughout, since Qt compares them as
 * equal.
 */
#include "RecordModelHelpers.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVMessageIntake.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a complete received SMS, so a test sets only the fields it is about.
struct Message {
    int row = 1;
    int chat = 1;
    int groupText = 0;
    std::wstring phone = L"555";
    std::wstring body = L"hello";
    bool imessage = false;
    std::wstring handle;
    std::wstring first, last;
    std::wstring direction = L"2";
};

std::unique_ptr<FakeFileInfo> record(const Message &m)
{
    auto r = std::make_unique<FakeFileInfo>(kRecordMessage);
    r->number(kAttrRowId, uint64_t(m.row)).number(kAttrChatId, uint64_t(m.chat))
        .number(kAttrIsGroupChat, uint64_t(m.groupText)).number(kAttrIsIMessage, m.imessage ? 1 : 0)
        .text(kAttrPhoneNumber, m.phone).text(kAttrDirection, m.direction).text(kAttrFirstName, m.first)
        .text(kAttrLastName, m.last).text(kAttrDate, L"2012-11-20 09:15").longText(kAttrBody, m.body);
    // An SMS record has no handle attribute at all, which is not the same as an iMessage with an
    // empty one.
    if (m.imessage)
        r->text(kAttrIMessageHandle, m.handle);
    return r;
}

// Returns the last head in the category, so it gives the message just filed only if that message
// did not join an earlier conversation. The callers use a new tree for each message.
SVMessageNodePtr fileOne(SVIphoneTreeController &tree, const Message &m)
{
    auto r = record(m);
    fileRecord(tree, *r);
    const auto messages = categoryOfKind(tree, kKindMessages);
    return messages ? recordAt<SVMessageNode>(messages, messages->fileChildren().size() - 1) : nullptr;
}

// Codes are matched as a whole: "22" is known, but "222" is not, although it starts the same way.
TEST(Messages, DirectionCodes)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"2", "Received"}, {"22", "Received"}, {"3", "Send"}, {"16387", "Send"},
        {"1", "unknown"}, {"", "unknown"}, {"222", "unknown"},
    };
    for (const auto &[code, direction] : cases)
        EXPECT_EQ(messageDirection(code), direction) << code.toStdString();
}

// First and last name are joined with a space only when both are there. One comma is then taken
// off the end, so "A,," becomes "A," and not "A".
TEST(Messages, NameJoinDropsOneTrailingComma)
{
    struct Case {
        std::wstring first, last;
        const char *name;
    };
    const std::vector<Case> cases = {
        {L"John", L"Smith", "John Smith"}, {L"", L"Smith", "Smith"}, {L"John", L"", "John"},
        {L"John,", L"", "John"}, {L"Ann", L"Lee,", "Ann Lee"}, {L"A,,", L"", "A,"}, {L"", L"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SVIphoneTreeController tree;
        Message m;
        m.first = c.first;
        m.last = c.last;
        EXPECT_EQ(fileOne(tree, m)->strName(), QString::fromUtf8(c.name));
    }
}

// A handle with an @ is an e-mail address and leaves the number alone. Another non-empty handle
// replaces the number and leaves the e-mail empty but present, and an empty handle changes
// nothing, so the e-mail stays null.
TEST(Messages, HandleRule)
{
    struct Case {
        std::wstring handle;
        const char *phone;
        bool emailAbsent;
        const char *email;
    };
    const std::vector<Case> cases = {
        {L"ann@example.com", "555", false, "ann@example.com"},
        {L"+15550001", "+15550001", false, ""},
        {L"", "555", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phone);
        SVIphoneTreeController tree;
        Message m;
        m.imessage = true;
        m.handle = c.handle;
        const auto node = fileOne(tree, m);
        EXPECT_TRUE(node->isImessageFlag());
        EXPECT_EQ(node->strPhone(), QString::fromUtf8(c.phone));
        // Checked apart from the text, because the comparison in the next line holds for null and
        // empty alike.
        EXPECT_EQ(node->imessageEmail().isNull(), c.emailAbsent);
        EXPECT_EQ(node->imessageEmail(), QString::fromUtf8(c.email));
        EXPECT_TRUE(node->imessagePhone().isNull());
    }
}

// The size covers the texts plus a fixed 100, with three more texts for an iMessage; the subject
// is left out. Parts do not enter the node's own size but do enter the tree's total, so 137 grows
// to 240.
TEST(Messages, SizeEstimateAndTotal)
{
    SVIphoneTreeController tree;
    FakeFileInfo r(kRecordMessage);
    r.number(kAttrIsIMessage, 1).text(kAttrLastName, L"Lee").text(kAttrFirstName, L"Ann")
        .text(kAttrPhoneNumber, L"12345").text(kAttrDirection, L"3").text(kAttrDate, L"2012")
        .text(kAttrSubject, L"not counted").longText(kAttrBody, L"body!")
        .text(kAttrIMessageHandle, L"+4400").text(kAttrIMessageAttachment, L"att").text(kAttrIMessageDirection, L"16387");
    const QByteArray bytes("0123456789");
    r.part(2, L"image/jpeg", L"b.jpg", L"", &bytes).part(1, L"text/plain", L"a.txt", L"pic");
    fileRecord(tree, r);
    const auto node = recordAt<SVMessageNode>(categoryOfKind(tree, kKindMessages), 0);
    ASSERT_TRUE(node);
    // 3 + 3 + 5 + 4 ("Send") + 4 + 5 + 100, iMessage 5 + 3 + 5
    EXPECT_EQ(node->size(), 124 + 13);
    // parts: (10 + 5 + 0 + 30 + 10) + (10 + 5 + 3 + 30 + 0)
    EXPECT_EQ(tree.haveFindFilesSize(), 137 + 55 + 48);
    EXPECT_EQ(node->strPhone(), QStringLiteral("+4400"));
    EXPECT_EQ(node->subject(), QStringLiteral("not counted"));
    EXPECT_EQ(node->imessageAttachment(), QStringLiteral("att"));
    EXPECT_EQ(node->imessageType(), QStringLiteral("16387"));
    EXPECT_EQ(node->type(), QStringLiteral("Send"));
    // The buffer sizes differ between attributes, even between first and last name, and are part
    // of what is checked.
    EXPECT_EQ(r.capacities[kAttrLastName], 2048);
    EXPECT_EQ(r.capacities[kAttrIMessageAttachment], 2080);
    EXPECT_EQ(r.capacities[kAttrFirstName], 1040);
}

// Parts arrive as 3, 1, 2, and each must keep its own type, name and bytes when it is moved.
TEST(Messages, PartsAreSortedByPartNumber)
{
    SVIphoneTreeController tree;
    FakeFileInfo r(kRecordMessage);
    const QByteArray bytes("xyz");
    r.part(3, L"c", L"3.txt", L"").part(1, L"a", L"1.jpg", L"p1", &bytes).part(2, L"b", L"2.txt", L"");
    fileRecord(tree, r);
    const auto node = recordAt<SVMessageNode>(categoryOfKind(tree, kKindMessages), 0);
    ASSERT_EQ(node->getMessagePieces().size(), 3u);
    std::vector<int> order;
    for (const auto &p : node->getMessagePieces())
        order.push_back(p->mpPartId());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    const auto &first = node->getMessagePieces()[0];
    EXPECT_EQ(first->mpType(), QStringLiteral("a"));
    EXPECT_EQ(first->mpLoc(), QStringLiteral("1.jpg"));
    EXPECT_EQ(first->mpAttachPic(), QStringLiteral("p1"));
    EXPECT_EQ(first->mpId(), 100);
    EXPECT_EQ(first->mpContent(), bytes);
    // Part 2 came without bytes, so its content is null and not an empty array.
    EXPECT_TRUE(node->getMessagePieces()[1]->mpContent().isNull());
}

// Version 6 joins surrogates: 0xD83D and 0xDE00 give U+1F600. Other versions turn each unit from
// 55001 to 59999 into a space, so 0xD6D9 (55001) is blanked and 0xEA60 (60000) survives. One value
// above U+10FFFF makes the whole body absent, not just that character.
TEST(Messages, BodyDecoding)
{
    struct Case {
        const char *name;
        std::vector<uint32_t> body;
        const char *version;
        bool absent;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"plain", units(L"Gr\u00FC\u00DF dich"), "5.1", false, "Gr\xC3\xBC\xC3\x9F dich"},
        {"empty body is present", {}, "5.1", false, ""},
        {"surrogates on 6 pair up", {'a', 0xD83D, 0xDE00, 0xE9}, "6.1.3", false, "a\xF0\x9F\x98\x80\xC3\xA9"},
        {"surrogates elsewhere blank", {'a', 0xD83D, 0xDE00, 'b'}, "5.1", false, "a  b"},
        {"blanking covers 55001..59999", {0xD83D, 0xE000, 0xD6D9, 0xEA60}, "7.0", false,
         "   \xEE\xA9\xA0"},
        {"above U+10FFFF stays absent", {0xD800, 0x110000}, "5.0", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SVIphoneTreeController tree;
        // Has to come before the record is filed, as the version decides how its body is decoded.
        tree.setDeviceVersion(QString::fromUtf8(c.version));
        FakeFileInfo r(kRecordMessage);
        r.longText(kAttrBody, c.body);
        fileRecord(tree, r);
        const auto node = recordAt<SVMessageNode>(categoryOfKind(tree, kKindMessages), 0);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->content().isNull(), c.absent);
        EXPECT_EQ(node->content(), QString::fromUtf8(c.text));
    }

    SVIphoneTreeController tree;
    FakeFileInfo noBody(kRecordMessage);
    fileRecord(tree, noBody);
    EXPECT_TRUE(recordAt<SVMessageNode>(categoryOfKind(tree, kKindMessages), 0)->content().isNull());
}

// The UTF-8 size is 900 times 2 plus 4 for the joined pair.
TEST(Messages, SixteenBitRouteKeepsEveryByte)
{
    // 900 two-byte characters and a surrogate pair: 1,804 UTF-8 bytes, all kept.
    std::vector<uint32_t> body(900, 0xE9);
    body.push_back(0xD83D);
    body.push_back(0xDE00);
    SWideTextData data{};
    std::vector<wchar_t> chars(body.begin(), body.end());
    chars.push_back(0);
    // The length leaves out the closing zero. The pointer is taken after the last push_back, which
    // could have moved the buffer.
    data.length = body.size();
    data.text = chars.data();
    const QString text = messageBody(&data, QStringLiteral("6.0"));
    EXPECT_EQ(text.toUtf8().size(), 1804);
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("\xF0\x9F\x98\x80")));
}

} // namespace
