// Files messages into conversations. A message joins the conversation of the first head (in
// filing order) that takes it under the grouping rules, or becomes a new head. The heads are
// indexed by chat number, by number (every suffix, without hyphens) and by the chat-0 phone and
// e-mail handle, so finding that head costs a few lookups instead of a visit of every head.
#pragma once

#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

class SVConversationGrouping
{
public:
    // How one head treats a message; Next leaves it to the following heads.
    enum class Decision { Next, NumberJoin, SameMessage, GroupText, PlainText, ChatZero };

    static Decision decide(const SVMessageNode &head, const SVMessageNode &message);

    // Files message under the messages category.
    void file(const SVIphoneTreeNodePtr &category, const SVMessageNodePtr &message);
    void reset();

private:
    struct Head {
        SVMessageNodePtr node;
        size_t contentsSeen = 0;
        QSet<int> contentRowIds;
        QSet<QString> contentBodies;
        QString indexedNumber;        // hyphen-free number in the number index, or null
    };

    void sync(const SVIphoneTreeNodePtr &category);
    void syncContents(Head &head);
    void addHead(const SVMessageNodePtr &message);
    void indexNumber(int position);
    void unindexNumber(int position);
    int firstTaker(const SVMessageNode &message);
    int firstTakerByVisit(const SVMessageNode &message) const;
    int firstTakerIn(const std::vector<int> *positions, const SVMessageNode &message) const;
    void apply(Head &head, Decision decision, const SVMessageNodePtr &message);

    std::weak_ptr<SVIphoneTreeNode> category_;
    size_t filedCount_ = 0;
    std::vector<Head> heads_;
    QHash<int, std::vector<int>> byChat_;
    QHash<QPair<int, int>, int> byChatRow_;
    QHash<QString, int> chatZeroPhone_;
    QHash<QString, int> chatZeroEmail_;
    // By the head's iMessage flag: exact numbers, and every suffix of each number.
    std::array<QHash<QString, std::vector<int>>, 2> byNumber_;
    std::array<QHash<QString, std::vector<int>>, 2> bySuffix_;
};
