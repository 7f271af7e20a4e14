/*
 * Supplies the column lists of the record tables, each column pairing its labels and sort index
 * with a function that reads one text from a record. The column template turns a getter pointer
 * into such a function, so the per-kind builders hold nothing but data. recordColumnsOfKind keeps
 * one finished list per kind and hands out references to it, so callers share the lists and copy
 * nothing.
 */
#include "backup/SVRecordColumns.h"

#include "backup/SVBookmarkNode.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVMessageNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVReminidresNode.h"

namespace {

// A column showing one text field of the kind's record class.
template <class Record>
SVRecordColumn column(const char *identifier, const char *titleKey, int sortIndex,
                      const QString &(Record::*field)() const)
{
    // The braces fill SVRecordColumn by position, so their order must follow the struct's members.
    // The lambda captures the getter pointer by value and stays usable after this function
    // returns.
    return {QString::fromLatin1(identifier), QString::fromLatin1(titleKey), sortIndex,
            [field](const SVRecordNode &node) {
                // The pointer form of dynamic_cast gives null for a record of another class, so a
                // row that doesn't fit the table shows empty text instead of being read through
                // the wrong type.
                const auto *record = dynamic_cast<const Record *>(&node);
                return record ? (record->*field)() : QString();
            }};
}

SVRecordColumnList contactColumns()
{
    using R = SVContactNode;
    // Sort indexes are numbered across all the tables, not within one: together the lists use 0 to
    // 29 with no number twice. Dates and the call duration hold 0 to 5, the other columns 6 to 29,
    // so an index doesn't tell a column's position.
    return {column<R>("Name", "ContactTableViewName", 6, &R::strName),
            column<R>("Company", "ContactTableViewCompany", 7, &R::strCompany),
            column<R>("Phone", "ContactTableViewPhone", 8, &R::strPhone),
            column<R>("Email", "ContactTableViewEmail", 9, &R::strEmail),
            column<R>("Home Page", "ContactTableViewHomePage", 10, &R::strHomePage)};
}

SVRecordColumnList messageColumns()
{
    using R = SVMessageNode;
    return {column<R>("Name", "MessageTableViewName", 11, &R::strName),
            column<R>("Phone", "MessageTableViewPhone", 12, &R::strPhone),
            column<R>("Email", "MessageTableViewEmail", 13, &R::imessageEmail)};
}

SVRecordColumnList callColumns()
{
    using R = SVCallHistoryNode;
    // Date (0) and Duration (5) break the run 25, 26, 27 because they belong to the low group of
    // indexes. Their text is the stored string, with no formatting here.
    return {column<R>("Name", "callHistoryTableViewName", 25, &R::strName),
            column<R>("Phone", "callHistoryTableViewPhone", 26, &R::phoneNumber),
            column<R>("Date", "callHistoryTableViewDate", 0, &R::dateTime),
            column<R>("Type", "callHistoryTableViewType", 27, &R::callType),
            column<R>("Duration", "callHistoryTableViewDuration", 5, &R::duration)};
}

SVRecordColumnList calendarColumns()
{
    using R = SVCalendarNode;
    return {column<R>("Title", "calendarTableViewTitle", 20, &R::titles),
            column<R>("Location", "calendarTableViewLocation", 21, &R::location),
            column<R>("StartsDate", "calendarTableViewStartsDate", 1, &R::startdate),
            column<R>("EndsDate", "calendarTableViewEndsDate", 2, &R::enddate),
            column<R>("Note", "calendarTableViewNote", 22, &R::notes)};
}

SVRecordColumnList noteColumns()
{
    using R = SVNoteNode;
    return {column<R>("Title", "noteTableViewTitle", 23, &R::strTitle),
            column<R>("Date", "noteTableViewDate", 3, &R::datetime),
            column<R>("Note", "noteTableViewNote", 24, &R::notes)};
}

SVRecordColumnList reminderColumns()
{
    using R = SVReminidresNode;
    return {column<R>("Title", "RemindersTableViewTitle", 14, &R::strTitle),
            column<R>("Type", "RemindersTableViewType", 15, &R::strType),
            column<R>("Date", "RemindersTableViewDate", 4, &R::strDate),
            column<R>("Location", "RemindersTableViewLocation", 16, &R::strLocation),
            column<R>("Priority", "RemindersTableViewPriority", 17, &R::strPriority),
            column<R>("Status", "", 18, &R::strStatus),
            column<R>("Note", "RemindersTableViewNote", 19, &R::strNote)};
}

SVRecordColumnList bookmarkColumns()
{
    using R = SVBookmarkNode;
    return {column<R>("Title", "BookmarkTableViewTitle", 28, &R::strTitle),
            column<R>("URL", "BookmarkTableViewURL", 29, &R::strURL)};
}

} // namespace

const SVRecordColumnList &recordColumnsOfKind(int kind)
{
    // The first call builds all the lists, whatever kind it asks for, and C++ makes that
    // initialisation happen once even with several threads. Being static, they stay valid for
    // references held until the program ends.
    static const SVRecordColumnList none;
    static const SVRecordColumnList contacts = contactColumns();
    static const SVRecordColumnList messages = messageColumns();
    static const SVRecordColumnList calls = callColumns();
    static const SVRecordColumnList calendar = calendarColumns();
    static const SVRecordColumnList notes = noteColumns();
    static const SVRecordColumnList reminders = reminderColumns();
    static const SVRecordColumnList bookmarks = bookmarkColumns();
    switch (kind) {
    case kKindContacts:
        return contacts;
    case kKindMessages:
        return messages;
    case kKindCallHistory:
        return calls;
    case kKindCalendar:
        return calendar;
    case kKindNotes:
        return notes;
    case kKindReminders:
        return reminders;
    case kKindSafariBookmark:
        return bookmarks;
    default:
        // Returning the static empty list, not a temporary, keeps the reference valid and lets a
        // caller loop over the columns without testing the kind.
        return none;
    }
}
