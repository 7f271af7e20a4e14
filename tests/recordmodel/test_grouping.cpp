/*
 * Checks how filed messages are gathered into conversations: the first message becomes a head in
 * the category's list and later ones become its contents or are dropped. Spec rows are turned into
 * nodes by make, filed one at a time through Grouped and read back as text, so the order of the
 * rows is part of each case. The two random tests also feed the same messages to
 * ReferenceGrouping, which asks SVConversationGrouping::decide about one head after another, and
 * require the same result from the tree.
 */
#include "RecordModelHelpers.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVConversationGrouping.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One message in short form. A null body means absent and an empty one means present but blank;
// the grouping rules treat the two differently.
struct Spec {
    int row;
    int chat;
    int groupText;
    const char *phone;      // nullptr: absent
    bool imessage = false;
    const char *body = "hi";
    const char *name = "";
    const char *email = nullptr;
    bool parts = false;
};

// Builds a fresh node on each call, which matters because filing changes nodes: a head gains
// contents, and its number and name can grow.
SVMessageNodePtr make(const Spec &s)
{
    auto m = std::make_shared<SVMessageNode>();
    m->setRowId(s.row);
    m->setGroupId(s.chat);
    m->setIsGroupText(s.groupText);
    m->setStrPhone(s.phone ? QString::fromUtf8(s.phone) : QString());
    m->setIsImessageFlag(s.imessage);
    // Null and empty QStrings compare equal in Qt, so only isNull can tell an absent body from a
    // blank one later on.
    m->setContent(s.body ? QString::fromUtf8(s.body) : QString());
    m->setStrName(QString::fromUtf8(s.name));
    m->setImessageEmail(s.email ? QString::fromUtf8(s.email) : QString());
    // One blank piece is enough, as the plain chat rule only asks whether a message without a body
    // has any pieces.
    if (s.parts)
        m->addMessagePieces(std::make_shared<SVMessagePieces>());
    return m;
}

// The conversations as "head row: content rows", e.g. "5:3,7".
std::vector<std::string> conversations(const SVIphoneTreeNodePtr &category)
{
    std::vector<std::string> out;
    for (const auto &record : category->fileChildren()) {
        // The cast is not checked, so the category must hold message nodes only.
        const auto head = std::dynamic_pointer_cast<SVMessageNode>(record);
        std::string text = std::to_string(head->rowId()) + ":";
        // Contents are written in stored order, not sorted, so a wrong insert position shows up. A
        // head without contents gives just "1:".
        for (size_t i = 0; i < head->getContents().size(); ++i) {
            if (i)
                text += ',';
            text += std::to_string(head->getContents()[i]->rowId());
        }
        out.push_back(text);
    }
    return out;
}

struct Grouped {
    SVIphoneTreeController tree;
    SVIphoneTreeNodePtr category;

    explicit Grouped(const std::vector<Spec> &specs) : Grouped(made(specs)) {}
    explicit Grouped(const SVMessageNodeList &messages)
    {
        FakeFileInfo seed(kRecordMessage);
        fileRecord(tree, seed);          // makes the messages category with one head
        category = categoryOfKind(tree, kKindMessages);
        // The seed head goes again before the first message is filed; otherwise it would come
        // first in the conversations read back.
        category->setFileChildren({});
        for (const auto &m : messages) {
            // Messages are handed straight to messageHandle here, not read from a record, so their
            // parent is set by hand.
            m->setPParentNode(category.get());
            EXPECT_EQ(tree.messageHandle(m), 0);
        }
    }
    static SVMessageNodeList made(const std::vector<Spec> &specs)
    {
        SVMessageNodeList messages;
        for (const Spec &s : specs)
            messages.push_back(make(s));
        return messages;
    }
    SVMessageNodePtr head(size_t i) { return recordAt<SVMessageNode>(category, i); }
};

// Messages filed in order, and the conversations they end up in.
struct GroupingCase {
    const char *name;
    std::vector<Spec> messages;
    std::vector<std::string> expected;
};

// Each case gets its own tree, so no head from one case can take messages of the next.
void expectConversations(const std::vector<GroupingCase> &cases)
{
    for (const GroupingCase &c : cases) {
        SCOPED_TRACE(c.name);
        Grouped g(c.messages);
        EXPECT_EQ(conversations(g.category), c.expected);
    }
}

