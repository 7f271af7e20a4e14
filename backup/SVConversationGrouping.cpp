/*
 * Groups messages into conversations. file() gives a message to the first listed head that takes
 * it, or lists it in the category as a new head. decide() holds the rules for one head and one
 * message; firstTaker() has to find the same head as asking decide() down the list, but does so
 * through lookups by chat, row, phone, e-mail and number ending. apply() then stores, merges or
 * drops the message. sync() runs first, since the lookups hold positions in heads_ that are valid
 * for one category only. A rule changed in decide() has to change in firstTaker() too.
 */
#include "backup/SVConversationGrouping.h"

#include "backup/SVRecordText.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

QString withoutHyphens(const QString &number)
{
    if (!number.contains(QLatin1Char('-')))
        return number;
    QString n = number;
    n.remove(QLatin1Char('-'));
    return n;
}

// The numbers without their hyphens agree over the length of the shorter one, which is not empty.
bool tailsMatch(QStringView p, QStringView q)
{
    // Compares from the right and skips hyphens on both sides: "+1-555-1234" and "555-1234" agree
    // on seven digits before the shorter one runs out. An empty number, or one of hyphens only,
    // never gets to a comparison and matches nothing.
    qsizetype i = p.size();
    qsizetype j = q.size();
    bool compared = false;
    for (;;) {
        while (i > 0 && p[i - 1] == u'-')
            --i;
        while (j > 0 && q[j - 1] == u'-')
            --j;
        if (i == 0 || j == 0)
            return compared;
        if (p[i - 1] != q[j - 1])
            return false;
        compared = true;
        --i;
        --j;
    }
}

// The key of a number's suffix, extended by one character on its left at a time. A suffix of
// up to 15 dial characters is its own key, four bits a character, so it matches no other text;
// any other suffix is hashed, and the heads found under it are checked against the number.
class SuffixKey
{
public:
    void extend(QChar c)
    {
        hash_ = (hash_ ^ c.unicode()) * 0x100000001b3ULL;
        const uint64_t code = dialCode(c);
        // The first character read, the rightmost, takes the lowest four bits. For "12" the "2"
        // gives 3 and the "1" gives 2 << 4, together 0x23. Codes start at 1, so "0" (0x1) and "00"
        // (0x11) differ without storing the length. Once a character has no code or the sixteenth
        // arrives, the key stays hashed for every longer suffix.
        if (exact_ && code != 0 && length_ < 15)
            code_ |= code << (4 * length_);
        else
            exact_ = false;
        ++length_;
    }
    bool exact() const { return exact_; }
    // Exact keys have the top four bits set and hashed keys have them clear, so the two sorts
    // never collide. Fifteen characters of four bits fill just the 60 bits below the tag.
    uint64_t key() const { return exact_ ? kExactTag | code_ : hash_ & ~kExactTag; }

private:
    static constexpr uint64_t kExactTag = 0xfULL << 60;

    static uint64_t dialCode(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return uint64_t(u - u'0') + 1;
        return u == u'+' ? 11 : u == u'*' ? 12 : u == u'#' ? 13 : 0;
    }

    uint64_t hash_ = 0xcbf29ce484222325ULL;
    uint64_t code_ = 0;
    int length_ = 0;
    bool exact_ = true;
};

bool byRow(const SVMessageNodePtr &a, const SVMessageNodePtr &b)
{
    // hasRow() searches by rowId in lists sorted with this, so both have to order the same way.
    return ClassSort_id(*a, *b) < 0;
}

} // namespace

// Keeps the top bits of the product, four of them for 16 slots. The table size has to be a power
// of two and not 0, so callers check for an empty table or grow it first.
size_t SVConversationGrouping::PositionIndex::slotOf(uint64_t key) const
{
    // The high bits of a multiple spread keys that differ only in a few bits.
    return size_t((key * 0x9e3779b97f4a7c15ULL) >> (64 - std::countr_zero(slots_.size())));
}

