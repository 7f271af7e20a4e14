/*
 * Filters the backup's records by a search text and builds the categories that show the outcome.
 * searchCategories splits the text once, looks up the search for each category's kind and passes
 * it a new, empty category. That search tests the records, files copies of the matches in the new
 * category and returns their summed size. Categories with a match go to the tree, and their counts
 * and sizes are added to its running totals. showFullResult is the counterpart without a text: it
 * puts the existing categories on show, not copies.
 */
#include "backup/SVRecordMatch.h"

#include "backup/SVBookmarkNode.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVMessageNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVReminidresNode.h"

#include <QStringDecoder>

#include <initializer_list>

namespace {

// Fits const getters that return a reference to a stored string; a getter returning QString by
// value can't be listed.
template <class Node>
using TextField = const QString &(Node::*)() const;

template <class Node>
bool anyFieldMatches(const Node &node, std::initializer_list<TextField<Node>> fields, const SVSearchText &search)
{
    // All the words must be found within one field. Searching "ann paris" doesn't match a record
    // with "Ann" in one field and "Paris" in another.
    for (const TextField<Node> field : fields)
        if (matchesSearch((node.*field)(), search))
            return true;
    return false;
}

template <class Node>
void fileCopy(SVIphoneTreeNode &newNode, const std::shared_ptr<Node> &copy)
{
    // The parent has to be the new category, not the source's, because the record menus go from a
    // record through its parent to the list they check.
    copy->setPParentNode(&newNode);
    newNode.addFileChildren(copy);
}

// The table kinds whose copies take every field of the record: the record's own copy,
// unchecked, in its new category.
template <class Node>
int64_t searchPlainRecords(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search,
                           std::initializer_list<TextField<Node>> fields)
{
    int64_t size = 0;
    for (const SVRecordNodePtr &record : records) {
        // A null entry and a record of another class both cast to null and are skipped.
        const auto *node = dynamic_cast<const Node *>(record.get());
        if (!node || !anyFieldMatches(*node, fields, search))
            continue;
        auto copy = std::make_shared<Node>(*node);
        // The whole object is copied, so the check mark is reset explicitly. The field-by-field
        // copies for films, contacts and messages start from a new object instead.
        copy->setIsSelected(0);
        fileCopy(newNode, copy);
        size += node->size();
    }
    return size;
}

// A text part's content, when it is valid UTF-8; null otherwise.
QString partText(const QByteArray &content)
{
    // Null is the result that matchesSearch rejects, so absent content and content that isn't
    // UTF-8 drop out of the search without a separate flag.
    if (content.isNull())
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(content);
    // The decoding runs when the decoder's result is converted to QString above, so hasError has a
    // meaning only after that statement.
    return decoder.hasError() ? QString() : text;
}

bool messageMatches(const SVMessageNode &message, const SVSearchText &search)
{
    using M = SVMessageNode;
    if (anyFieldMatches<M>(message, {&M::strName, &M::date, &M::type, &M::subject, &M::content, &M::imessagePhone,
                                     &M::imessageEmail, &M::strPhone}, search))
        return true;
    // A part's mpLoc is tested whatever its type, its content only when the type starts with
    // "text" in any case: "text/plain" and "TEXT/HTML" are decoded, "image/jpeg" is not. This
    // keeps binary data out of the text search.
    for (const SVMessagePiecesPtr &piece : message.getMessagePieces()) {
        if (matchesSearch(piece->mpLoc(), search))
            return true;
        if (piece->mpType().startsWith(QLatin1String("text"), Qt::CaseInsensitive)
            && matchesSearch(partText(piece->mpContent()), search))
            return true;
    }
    return false;
}

bool conversationMatches(const SVMessageNode &head, const SVSearchText &search)
{
    // The head is a message in its own right as well as the holder of the others, so it is tested
    // first. One matching message is enough to bring in the whole conversation.
    if (messageMatches(head, search))
        return true;
    for (const SVMessageNodePtr &message : head.getContents())
        if (messageMatches(*message, search))
            return true;
    return false;
}

SVMessageNodePtr copyMessage(const SVMessageNode &source)
{
    // Copies one message without its getContents list, which AddMessageNode adds for a head. Since
    // the fields are copied one by one, a field added to SVMessageNode must be added here too or
    // search results will lack it.
    auto copy = std::make_shared<SVMessageNode>();
    copy->setRowId(source.rowId());
    copy->setGroupId(source.groupId());
    copy->setStrName(source.strName());
    copy->setStrPhone(source.strPhone());
    copy->setDate(source.date());
    copy->setType(source.type());
    copy->setSubject(source.subject());
    copy->setContent(source.content());
    copy->setIsImessageFlag(source.isImessageFlag());
    copy->setImessagePhone(source.imessagePhone());
    copy->setImessageEmail(source.imessageEmail());
    copy->setImessageAttachment(source.imessageAttachment());
    copy->setImessageType(source.imessageType());
    copy->setSize(source.size());
    // Each part is duplicated, so the copy shares no part object with the full result.
    for (const SVMessagePiecesPtr &piece : source.getMessagePieces())
        copy->addMessagePieces(std::make_shared<SVMessagePieces>(*piece));
    return copy;
}

} // namespace