// The number rule needs one SMS and one iMessage side, and one number, hyphens removed, must end
// with the other: 555-1234 becomes 5551234, the tail of +15551234. Messages of chat 0 are not
// joined by chat id but by equal number or e-mail, so the two SMS numbers 5551234 and 1234 stay
// apart there.
TEST(Grouping, ConversationTable)
{
    // In the known body case the head has body a. Row 2 brings b and is kept, row 3 repeats b and
    // row 4 repeats the head's a, so both vanish without starting a head, and row 5 brings c:
    // "1:2,5". In the case of other flags, the third message has the head's own chat and row, so
    // it merges into that head although its flag is 2.
    const std::vector<GroupingCase> cases = {
        {"same number, different chats, both SMS", {{1, 1, 0, "555"}, {2, 2, 0, "555"}}, {"1:", "2:"}},
        {"SMS and iMessage merge, ordered by row",
         {{5, 1, 0, "555"}, {3, 2, 0, "555", true}, {4, 3, 0, "555", true}}, {"5:3,4"}},
        {"hyphens and prefixes", {{1, 1, 0, "555-1234"}, {2, 2, 0, "+15551234", true}}, {"1:2"}},
        {"shorter number matches its tail", {{1, 1, 0, "+15551234"}, {2, 2, 0, "1234", true}}, {"1:2"}},
        {"tail mismatch", {{1, 1, 0, "5551234"}, {2, 2, 0, "5551235", true}}, {"1:", "2:"}},
        {"empty numbers never match", {{1, 1, 0, ""}, {2, 2, 0, "", true}, {3, 3, 0, nullptr, false}},
         {"1:", "2:", "3:"}},
        {"chat messages join their chat",
         {{1, 4, 0, "555"}, {2, 4, 0, "777"}, {3, 4, 1, "888", false, "other"}}, {"1:2,3"}},
        {"chat rule: repeated row dropped", {{1, 4, 0, "555"}, {2, 4, 0, "555"}, {2, 4, 0, "555"}}, {"1:2"}},
        {"chat rule: no body and no parts dropped",
         {{1, 4, 0, "555"}, {2, 4, 0, "555", false, nullptr}, {3, 4, 0, "555", false, nullptr, "", nullptr, true}},
         {"1:3"}},
        {"group text with a known body dropped",
         {{1, 4, 1, "555", false, "a"}, {2, 4, 1, "777", false, "b"}, {3, 4, 1, "888", false, "b"},
          {4, 4, 1, "888", false, "a"}, {5, 4, 1, "888", false, "c"}},
         {"1:2,5"}},
        {"absent bodies are never equal",
         {{1, 4, 1, "555", false, nullptr}, {2, 4, 1, "777", false, nullptr}, {3, 4, 1, "7", false, ""},
          {4, 4, 1, "7", false, ""}},
         {"1:2,3"}},
        {"other group flags pass on", {{1, 4, 0, "555"}, {2, 4, 2, "555"}, {1, 4, 2, "777"}}, {"1:", "2:"}},
        {"chat 0 by phone then e-mail",
         {{1, 0, 0, "555"}, {2, 0, 0, "555"}, {3, 0, 0, "+1", true, "x", "", "a@b"},
          {4, 0, 0, "+2", true, "y", "", "a@b"}, {5, 0, 0, "999"}},
         {"1:2", "3:4", "5:"}},
        {"chat 0 suffix is not equality", {{1, 0, 0, "5551234"}, {2, 0, 0, "1234"}}, {"1:", "2:"}},
        {"chat 0 message taken by number from another chat", {{1, 3, 0, "5551234"}, {2, 0, 0, "1234", true}}, {"1:2"}},
    };
    expectConversations(cases);
}