void SVConversationGrouping::PositionIndex::grow()
{
    // Only slots with an entry are carried over, so growing also drops keys whose entries were all
    // removed. The new table is at most a quarter full: 5 live slots need 20 places and get 32.
    size_t live = 0;
    for (const Slot &slot : slots_)
        live += slot.first.position >= 0 ? 1 : 0;
    size_t size = 16;
    while (size < 4 * live)
        size *= 2;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    used_ = live;
    for (Slot &slot : old) {
        if (slot.first.position < 0)
            continue;
        size_t i = slotOf(slot.key);
        while (slots_[i].first.position != kFree)
            i = (i + 1) & (size - 1);
        // The copied slot keeps its index into rests_, which is why rests_ is not touched here.
        slots_[i] = slot;
    }
}

void SVConversationGrouping::PositionIndex::add(uint64_t key, Entry entry)
{
    // Keeps at least half of the slots free, so the probe loops here and in find() always reach a
    // free one. It also makes the first table, as 2 > 0 on an empty one.
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    for (size_t i = slotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        Slot &slot = slots_[i];
        if (slot.first.position == kFree) {
            slot.key = key;
            ++used_;
        } else if (slot.key != key) {
            continue;
        }
        // Entries under one key have to be added in ascending position: firstByNumber() stops at
        // the first one that fits. Heads are indexed as they are appended, which gives that order.
        if (slot.first.position >= 0) {
            if (slot.rest < 0) {
                slot.rest = int(rests_.size());
                rests_.emplace_back();
            }
            rests_[size_t(slot.rest)].push_back(entry);
        } else {
            slot.first = entry;
        }
        return;
    }
}

void SVConversationGrouping::PositionIndex::remove(uint64_t key, int position)
{
    Slot *slot = const_cast<Slot *>(find(key));
    if (!slot)
        return;
    std::vector<Entry> *rest = slot->rest >= 0 ? &rests_[size_t(slot->rest)] : nullptr;
    if (slot->first.position != position) {
        if (rest)
            std::erase_if(*rest, [position](const Entry &e) { return e.position == position; });
    } else if (!rest || rest->empty()) {
        // Marks the slot as emptied rather than free, since find() would stop at a free slot and
        // miss keys placed beyond it. The key stays, so a later add of the same key uses the slot
        // again.
        slot->first.position = kNone;
    } else {
        // The lowest remaining position moves up, which keeps first ahead of the rest.
        slot->first = rest->front();
        rest->erase(rest->begin());
    }
}

const SVConversationGrouping::PositionIndex::Slot *SVConversationGrouping::PositionIndex::find(uint64_t key) const
{
    if (slots_.empty())
        return nullptr;
    for (size_t i = slotOf(key); slots_[i].first.position != kFree; i = (i + 1) & (slots_.size() - 1))
        if (slots_[i].key == key)
            return &slots_[i];
    return nullptr;
}

std::span<const SVConversationGrouping::PositionIndex::Entry>
SVConversationGrouping::PositionIndex::rest(const Slot &slot) const
{
    if (slot.rest < 0)
        return {};
    return rests_[size_t(slot.rest)];
}

void SVConversationGrouping::PositionIndex::clear()
{
    // With no slots, find() returns at once and the next add() builds a new table.
    slots_ = {};
    used_ = 0;
    rests_ = {};
}

SVConversationGrouping::Decision SVConversationGrouping::decide(const SVMessageNode &head,
                                                                const SVMessageNode &message)
{
    // Different chats meet only by number, and only when one side is iMessage and the other is
    // not. A message number holding "," skips this rule and goes on to the chat rules even for a
    // head of another chat.
    if (message.groupId() != head.groupId() && !message.strPhone().contains(QLatin1Char(','))) {
        // A head number holding "," is compared whole, so it never equals the message's.
        const bool match = !head.strPhone().contains(QLatin1Char(','))
                           && tailsMatch(head.strPhone(), message.strPhone());
        return match && message.isImessageFlag() != head.isImessageFlag() ? Decision::NumberJoin
                                                                          : Decision::Next;
    }
    if (head.groupId() != 0)
        return decideInChat(head.rowId(), message);
    // In chat 0 the whole text has to be equal, hyphens included; empty values never join two
    // messages.
    if (!message.strPhone().isEmpty() && message.strPhone() == head.strPhone())
        return Decision::ChatZero;
    if (!message.imessageEmail().isEmpty() && message.imessageEmail() == head.imessageEmail())
        return Decision::ChatZero;
    return Decision::Next;
}

