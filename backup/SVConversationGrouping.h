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
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>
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
        int chat = 0;                 // the head's chat number and row, as in its node
        int row = 0;
        size_t contentsSeen = 0;
        bool contentsSorted = true;   // contents in ascending row order
        int lastRow = 0;              // row of the last content, when there is one
        // The row and body sets are filled only once a rule asks for them.
        bool rowsKept = false;
        bool bodiesKept = false;
        QSet<int> contentRowIds;
        QSet<QString> contentBodies;
        QString indexedNumber;        // hyphen-free number in the number index, or null
        // The number rule's answer for the last message of this head's chat that was looked
        // up, kept while that index stays as it was.
        uint64_t rememberedKey = 0;
        uint64_t rememberedGeneration = 0;  // of that index; 0 for none
        int rememberedFlag = 0;
        int rememberedTaker = -1;
    };

    // Heads in ascending position by a 64-bit key, each with its chat so that a lookup need
    // not visit the head. Open addressing in one array: it grows by doubling, not by the many
    // small blocks of a chained table.
    class PositionIndex
    {
    public:
        struct Entry {
            int position;
            int chat;
        };
        struct Slot {
            uint64_t key = 0;
            Entry first{kFree, 0};    // kNone once its heads are gone: probes go on past it
            int rest = -1;            // the list of the others in rests_, if there are any
        };
        static constexpr int kNone = -1;
        static constexpr int kFree = -2;

        void add(uint64_t key, Entry entry);  // after every entry of a lower position
        void remove(uint64_t key, int position);
        const Slot *find(uint64_t key) const;
        std::span<const Entry> rest(const Slot &slot) const;
        void clear();

    private:
        size_t slotOf(uint64_t key) const;
        void grow();

        std::vector<Slot> slots_;     // a power of two of them
        size_t used_ = 0;
        std::vector<std::vector<Entry>> rests_;
    };

    struct Taker {
        int position = -1;
        Decision decision = Decision::Next;
    };

    // The decision of a head of a chat other than 0 on a message of the same chat.
    static Decision decideInChat(int headRow, const SVMessageNode &message);
    void sync(const SVIphoneTreeNodePtr &category);
    void syncContents(Head &head);
    void keepRows(Head &head);
    void keepBodies(Head &head);
    bool hasRow(Head &head, int rowId);
    void addHead(const SVMessageNodePtr &message);
    void indexNumber(int position);
    void unindexNumber(int position);
    Taker firstTaker(const SVMessageNode &message);
    Taker firstTakerByVisit(const SVMessageNode &message) const;
    int firstByNumber(QStringView number, int flag, int chat) const;
    int firstByNumberThrough(Head &head, QStringView number, int flag);
    void apply(Head &head, Decision decision, const SVMessageNodePtr &message);
    void addContent(Head &head, const SVMessageNodePtr &message);

    std::weak_ptr<SVIphoneTreeNode> category_;
    size_t filedCount_ = 0;
    std::vector<Head> heads_;
    QHash<int, int> firstOfChat_;
    QHash<QPair<int, int>, int> byChatRow_;
    QHash<QString, int> chatZeroPhone_;
    QHash<QString, int> chatZeroEmail_;
    // By the head's iMessage flag, keyed by the text (see SuffixKey): whole numbers, every
    // suffix of each number, and how many numbers there are of each length.
    std::array<PositionIndex, 2> byNumber_;
    std::array<PositionIndex, 2> bySuffix_;
    std::array<std::vector<int>, 2> numberLengths_;
    std::array<uint64_t, 2> numberGenerations_{1, 1};   // counts the changes of each
};