// A comparison of digits alone, or of a fixed length of tail, would fail here.
// 12345678901234567890 and 99999678901234567890 share their last fifteen characters and differ
// before them, so row 6 must start its own conversation.
TEST(Grouping, NumbersWithLettersOrPastFifteenCharacters)
{
    // Letters count: c1234 is the tail of abc1234, x1234 is not. In the last case a-7890 becomes
    // a7890, which ends xyza7890 but not (1)7890.
    const std::vector<GroupingCase> cases = {
        {"letters", {{1, 1, 0, "abc-1234"}, {2, 2, 0, "c1234", true}, {3, 3, 0, "x1234", true}},
         {"1:2", "3:"}},
        {"longer than fifteen characters",
         {{4, 4, 0, "12345678901234567890"}, {5, 5, 0, "2345678901234567890", true},
          {6, 6, 0, "99999678901234567890", true}, {7, 7, 0, "7890", true}},
         {"4:5,7", "6:"}},
        {"a shorter number under a longer one",
         {{1, 1, 0, "7890"}, {2, 2, 0, "12345678901234567890", true}, {3, 3, 0, "(1)-7890", true}},
         {"1:2,3"}},
        {"a shorter number with letters under a longer one",
         {{1, 1, 0, "a-7890"}, {2, 2, 0, "xyza7890", true}, {3, 3, 0, "(1)-7890", true}},
         {"1:2", "3:"}},
    };
    expectConversations(cases);
}

// A lookup by number has to let go of a head when its number changes. Row 5 starts a third
// conversation because the remaining head with 555 is iMessage too, and the number rule needs one
// of each kind.
TEST(Grouping, AHeadWithJoinedNumbersLeavesTheNumberRule)
{
    Grouped g({{1, 5, 0, "555"},
               {3, 7, 0, "555", true},      // joins by number
               {1, 5, 0, "777"},            // the same message: the head's number becomes "555,777"
               {2, 6, 0, "555", true},      // no longer taken by that head
               {4, 8, 0, "555"},            // taken by the new iMessage head
               {5, 9, 0, "555", true}});
    EXPECT_EQ(conversations(g.category), (std::vector<std::string>{"1:3", "2:4", "5:"}));
    EXPECT_EQ(g.head(0)->strPhone(), QStringLiteral("555,777"));
}

// Rows 3 and 4 have the same chat, number and flags but end up in different conversations, because
// the first head's number became "555,444" in between. An answer remembered for chat 5 must not
// outlive that change.
TEST(Grouping, AChatSeesTheNumberRuleChangeBetweenItsMessages)
{
    Grouped g({{1, 7, 0, "555", true},      // head of chat 7
               {2, 5, 0, "999"},            // head of chat 5
               {3, 5, 0, "555"},            // the earlier head of chat 7 takes it by number
               {1, 7, 0, "444", true},      // the same message: that head leaves the number rule
               {4, 5, 0, "555"}});          // so its own chat takes this one
    EXPECT_EQ(conversations(g.category), (std::vector<std::string>{"1:3", "2:4"}));
}

// Chat joins append at the end, while a number join sorts the whole list by row. Before c arrives
// the list is a, b, p, q with rows 4, 4, 6, 2; adding c sorts it to q, a, b, c, p.
TEST(Grouping, NumberJoinsKeepAStableRowOrder)
{
    // Told apart by their bodies: rows 4 come in as a, b and c and stay in that order, also
    // when other messages have put the contents out of row order before.
    Grouped g({{5, 1, 0, "555"},
               {6, 1, 0, "555", false, "p"},
               {4, 2, 0, "555", true, "a"},
               {4, 3, 0, "555", true, "b"},
               {2, 1, 0, "555", false, "q"},
               {4, 4, 0, "555", true, "c"},
               {3, 1, 0, "555", false, "r"},
               {1, 5, 0, "555", true, "d"},
               {9, 6, 0, "555", true, "e"},
               {6, 7, 0, "555", true, "f"}});
    std::string bodies;
    for (const auto &m : g.head(0)->getContents())
        bodies += m->content().toStdString();
    EXPECT_EQ(bodies, "dqrabcpfe");
    EXPECT_EQ(conversations(g.category), (std::vector<std::string>{"5:1,2,3,4,4,4,6,6,9"}));
}

