/*
 * Reads calendar events, notes and reminders into their nodes, translating flags and numbers into
 * display words on the way. Each reader fills its node first, then derives a size estimate from
 * the finished texts, stores it on the node and adds the same amount to foundSize.
 */
#include "backup/SVOrganizerIntake.h"

#include "backup/SVRecordText.h"
#include "platform/SVWideText.h"

QString allDayText(const QString &flag)
{
    if (flag == QLatin1String("1"))
        return QStringLiteral("on");
    if (flag == QLatin1String("0"))
        return QStringLiteral("off");
    return presentText(QString());
}

QString removeNoteMarkup(const QString &body)
{
    QString text = body;
    // A body that opens with a plain div tag loses all of them without a line break. In any other
    // body each one becomes a line break, so "a", a div and "b" come out as two lines. The match
    // is literal and case-sensitive, so tags with attributes stay.
    if (text.startsWith(QLatin1String("<div>")))
        text.remove(QLatin1String("<div>"));
    else
        text.replace(QLatin1String("<div>"), QLatin1String("\n"));
    text.remove(QLatin1String("</div>"));
    text.remove(QLatin1String("<br>"));
    text.remove(QLatin1String("&nbsp;"));
    return text;
}

QString reminderPriority(uint64_t priority)
{
    switch (lowInt(priority)) {
    case 1: return QStringLiteral("High");
    case 5: return QStringLiteral("Medium");
    case 9: return QStringLiteral("Low");
    // Numbers other than 1, 5 and 9 have no word and give empty text.
    default: return presentText(QString());
    }
}

QString reminderStatus(uint64_t status)
{
    if (lowInt(status) == 1)
        return QStringLiteral("Completed");
    // Compared on the full 64 bits, unlike the test for 1 above. Only a value with all bits set
    // counts as uncompleted; a status of 0 gives empty text.
    if (status == ~uint64_t(0))
        return QStringLiteral("Uncompleted");
    return presentText(QString());
}

SVCalendarNodePtr readCalendarRecord(SVRecordReader &record, int64_t &foundSize)
{
    auto event = std::make_shared<SVCalendarNode>();
    event->setAllday(allDayText(record.text(kAttrAllDay, 10, 40)));
    event->setEnddate(record.text(kAttrEndDate, 260, 260));
    event->setLocation(record.text(kAttrLocation, 260, 1040));
    event->setStartdate(record.text(kAttrStartDate, 260, 260));
    event->setNotes(SVWideText::longText(record.longText(kAttrNotes)));
    event->setTitles(SVWideText::longText(record.longText(kAttrTitle)));
    // Characters of the six texts plus a flat 100: a title of 7, a location of 6, two dates of 16,
    // "off" and no notes give 148.
    const int64_t estimate = event->titles().size() + event->location().size()
                             + event->startdate().size() + event->enddate().size()
                             + event->allday().size() + event->notes().size() + 100;
    // planTotals later sums this stored size for the chosen records, so it must be set as well as
    // added to foundSize.
    event->setSize(estimate);
    foundSize += estimate;
    return event;
}

SVNoteNodePtr readNoteRecord(SVRecordReader &record, int64_t &foundSize)
{
    auto note = std::make_shared<SVNoteNode>();
    note->setStrTitle(record.textWithFallback(kAttrNoteTitle, 1024, 1024));
    note->setDatetime(record.text(kAttrStartDate, 260, 1040));
    note->setNotes(removeNoteMarkup(SVWideText::longText(record.longText(kAttrNoteBody))));
    // Uses the body after its markup is gone, with an allowance of 20: a date of 16 characters and
    // a body of 200 give 236.
    const int64_t estimate = note->datetime().size() + note->notes().size() + 20;
    note->setSize(estimate);
    foundSize += estimate;
    return note;
}

SVReminidresNodePtr readReminderRecord(SVRecordReader &record, int64_t &foundSize)
{
    auto reminder = std::make_shared<SVReminidresNode>();
    // The list name's buffer holds 50 characters: 200 bytes.
    reminder->setStrType(record.text(kAttrListName, 50, 200));
    reminder->setStrDate(record.text(kAttrStartDate, 260, 1040));
    reminder->setStrLocation(record.text(kAttrLocation, 1024, 4096));
    reminder->setStrPriority(reminderPriority(record.number(kAttrPriority, ~uint64_t(0))));
    reminder->setStrStatus(reminderStatus(record.number(kAttrStatus)));
    reminder->setStrNote(SVWideText::longText(record.longText(kAttrNotes)));
    reminder->setStrTitle(SVWideText::longText(record.longText(kAttrTitle)));
    // Priority and status count by the length of their words, not as numbers: "High" adds 4 and
    // "Completed" adds 9.
    const int64_t estimate = reminder->strTitle().size() + reminder->strType().size()
                             + reminder->strDate().size() + reminder->strNote().size()
                             + reminder->strLocation().size() + reminder->strPriority().size()
                             + reminder->strStatus().size() + 100;
    reminder->setSize(estimate);
    foundSize += estimate;
    return reminder;
}