SVConversationGrouping::Decision SVConversationGrouping::decideInChat(int headRow, const SVMessageNode &message)
{
    if (message.groupId() == 0)
        return Decision::Next;
    // Tested before the group flag, so a second record of the head's own row is merged into the
    // head rather than stored under it.
    if (message.rowId() == headRow)
        return Decision::SameMessage;
    if (message.isGroupText() == 1)
        return Decision::GroupText;
    if (message.isGroupText() == 0)
        return Decision::PlainText;
    // With another group flag only the equal row above joins; firstTaker() relies on this when it
    // looks up by chat and row.
    return Decision::Next;
}

void SVConversationGrouping::reset()
{
    category_.reset();
    filedCount_ = 0;
    heads_.clear();
    firstOfChat_.clear();
    byChatRow_.clear();
    chatZeroPhone_.clear();
    chatZeroEmail_.clear();
    for (auto &index : byNumber_)
        index.clear();
    for (auto &index : bySuffix_)
        index.clear();
    for (auto &lengths : numberLengths_)
        lengths.clear();
}

void SVConversationGrouping::sync(const SVIphoneTreeNodePtr &category)
{
    // The lookups are kept while the category and its child count are unchanged; file() updates
    // the count after its own additions, so filing a run of messages rebuilds nothing.
    if (category_.lock() == category && filedCount_ == category->fileChildren().size())
        return;
    reset();
    category_ = category;
    // Children that are not messages get no head, so a position in heads_ is not an index into the
    // category's children.
    for (const SVRecordNodePtr &record : category->fileChildren())
        if (auto message = std::dynamic_pointer_cast<SVMessageNode>(record))
            addHead(message);
    filedCount_ = category->fileChildren().size();
}

void SVConversationGrouping::syncContents(Head &head)
{
    const SVMessageNodeList &contents = head.node->getContents();
    // A size differing from the one apply() last noted means the contents changed elsewhere.
    // Everything derived from them is then recomputed, and the row and body sets are dropped until
    // needed.
    if (head.contentsSeen == contents.size())
        return;
    head.contentsSorted = std::is_sorted(contents.begin(), contents.end(), byRow);
    head.lastRow = contents.empty() ? 0 : contents.back()->rowId();
    head.rowsKept = false;
    head.bodiesKept = false;
    head.contentRowIds.clear();
    head.contentBodies.clear();
    head.contentsSeen = contents.size();
}

// Built on first need; from then on apply() adds each stored row, so the set stays complete.
void SVConversationGrouping::keepRows(Head &head)
{
    if (head.rowsKept)
        return;
    for (const SVMessageNodePtr &message : head.node->getContents())
        head.contentRowIds.insert(message->rowId());
    head.rowsKept = true;
}

void SVConversationGrouping::keepBodies(Head &head)
{
    if (head.bodiesKept)
        return;
    // Null bodies are left out, as apply() does not look them up either.
    for (const SVMessageNodePtr &message : head.node->getContents())
        if (!message->content().isNull())
            head.contentBodies.insert(message->content());
    head.bodiesKept = true;
}

bool SVConversationGrouping::hasRow(Head &head, int rowId)
{
    // Sorted contents need no set. With rows 3, 5, 9, row 10 is new at once and row 5 is found by
    // binary search. Once the set exists it is used even if the contents are sorted.
    if (head.contentsSorted && !head.rowsKept) {
        const SVMessageNodeList &contents = head.node->getContents();
        // Rows mostly come in ascending order: a row past the last is new.
        if (contents.empty() || head.lastRow < rowId)
            return false;
        const auto it = std::lower_bound(contents.begin(), contents.end(), rowId,
                                         [](const SVMessageNodePtr &m, int row) { return m->rowId() < row; });
        return it != contents.end() && (*it)->rowId() == rowId;
    }
    keepRows(head);
    return head.contentRowIds.contains(rowId);
}

