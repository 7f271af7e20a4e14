#include "RecordModelHelpers.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVConversationGrouping.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

#include <random>

namespace {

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

SVMessageNodePtr make(const Spec &s)
{
    auto m = std::make_shared<SVMessageNode>();
    m->setRowId(s.row);
    m->setGroupId(s.chat);
    m->setIsGroupText(s.groupText);
    m->setStrPhone(s.phone ? QString::fromUtf8(s.phone) : QString());
    m->setIsImessageFlag(s.imessage);
    m->setContent(s.body ? QString::fromUtf8(s.body) : QString());
    m->setStrName(QString::fromUtf8(s.name));
    m->setImessageEmail(s.email ? QString::fromUtf8(s.email) : QString());
    if (s.parts)
        m->addMessagePieces(std::make_shared<SVMessagePieces>());
    return m;
}

// The conversations as "head row: content rows", e.g. "5:3,7".
std::vector<std::string> conversations(const SVIphoneTreeNodePtr &category)
{
    std::vector<std::string> out;
    for (const auto &record : category->fileChildren()) {
        const auto head = std::dynamic_pointer_cast<SVMessageNode>(record);
        std::string text = std::to_string(head->rowId()) + ":";
        for (size_t i = 0; i < head->getContents().size(); ++i)
            text += (i ? "," : "") + std::to_string(head->getContents()[i]->rowId());
        out.push_back(text);
    }
    return out;
}

struct Grouped {
    SVIphoneTreeController tree;
    SVIphoneTreeNodePtr category;

    explicit Grouped(const std::vector<Spec> &specs)
    {
        FakeFileInfo seed(kRecordMessage);
        fileRecord(tree, seed);          // makes the messages category with one head
        category = categoryOfKind(tree, kKindMessages);
        category->setFileChildren({});
        for (const Spec &s : specs) {
            auto m = make(s);
            m->setPParentNode(category.get());
            EXPECT_EQ(tree.messageHandle(m), 0);
        }
    }
    SVMessageNodePtr head(size_t i) { return recordAt<SVMessageNode>(category, i); }
};

TEST(Grouping, ConversationTable)
{
    struct Case {
        const char *name;
        std::vector<Spec> messages;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grouped g(c.messages);
        EXPECT_EQ(conversations(g.category), c.expected);
    }
}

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

    Grouped unnamed({{10, 7, 1, "111"}, {10, 7, 1, "222", false, "hi", "Cy"}});
    EXPECT_EQ(unnamed.head(0)->strName(), QStringLiteral("Cy"));
}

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
                return std::any_of(contents.begin(), contents.end(), [&](const auto &c) {
                    return !c->content().isNull() && !m->content().isNull() && c->content() == m->content();
                });
            };
            if (d == D::NumberJoin) {
                contents.push_back(m);
                std::stable_sort(contents.begin(), contents.end(), [](const auto &a, const auto &b) { return a->rowId() < b->rowId(); });
            } else if (d == D::SameMessage) {
                h->setStrPhone(h->strPhone() + "," + m->strPhone());
                if (m->strName() != h->strName() && !m->strName().isEmpty())
                    h->setStrName(h->strName().isEmpty() ? m->strName() : h->strName() + "," + m->strName());
            } else if (d == D::GroupText) {
                const bool same = !m->content().isNull() && !h->content().isNull() && m->content() == h->content();
                if (!same && !hasBody())
                    contents.push_back(m);
            } else if (d == D::PlainText) {
                if ((!m->content().isNull() || !m->getMessagePieces().empty()) && !hasRow())
                    contents.push_back(m);
            } else {
                contents.push_back(m);
            }
            return;
        }
        heads.push_back(m);
    }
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
        for (int i = 0; i < 60; ++i)
            specs.push_back({int(random() % 25), int(random() % 4), int(random() % 3), pick(phones),
                             random() % 2 == 0, pick(bodies), pick(names), pick(emails), random() % 3 == 0});
        Grouped indexed(specs);
        ReferenceGrouping reference;
        for (const Spec &s : specs)
            reference.file(make(s));
        SVMessageNodeList heads;
        for (const auto &r : indexed.category->fileChildren())
            heads.push_back(std::dynamic_pointer_cast<SVMessageNode>(r));
        ASSERT_EQ(describe(heads), describe(reference.heads));
    }
}

} // namespace
