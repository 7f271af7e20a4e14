#include "backup/SVConversationGrouping.h"

#include "backup/SVRecordText.h"

#include <algorithm>

namespace {

QString withoutHyphens(const QString &number)
{
    QString n = number;
    n.remove(QLatin1Char('-'));
    return n;
}

void eraseFrom(QHash<QString, std::vector<int>> &index, const QString &key, int position)
{
    auto it = index.find(key);
    if (it == index.end())
        return;
    std::erase(it.value(), position);
    if (it.value().empty())
        index.erase(it);
}

} // namespace

SVConversationGrouping::Decision SVConversationGrouping::decide(const SVMessageNode &head,
                                                                const SVMessageNode &message)
{
    if (message.groupId() != head.groupId() && !message.strPhone().contains(QLatin1Char(','))) {
        QString p = withoutHyphens(head.strPhone());
        QString q = withoutHyphens(message.strPhone());
        const qsizetype length = std::min(p.size(), q.size());
        if (!p.contains(QLatin1Char(','))) {
            p = p.right(length);
            q = q.right(length);
        }
        const bool match = length >= 1 && q == p;
        return match && message.isImessageFlag() != head.isImessageFlag() ? Decision::NumberJoin
                                                                          : Decision::Next;
    }
    if (head.groupId() != 0) {
        if (message.groupId() == 0)
            return Decision::Next;
        if (message.rowId() == head.rowId())
            return Decision::SameMessage;
        if (message.isGroupText() == 1)
            return Decision::GroupText;
        if (message.isGroupText() == 0)
            return Decision::PlainText;
        return Decision::Next;
    }
    if (!message.strPhone().isEmpty() && message.strPhone() == head.strPhone())
        return Decision::ChatZero;
    if (!message.imessageEmail().isEmpty() && message.imessageEmail() == head.imessageEmail())
        return Decision::ChatZero;
    return Decision::Next;
}

void SVConversationGrouping::reset()
{
    category_.reset();
    filedCount_ = 0;
    heads_.clear();
    byChat_.clear();
    byChatRow_.clear();
    chatZeroPhone_.clear();
    chatZeroEmail_.clear();
    for (auto &index : byNumber_)
        index.clear();
    for (auto &index : bySuffix_)
        index.clear();
}

void SVConversationGrouping::sync(const SVIphoneTreeNodePtr &category)
{
    if (category_.lock() == category && filedCount_ == category->fileChildren().size())
        return;
    reset();
    category_ = category;
    for (const SVRecordNodePtr &record : category->fileChildren())
        if (auto message = std::dynamic_pointer_cast<SVMessageNode>(record))
            addHead(message);
    filedCount_ = category->fileChildren().size();
}

void SVConversationGrouping::syncContents(Head &head)
{
    const SVMessageNodeList &contents = head.node->getContents();
    if (head.contentsSeen == contents.size())
        return;
    head.contentRowIds.clear();
    head.contentBodies.clear();
    for (const SVMessageNodePtr &message : contents) {
        head.contentRowIds.insert(message->rowId());
        if (!message->content().isNull())
            head.contentBodies.insert(message->content());
    }
    head.contentsSeen = contents.size();
}

void SVConversationGrouping::addHead(const SVMessageNodePtr &message)
{
    const int position = int(heads_.size());
    heads_.push_back(Head{message, 0, {}, {}, {}});
    syncContents(heads_.back());
    byChat_[message->groupId()].push_back(position);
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
    head.indexedNumber = number;
    const int flag = head.node->isImessageFlag() ? 1 : 0;
    byNumber_[flag][number].push_back(position);
    for (qsizetype length = 1; length <= number.size(); ++length)
        bySuffix_[flag][number.right(length)].push_back(position);
}

void SVConversationGrouping::unindexNumber(int position)
{
    Head &head = heads_[size_t(position)];
    if (head.indexedNumber.isNull())
        return;
    const int flag = head.node->isImessageFlag() ? 1 : 0;
    eraseFrom(byNumber_[flag], head.indexedNumber, position);
    for (qsizetype length = 1; length <= head.indexedNumber.size(); ++length)
        eraseFrom(bySuffix_[flag], head.indexedNumber.right(length), position);
    head.indexedNumber = QString();
}

int SVConversationGrouping::firstTakerIn(const std::vector<int> *positions, const SVMessageNode &message) const
{
    if (!positions)
        return -1;
    for (int position : *positions)
        if (decide(*heads_[size_t(position)].node, message) != Decision::Next)
            return position;
    return -1;
}