void SVConversationGrouping::addHead(const SVMessageNodePtr &message)
{
    const int position = int(heads_.size());
    heads_.push_back(Head{});
    heads_.back().node = message;
    heads_.back().chat = message->groupId();
    heads_.back().row = message->rowId();
    syncContents(heads_.back());
    // The lookups keep the first position for a key and ignore later ones, since the earliest head
    // in the list wins.
    if (!firstOfChat_.contains(message->groupId()))
        firstOfChat_.insert(message->groupId(), position);
    const QPair<int, int> chatRow{message->groupId(), message->rowId()};
    if (!byChatRow_.contains(chatRow))
        byChatRow_.insert(chatRow, position);
    if (message->groupId() == 0) {
        if (!message->strPhone().isEmpty() && !chatZeroPhone_.contains(message->strPhone()))
            chatZeroPhone_.insert(message->strPhone(), position);
        if (!message->imessageEmail().isEmpty() && !chatZeroEmail_.contains(message->imessageEmail()))
            chatZeroEmail_.insert(message->imessageEmail(), position);
    }
    indexNumber(position);
}

void SVConversationGrouping::indexNumber(int position)
{
    Head &head = heads_[size_t(position)];
    const QString number = withoutHyphens(head.node->strPhone());
    // A number holding "," is never matched by the number rule.
    if (number.isEmpty() || number.contains(QLatin1Char(',')))
        return;
    // Kept because the node's number may change later, while removal needs the exact text that was
    // indexed.
    head.indexedNumber = number;
    const int flag = head.node->isImessageFlag() ? 1 : 0;
    const PositionIndex::Entry entry{position, head.chat};
    SuffixKey key;
    // Files the head under every suffix: "5551234" goes in under "4", "34" and so on to all seven
    // digits. After the loop the key is that of the whole number, which byNumber_ uses.
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        key.extend(number[i]);
        bySuffix_[flag].add(key.key(), entry);
    }
    byNumber_[flag].add(key.key(), entry);
    // Any change to the index outdates the answers remembered by heads.
    ++numberGenerations_[flag];
    std::vector<int> &lengths = numberLengths_[flag];
    if (lengths.size() <= size_t(number.size()))
        lengths.resize(size_t(number.size()) + 1, 0);
    ++lengths[size_t(number.size())];
}

void SVConversationGrouping::unindexNumber(int position)
{
    Head &head = heads_[size_t(position)];
    // Null means never indexed or already removed, as when a third record of the same message
    // arrives.
    if (head.indexedNumber.isNull())
        return;
    // Picks the index the head was added to, so the flag must not change while the head is
    // indexed.
    const int flag = head.node->isImessageFlag() ? 1 : 0;
    SuffixKey key;
    for (qsizetype i = head.indexedNumber.size() - 1; i >= 0; --i) {
        key.extend(head.indexedNumber[i]);
        bySuffix_[flag].remove(key.key(), position);
    }
    byNumber_[flag].remove(key.key(), position);
    ++numberGenerations_[flag];
    --numberLengths_[flag][size_t(head.indexedNumber.size())];
    head.indexedNumber = QString();
}

// Finds the lowest position whose number and the given one agree at the end. For "15551234", a
// head "5551234" is found in byNumber_ at length 7, and "+15551234" in bySuffix_ under the full
// key. Equal numbers are also found in bySuffix_. An empty number runs neither loop and gives -1.
int SVConversationGrouping::firstByNumber(QStringView number, int flag, int chat) const
{
    int first = -1;
    // The first head listed before the one found so far that matches; one of the message's own
    // chat goes by the chat rules.
    const auto keepFirst = [&](const PositionIndex &index, const SuffixKey &key) {
        const PositionIndex::Slot *slot = index.find(key.key());
        if (!slot || slot->first.position < 0)
            return;
        // Whether to stop at e: it is past the head found, or it takes the message.
        const auto stopsAt = [&](const PositionIndex::Entry &e) {
            if (first >= 0 && e.position >= first)
                return true;
            // Hashed keys may collide, so only those are compared as text.
            if (e.chat == chat || (!key.exact() && !tailsMatch(heads_[size_t(e.position)].indexedNumber, number)))
                return false;
            first = e.position;
            return true;
        };
        if (stopsAt(slot->first))
            return;
        for (const PositionIndex::Entry &e : index.rest(*slot))
            if (stopsAt(e))
                return;
    };
    const std::vector<int> &lengths = numberLengths_[size_t(flag)];
    SuffixKey key;
    for (qsizetype length = 1; length <= number.size(); ++length) {
        key.extend(number[number.size() - length]);
        // Heads whose whole number is a shorter suffix of this one.
        if (length < number.size() && size_t(length) < lengths.size() && lengths[size_t(length)] > 0)
            keepFirst(byNumber_[size_t(flag)], key);
    }
    // Heads whose number ends with this one, when a number is that long.
    for (size_t length = size_t(number.size()); length > 0 && length < lengths.size(); ++length) {
        if (lengths[length] > 0) {
            keepFirst(bySuffix_[size_t(flag)], key);
            // One lookup covers all longer numbers, as each is filed under this suffix whatever
            // its length.
            break;
        }
    }
    return first;
}

