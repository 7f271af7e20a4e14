// The search over the backup's records: the match rule, the per-kind tests of a record's fields
// and the copies that a search result's categories own. The full result is only read.
#pragma once

#include "backup/SVIphoneTreeNode.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class SVContactNode;
class SVIphoneTreeController;
class SVMessageNode;

// A search text split at its blanks into the words to find, in order (blank words left out).
struct SVSearchText
{
    explicit SVSearchText(const QString &text);
    QStringList words;
};

// Every word occurs in field (case-insensitive, first occurrences) at a position not before the
// previous word's. A null field never matches.
bool matchesSearch(const QString &field, const SVSearchText &search);
// The rule for one search text as typed (split here).
bool isContainSearchString(const QString &field, const QString &search);

// Per kind: copies the matching records into newNode (their new category) and returns the
// size they add to the found size.
int64_t searchThumnNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchContactNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchMessagesNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchCallHistoryNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchCalenderNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchNotesNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchRemindersNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);
int64_t searchSafariBookmarkNode(const SVRecordNodeList &records, SVIphoneTreeNode &newNode, const SVSearchText &search);

// A contact, and a whole conversation with every message and part, copied into newNode.
void AddContactNode(SVIphoneTreeNode &newNode, const SVContactNode &source);
void AddMessageNode(SVIphoneTreeNode &newNode, const SVMessageNode &head);

// Shows every category of the tree's full result that has a record, counted and named again.
void showFullResult(SVIphoneTreeController &tree);
// Files into the tree's shown categories a new category of copies for each category of the
// full result with a match of the (not blank) text; counts and sizes go to the tree.
void searchCategories(SVIphoneTreeController &tree, const QString &text);