SVSearchText::SVSearchText(const QString &text)
{
    // Only the space character separates words; a tab stays inside its word. "  new   york " gives
    // the two words "new" and "york".
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(word);
}

bool matchesSearch(const QString &field, const SVSearchText &search)
{
    // Null and empty differ here: with no words to find, an empty field matches and a null one
    // doesn't.
    if (field.isNull())
        return false;
    qsizetype previous = 0;
    for (const QString &word : search.words) {
        // The search restarts at 0 for each word, so its first occurrence counts. In "b a b" the
        // words "a b" fail: "a" is at 2 and the first "b" at 0. In "Ann" the words "an ann"
        // succeed, both at 0.
        const qsizetype at = field.indexOf(word, 0, Qt::CaseInsensitive);
        // A word that isn't found gives -1, which is below any previous position, so this one test
        // covers both a missing word and a wrong order.
        if (at < previous)
            return false;
        previous = at;
    }
    return true;
}

bool isContainSearchString(const QString &field, const QString &search)
{
    return matchesSearch(field, SVSearchText(search));
}

int64_t searchThumnNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    int64_t size = 0;
    for (const SVRecordNodePtr &record : records) {
        // Film records are matched by name alone; path and type are copied but not searched.
        const auto *film = dynamic_cast<const SVFilmNode *>(record.get());
        if (!film || !matchesSearch(film->filmName(), search))
            continue;
        auto copy = std::make_shared<SVFilmNode>();
        copy->setFilmName(film->filmName());
        copy->setFilmPath(film->filmPath());
        copy->setFilmType(film->filmType());
        copy->setSize(film->size());
        fileCopy(newNode, copy);
        size += film->size();
    }
    return size;
}

void AddContactNode(SVIphoneTreeNode &newNode, const SVContactNode &source)
{
    // Contacts are copied field by field, with new objects for the info rows, so the result can be
    // changed without reaching the full result. A new contact field needs a line here to appear in
    // search results.
    auto copy = std::make_shared<SVContactNode>();
    copy->setStrName(source.strName());
    copy->setStrCompany(source.strCompany());
    copy->setDepartment(source.department());
    copy->setJobTitle(source.jobTitle());
    copy->setNote(source.note());
    copy->setStrPreName(source.strPreName());
    copy->setStrSuffixName(source.strSuffixName());
    copy->setBirthday(source.birthday());
    copy->setSize(source.size());
    copy->setStrPhone(source.strPhone());
    copy->setStrEmail(source.strEmail());
    copy->setStrHomePage(source.strHomePage());
    copy->setImageData(source.imageData());
    for (const SVContactNodeInfoPtr &row : source.fileInfoChildren())
        copy->addFileInfoChildren(std::make_shared<SVContactNodeInfo>(*row));
    fileCopy(newNode, copy);
}

int64_t searchContactNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using C = SVContactNode;
    int64_t size = 0;
    for (const SVRecordNodePtr &record : records) {
        const auto *contact = dynamic_cast<const C *>(record.get());
        if (!contact)
            continue;
        // strPhone, strEmail and strHomePage are not tested directly. Such a value is found
        // through the info rows below, when one of them holds it.
        bool found = anyFieldMatches<C>(*contact, {&C::strName, &C::strCompany, &C::jobTitle, &C::department, &C::note,
                                                   &C::strPreName, &C::strSuffixName, &C::birthday}, search);
        // The loop is skipped once a field has matched. It tests the row values and leaves out the
        // row names, so searching for a label alone finds nothing here.
        for (auto row = contact->fileInfoChildren().begin(); !found && row != contact->fileInfoChildren().end(); ++row)
            found = matchesSearch((*row)->strNodeValue(), search);
        if (!found)
            continue;
        AddContactNode(newNode, *contact);
        size += contact->size();
    }
    return size;
}

void AddMessageNode(SVIphoneTreeNode &newNode, const SVMessageNode &head)
{
    // copyMessage leaves the contents out, so the head's messages are copied and added one by one,
    // in their existing order.
    const SVMessageNodePtr copy = copyMessage(head);
    for (const SVMessageNodePtr &message : head.getContents())
        copy->addMessageContent(copyMessage(*message));
    fileCopy(newNode, copy);
}