SVConversationGrouping::Taker SVConversationGrouping::firstTakerByVisit(const SVMessageNode &message) const
{
    // The plain form of the search, whose result the lookups in firstTaker() have to reproduce.
    for (size_t i = 0; i < heads_.size(); ++i)
        if (const Decision decision = decide(*heads_[i].node, message); decision != Decision::Next)
            return {int(i), decision};
    return {};
}

int SVConversationGrouping::firstByNumberThrough(Head &head, QStringView number, int flag)
{
    // Only a number that is its own key is remembered: comparing it reads no text.
    SuffixKey key;
    for (qsizetype i = number.size() - 1; i >= 0; --i)
        key.extend(number[i]);
    if (!key.exact())
        return firstByNumber(number, flag, head.chat);
    const uint64_t generation = numberGenerations_[size_t(flag)];
    // The answer depends on the number, the flag, the chat and the index. The chat is the head's
    // own and fixed, so comparing the other three is enough.
    if (head.rememberedGeneration != generation || head.rememberedFlag != flag || head.rememberedKey != key.key()) {
        head.rememberedTaker = firstByNumber(number, flag, head.chat);
        head.rememberedKey = key.key();
        head.rememberedFlag = flag;
        head.rememberedGeneration = generation;
    }
    return head.rememberedTaker;
}

SVConversationGrouping::Taker SVConversationGrouping::firstTaker(const SVMessageNode &message)
{
    // A number holding "," turns the number rule off for every head: visit them all.
    if (message.strPhone().contains(QLatin1Char(',')))
        return firstTakerByVisit(message);

    Taker first;
    int chatHead = -1;
    const auto consider = [&](int position) {
        // The first head found in the message's chat serves as the place to remember the number
        // answer, even if another head takes the message.
        if (chatHead < 0)
            chatHead = position;
        if (position < 0 || (first.position >= 0 && position >= first.position))
            return;
        // A head of the message's chat: outside chat 0 its own chat and row decide, so its node
        // is not read.
        const Head &head = heads_[size_t(position)];
        const Decision decision = head.chat != 0 ? decideInChat(head.row, message) : decide(*head.node, message);
        if (decision != Decision::Next)
            first = {position, decision};
    };

    // Heads of the same chat: only the chat rules apply to them.
    const int chat = message.groupId();
    if (chat != 0) {
        // With flag 0 or 1 any head of the chat takes the message, so the first one is enough.
        // With another flag only a head of the same row does.
        if (message.isGroupText() == 0 || message.isGroupText() == 1)
            consider(firstOfChat_.value(chat, -1));
        else
            consider(byChatRow_.value({chat, message.rowId()}, -1));
    } else {
        // Both lookups are tried and the earlier head wins: phone at position 7 and e-mail at 3
        // give 3.
        if (!message.strPhone().isEmpty())
            consider(chatZeroPhone_.value(message.strPhone(), -1));
        if (!message.imessageEmail().isEmpty())
            consider(chatZeroEmail_.value(message.imessageEmail(), -1));
    }

    // Heads of other chats take it by the number rule, with the other iMessage flag.
    // A head of the message's chat remembers the answer for the chat's next message.
    const QString number = withoutHyphens(message.strPhone());
    // Index 0 holds the heads without the iMessage flag and index 1 those with it, so this picks
    // the opposite kind.
    const int flag = message.isImessageFlag() ? 0 : 1;
    const int byNumber = chatHead >= 0 ? firstByNumberThrough(heads_[size_t(chatHead)], number, flag)
                                       : firstByNumber(number, flag, chat);
    // The earlier position wins even over a head of the message's own chat, as it would when
    // visiting the list.
    if (byNumber >= 0 && (first.position < 0 || byNumber < first.position))
        first = {byNumber, Decision::NumberJoin};
    return first;
}