// Messages with the head's chat and row are the same group text for another participant: they
// extend the head's number and name and do not become contents. Row 11 is a different row of that
// chat, so it does.
TEST(Grouping, GroupHeadsCollectTheirParticipants)
{
    Grouped g({{10, 7, 1, "111", false, "hi", "Ann"},
               {10, 7, 1, "222", false, "hi", "Bob"},
               {10, 7, 1, "333", false, "hi", ""},
               {10, 7, 1, "444", false, "hi", "Bob"},
               {11, 7, 1, "222", false, "next"},
               // Another chat with "111" and the other flag: the head's joined numbers never match.
               {12, 9, 0, "111", true}});
    EXPECT_EQ(conversations(g.category), (std::vector<std::string>{"10:11", "12:"}));
    EXPECT_EQ(g.head(0)->strPhone(), QStringLiteral("111,222,333,444"));
    // A name is compared with the head's joined names, so a repeated participant repeats.
    EXPECT_EQ(g.head(0)->strName(), QStringLiteral("Ann,Bob,Bob"));

    // A head without a name takes the first one as it is, with no comma in front.
    Grouped unnamed({{10, 7, 1, "111"}, {10, 7, 1, "222", false, "hi", "Cy"}});
    EXPECT_EQ(unnamed.head(0)->strName(), QStringLiteral("Cy"));
}

// Three messages in two conversations count as two records, and the seed head removed by Grouped
// must not be counted either.
TEST(Grouping, RecordCountCountsHeads)
{
    Grouped g({{1, 1, 0, "5"}, {2, 1, 0, "5"}, {3, 2, 0, "6"}});
    g.tree.refreshTheTreeNodeName(*g.category);
    g.tree.doAllFileCount();
    EXPECT_EQ(g.tree.haveFindFilesNum(), 2);
    EXPECT_EQ(g.category->nodeName(), QStringLiteral("Messages (2)"));
    EXPECT_EQ(g.tree.messageHandle(nullptr), -1);
}

// A plain visit of every head, the grouping rules applied in order.
class ReferenceGrouping
{
public:
    // The first head whose decision is not Next settles the matter. The method returns even if
    // that head drops the message, so a repeat is neither offered to later heads nor made a head
    // itself.
    void file(const SVMessageNodePtr &m)
    {
        using D = SVConversationGrouping::Decision;
        for (const auto &h : heads) {
            const D d = SVConversationGrouping::decide(*h, *m);
            if (d == D::Next)
                continue;
            auto &contents = h->getContents();
            const auto hasRow = [&] {
                return std::any_of(contents.begin(), contents.end(), [&](const auto &c) { return c->rowId() == m->rowId(); });
            };
            const auto hasBody = [&] {
                // Absent bodies are ruled out first, because the plain comparison would let them
                // match a blank one.
                return std::any_of(contents.begin(), contents.end(), [&](const auto &c) {
                    return !c->content().isNull() && !m->content().isNull() && c->content() == m->content();
                });
            };
            if (d == D::NumberJoin) {
                // Appending before a stable sort puts the message behind others of the same row.
                // No other rule here reorders the contents.
                contents.push_back(m);
                std::stable_sort(contents.begin(), contents.end(), [](const auto &a, const auto &b) { return a->rowId() < b->rowId(); });
            } else if (d == D::SameMessage) {
                h->setStrPhone(h->strPhone() + "," + m->strPhone());
                if (m->strName() != h->strName() && !m->strName().isEmpty())
                    h->setStrName(h->strName().isEmpty() ? m->strName() : h->strName() + "," + m->strName());
            } else if (d == D::GroupText) {
                // The head is not among its own contents, so its body needs a comparison of its
                // own.
                const bool same = !m->content().isNull() && !h->content().isNull() && m->content() == h->content();
                if (!same && !hasBody())
                    contents.push_back(m);
            } else if (d == D::PlainText) {
                // Here a repeat is judged by row, not by body as for group texts, so two plain
                // messages may say the same thing.
                if ((!m->content().isNull() || !m->getMessagePieces().empty()) && !hasRow())
                    contents.push_back(m);
            } else {
                contents.push_back(m);
            }
            return;
        }
        heads.push_back(m);
    }
    // Kept in order of creation, which decides who wins when several heads would accept a message.
    SVMessageNodeList heads;
};

std::string describe(const SVMessageNodeList &heads)
{
    std::string out;
    for (const auto &h : heads) {
        out += std::to_string(h->rowId()) + "[" + h->strPhone().toStdString() + "|" + h->strName().toStdString() + "]:";
        for (const auto &c : h->getContents())
            out += std::to_string(c->rowId()) + ",";
        out += " ";
    }
    return out;
}

