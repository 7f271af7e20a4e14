// Intake of calendar events (code 2), notes (code 4) and reminders (code 7).
#pragma once

#include "backup/SVCalendarNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVRecordReader.h"
#include "backup/SVReminidresNode.h"

// Each reads its record and adds the record's size estimate to foundSize.
SVCalendarNodePtr readCalendarRecord(SVRecordReader &record, int64_t &foundSize);
SVNoteNodePtr readNoteRecord(SVRecordReader &record, int64_t &foundSize);
SVReminidresNodePtr readReminderRecord(SVRecordReader &record, int64_t &foundSize);

// "on" for "1", "off" for "0", else empty text.
QString allDayText(const QString &flag);
// A note body without its markup.
QString removeNoteMarkup(const QString &body);
// "High", "Medium", "Low" or empty text for a reminder priority number.
QString reminderPriority(uint64_t priority);
// "Completed", "Uncompleted" or empty text for a reminder status number.
QString reminderStatus(uint64_t status);