int64_t searchMessagesNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    int64_t size = 0;
    for (const SVRecordNodePtr &record : records) {
        const auto *head = dynamic_cast<const SVMessageNode *>(record.get());
        if (!head || !conversationMatches(*head, search))
            continue;
        AddMessageNode(newNode, *head);
        // The conversation adds its head's size, whichever message matched.
        size += head->size();
    }
    return size;
}

int64_t searchCallHistoryNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using R = SVCallHistoryNode;
    // This search and the four after it list the same fields that SVRecordColumns shows for their
    // kind. A column added there needs its getter here as well, or visible text can't be found.
    return searchPlainRecords<R>(records, newNode, search, {&R::strName, &R::phoneNumber, &R::dateTime, &R::callType, &R::duration});
}

int64_t searchCalenderNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using R = SVCalendarNode;
    return searchPlainRecords<R>(records, newNode, search, {&R::titles, &R::location, &R::startdate, &R::enddate, &R::notes});
}

int64_t searchNotesNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using R = SVNoteNode;
    return searchPlainRecords<R>(records, newNode, search, {&R::strTitle, &R::datetime, &R::notes});
}

int64_t searchRemindersNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using R = SVReminidresNode;
    return searchPlainRecords<R>(records, newNode, search, {&R::strTitle, &R::strType, &R::strDate, &R::strLocation,
                                                            &R::strPriority, &R::strNote, &R::strStatus});
}

int64_t searchSafariBookmarkNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search)
{
    using R = SVBookmarkNode;
    return searchPlainRecords<R>(records, newNode, search, {&R::strTitle, &R::strURL});
}

namespace {

using KindSearch = int64_t (*)(const SVRecordNodeList &, SVIphoneTreeNode &, const SVSearchText &);

// The search of each record kind; null for a kind that is not searched.
KindSearch searchOfKind(int kind)
{
    // Five kinds share the film search, since their records are matched by file name. A kind
    // missing from this table gives null and drops out of every search result.
    static const std::pair<int, KindSearch> searches[] = {
        {kKindCameraRoll, searchThumnNode},        {kKindPhotoStream, searchThumnNode},
        {kKindContacts, searchContactNode},        {kKindMessages, searchMessagesNode},
        {kKindMessageAttachments, searchThumnNode}, {kKindCallHistory, searchCallHistoryNode},
        {kKindCalendar, searchCalenderNode},       {kKindNotes, searchNotesNode},
        {kKindReminders, searchRemindersNode},     {kKindVoiceMemos, searchThumnNode},
        {kKindVoicemail, searchThumnNode},         {kKindSafariBookmark, searchSafariBookmarkNode},
    };
    for (const auto &[searched, search] : searches)
        if (searched == kind)
            return search;
    return nullptr;
}

} // namespace

void showFullResult(SVIphoneTreeController &tree)
{
    for (const SVIphoneTreeNodePtr &category : tree.getSubNodeArrayBackup()) {
        if (category->fileChildren().empty())
            continue;
        // The tree receives the category itself, so check marks set while the full result is shown
        // are set on its own records.
        tree.addTreeNodeBySearch(category);
        tree.setHaveFindFilesNum(tree.haveFindFilesNum() + int64_t(category->fileChildren().size()));
        tree.refreshTheTreeNodeName(*category);
    }
}

void searchCategories(SVIphoneTreeController &tree, const QString &text)
{
    // A blank text would leave no words, and then a record with any non-null searched field would
    // match; hence the caller must pass some text.
    const SVSearchText search(text.trimmed());
    for (const SVIphoneTreeNodePtr &category : tree.getSubNodeArrayBackup()) {
        // The new category takes over the name, type and sorting data of the original but starts
        // without records, so that it can stand in the same place in the tree.
        auto found = std::make_shared<SVIphoneTreeNode>();
        found->setNodeName(category->nodeName());
        found->setNodeNameSource(category->nodeNameSource());
        found->setTreeNodeType(category->TreeNodeType());
        found->setIsLeaf(category->isLeaf());
        found->setStrSortFlag(category->strSortFlag());
        const KindSearch searchKind = searchOfKind(category->TreeNodeType());
        // An unsearched kind leaves the new category empty, and the test below then drops it just
        // like a kind without matches.
        const int64_t size = searchKind ? searchKind(category->fileChildren(), *found, search) : 0;
        if (found->fileChildren().empty())
            continue;
        tree.addTreeNodeBySearch(found);
        // The count and size are added to what the tree already holds, so a caller who wants
        // figures for this search alone must reset them first.
        tree.setHaveFindFilesNum(tree.haveFindFilesNum() + int64_t(found->fileChildren().size()));
        tree.refreshTheTreeNodeName(*found);
        tree.setHaveFindFilesSize(tree.haveFindFilesSize() + size);
    }
}