// Small ranges force collisions: 60 messages share 25 rows, 4 chats including chat 0, and 3 flags.
// The fixed seed makes a failing round repeatable.
TEST(Grouping, IndexedGroupingMatchesAVisitOfEveryHead)
{
    const std::vector<const char *> phones = {"555-1234", "+15551234", "5551234", "1234", "34", "",
                                              nullptr, "777", "a,b", "-", "99-9"};
    const std::vector<const char *> emails = {nullptr, "", "x@y", "z@w"};
    const std::vector<const char *> bodies = {"hi", "yo", nullptr, ""};
    const std::vector<const char *> names = {"", "Ann", "Bob"};
    std::mt19937 random(12345);
    const auto pick = [&](const auto &list) { return list[random() % list.size()]; };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<Spec> specs;
        // The draws stand in braces, which are evaluated from left to right, so their order does
        // not depend on the compiler.
        for (int i = 0; i < 60; ++i)
            specs.push_back({int(random() % 25), int(random() % 4), int(random() % 3), pick(phones),
                             random() % 2 == 0, pick(bodies), pick(names), pick(emails), random() % 3 == 0});
        Grouped indexed(specs);
        ReferenceGrouping reference;
        // The reference gets its own nodes; with shared ones both sides would append to the same
        // heads.
        for (const Spec &s : specs)
            reference.file(make(s));
        SVMessageNodeList heads;
        for (const auto &r : indexed.category->fileChildren())
            heads.push_back(std::dynamic_pointer_cast<SVMessageNode>(r));
        ASSERT_EQ(describe(heads), describe(reference.heads));
    }
}

TEST(Grouping, IndexedGroupingKeepsEveryMessageWhereAVisitPutsIt)
{
    // Longer runs over numbers that share tails, numbers past fifteen characters and numbers
    // with letters; every message is dated with its filing index, which grouping never reads,
    // so messages of the same row are told apart.
    const std::vector<const char *> phones = {"555-1234", "+15551234", "5551234", "1234", "34", "4", "",
                                              nullptr, "777", "a,b", "-", "99-9", "x1234", "ab-34",
                                              "123456789012345671234", "9012345671234",
                                              "000123456789012345671234", "+1-555-123-4"};
    const std::vector<const char *> emails = {nullptr, "", "x@y", "z@w"};
    const std::vector<const char *> bodies = {"hi", "yo", nullptr, ""};
    const std::vector<const char *> names = {"", "Ann", "Bob"};
    std::mt19937 random(777);
    const auto pick = [&](const auto &list) { return list[random() % list.size()]; };
    // Writes the filing index instead of the row, so a swap of two messages with the same row is
    // noticed.
    const auto dated = [](const SVMessageNodeList &heads) {
        std::string out;
        for (const auto &h : heads) {
            out += h->date().toStdString() + "[" + h->strPhone().toStdString() + "]:";
            for (const auto &c : h->getContents())
                out += c->date().toStdString() + ",";
            out += " ";
        }
        return out;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Spec> specs;
        // Gives 20 to 219 messages for only 40 rows and 6 chats.
        const int count = 20 + int(random() % 200);
        for (int i = 0; i < count; ++i)
            specs.push_back({int(random() % 40), int(random() % 6), int(random() % 3), pick(phones),
                             random() % 2 == 0, pick(bodies), pick(names), pick(emails), random() % 3 == 0});
        SVMessageNodeList indexedMessages;
        ReferenceGrouping reference;
        for (size_t i = 0; i < specs.size(); ++i) {
            indexedMessages.push_back(make(specs[i]));
            indexedMessages.back()->setDate(QString::number(i));
            auto m = make(specs[i]);
            m->setDate(QString::number(i));
            reference.file(m);
        }
        Grouped indexed(indexedMessages);
        SVMessageNodeList heads;
        for (const auto &r : indexed.category->fileChildren())
            heads.push_back(std::dynamic_pointer_cast<SVMessageNode>(r));
        ASSERT_EQ(dated(heads), dated(reference.heads));
        // The dated text leaves out names and rows, so the fuller one is compared too.
        ASSERT_EQ(describe(heads), describe(reference.heads));
    }
}

} // namespace