int SVConversationGrouping::firstTakerByVisit(const SVMessageNode &message) const
{
    for (size_t i = 0; i < heads_.size(); ++i)
        if (decide(*heads_[i].node, message) != Decision::Next)
            return int(i);
    return -1;
}

int SVConversationGrouping::firstTaker(const SVMessageNode &message)
{
    // A number holding "," turns the number rule off for every head: visit them all.
    if (message.strPhone().contains(QLatin1Char(',')))
        return firstTakerByVisit(message);

    int first = -1;
    const auto keepFirst = [&first](int position) {
        if (position >= 0 && (first < 0 || position < first))
            first = position;
    };
    const auto consider = [&](int position) {
        if (position >= 0 && decide(*heads_[size_t(position)].node, message) != Decision::Next)
            keepFirst(position);
    };

    // Heads of the same chat: only the chat rules apply to them.
    const int chat = message.groupId();
    if (chat != 0) {
        if (message.isGroupText() == 0 || message.isGroupText() == 1) {
            const auto it = byChat_.constFind(chat);
            if (it != byChat_.constEnd())
                consider(it.value().front());
        } else {
            consider(byChatRow_.value({chat, message.rowId()}, -1));
        }
    } else {
        if (!message.strPhone().isEmpty())
            consider(chatZeroPhone_.value(message.strPhone(), -1));
        if (!message.imessageEmail().isEmpty())
            consider(chatZeroEmail_.value(message.imessageEmail(), -1));
    }

    // Heads of other chats take it by the number rule, with the other iMessage flag.
    const QString number = withoutHyphens(message.strPhone());
    if (!number.isEmpty()) {
        const int otherFlag = message.isImessageFlag() ? 0 : 1;
        const auto listFor = [](const QHash<QString, std::vector<int>> &index, const QString &key) {
            const auto it = index.constFind(key);
            return it == index.constEnd() ? nullptr : &it.value();
        };
        keepFirst(firstTakerIn(listFor(bySuffix_[otherFlag], number), message));
        for (qsizetype length = 1; length < number.size(); ++length) {
            // A key over the number's own characters: looked up, never stored.
            const QString suffix = QString::fromRawData(number.constData() + number.size() - length, length);
            keepFirst(firstTakerIn(listFor(byNumber_[otherFlag], suffix), message));
        }
    }
    return first;
}

void SVConversationGrouping::apply(Head &head, Decision decision, const SVMessageNodePtr &message)
{
    SVMessageNode &h = *head.node;
    syncContents(head);
    switch (decision) {
    case Decision::Next:
        return;
    case Decision::NumberJoin:
        h.addMessageContent(message);
        std::stable_sort(h.getContents().begin(), h.getContents().end(),
                         [](const auto &a, const auto &b) { return ClassSort_id(*a, *b) < 0; });
        break;
    case Decision::SameMessage:
        h.setStrPhone(presentText(h.strPhone()) + QLatin1Char(',') + presentText(message->strPhone()));
        if (message->strName() != h.strName() && !message->strName().isEmpty())
            h.setStrName(h.strName().isEmpty() ? message->strName()
                                               : h.strName() + QLatin1Char(',') + message->strName());
        return;
    case Decision::GroupText:
        if (sameText(message->content(), h.content())
            || (!message->content().isNull() && head.contentBodies.contains(message->content())))
            return;
        h.addMessageContent(message);
        break;
    case Decision::PlainText:
        if (message->content().isNull() && message->getMessagePieces().empty())
            return;
        if (head.contentRowIds.contains(message->rowId()))
            return;
        h.addMessageContent(message);
        break;
    case Decision::ChatZero:
        h.addMessageContent(message);
        break;
    }
    head.contentRowIds.insert(message->rowId());
    if (!message->content().isNull())
        head.contentBodies.insert(message->content());
    head.contentsSeen = h.getContents().size();
    return;
}

void SVConversationGrouping::file(const SVIphoneTreeNodePtr &category, const SVMessageNodePtr &message)
{
    sync(category);
    const int position = firstTaker(*message);
    if (position >= 0) {
        Head &head = heads_[size_t(position)];
        const Decision decision = decide(*head.node, *message);
        apply(head, decision, message);
        if (decision == Decision::SameMessage)
            unindexNumber(position);
        return;
    }
    category->addFileChildren(message);
    addHead(message);
    filedCount_ = category->fileChildren().size();
}