void SVConversationGrouping::addContent(Head &head, const SVMessageNodePtr &message)
{
    // Appending keeps arrival order, so one lower row ends the sorted state and hasRow() turns to
    // the set.
    if (!head.node->getContents().empty() && message->rowId() < head.lastRow)
        head.contentsSorted = false;
    head.node->addMessageContent(message);
}

void SVConversationGrouping::apply(Head &head, Decision decision, const SVMessageNodePtr &message)
{
    SVMessageNode &h = *head.node;
    // Has to come first: the cases below rely on contentsSorted, lastRow and the two sets.
    syncContents(head);
    switch (decision) {
    case Decision::Next:
        return;
    case Decision::NumberJoin: {
        SVMessageNodeList &contents = h.getContents();
        // Of the cases that store a message, only this one keeps or restores row order.
        if (head.contentsSorted && (contents.empty() || head.lastRow <= message->rowId())) {
            h.addMessageContent(message);
        } else if (head.contentsSorted) {
            // Where a stable sort puts it: after every content of a lower or equal row.
            contents.insert(std::upper_bound(contents.begin(), contents.end(), message, byRow), message);
        } else {
            h.addMessageContent(message);
            std::stable_sort(contents.begin(), contents.end(), byRow);
            head.contentsSorted = true;
        }
        break;
    }
    case Decision::SameMessage:
        // "555" and "777" become "555,777". The comma takes the head out of the number rule, so
        // file() removes it from the number index afterwards.
        h.setStrPhone(presentText(h.strPhone()) + QLatin1Char(',') + presentText(message->strPhone()));
        if (message->strName() != h.strName() && !message->strName().isEmpty())
            h.setStrName(h.strName().isEmpty() ? message->strName()
                                               : h.strName() + QLatin1Char(',') + message->strName());
        return;
    case Decision::GroupText:
        // In a group text the body tells repeats: one equal to the head's or to a stored one is
        // dropped. A null body skips the second check.
        if (sameText(message->content(), h.content()))
            return;
        if (!message->content().isNull()) {
            keepBodies(head);
            if (head.contentBodies.contains(message->content()))
                return;
        }
        addContent(head, message);
        break;
    case Decision::PlainText:
        // A message with neither a body nor pieces is dropped; otherwise the row number tells
        // repeats.
        if (message->content().isNull() && message->getMessagePieces().empty())
            return;
        if (hasRow(head, message->rowId()))
            return;
        addContent(head, message);
        break;
    case Decision::ChatZero:
        addContent(head, message);
        break;
    }
    // Reached only after a message was stored, so the contents are not empty. The last row is read
    // back because a number join may have inserted in the middle.
    head.lastRow = h.getContents().back()->rowId();
    if (head.rowsKept)
        head.contentRowIds.insert(message->rowId());
    if (head.bodiesKept && !message->content().isNull())
        head.contentBodies.insert(message->content());
    // Notes the new size, so the next syncContents() does not take this addition for an outside
    // change.
    head.contentsSeen = h.getContents().size();
}

void SVConversationGrouping::file(const SVIphoneTreeNodePtr &category, const SVMessageNodePtr &message)
{
    sync(category);
    const Taker taker = firstTaker(*message);
    if (taker.position >= 0) {
        apply(heads_[size_t(taker.position)], taker.decision, message);
        // Works after apply() has changed the number, since removal uses the stored text.
        if (taker.decision == Decision::SameMessage)
            unindexNumber(taker.position);
        return;
    }
    category->addFileChildren(message);
    // Without this the next message of the conversation would not find its head, as the count set
    // below keeps sync() from rebuilding.
    addHead(message);
    filedCount_ = category->fileChildren().size();
}
