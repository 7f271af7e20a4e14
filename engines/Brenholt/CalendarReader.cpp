// Calendar events and reminders (Library/Calendar/Calendar.sqlitedb): CalendarItem with its
// Location and Calendar rows, or the older Event table. Times count seconds from 2001.
#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kCalendar = {{"HomeDomain", "Library/Calendar/Calendar.sqlitedb"}};

constexpr int64_t kEventEntity = 2;
constexpr int64_t kReminderEntity = 3;
constexpr uint64_t kUncompleted = ~uint64_t(0);

std::string column(const std::set<std::string> &have, const char *name)
{
    return have.count(name) ? "i." + std::string(name) : std::string("NULL");
}

std::string dateText(const Statement &q, int column)
{
    return q.isNull(column) ? std::string() : formatLocal(fromAppleTime(q.real(column)));
}

class CalendarReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        db_ = context.openStore(kCalendar);
        if (db_ && db_->hasTable("CalendarItem"))
            return uint64_t(queryCount(*db_, "SELECT count(*) FROM CalendarItem"));
        if (db_ && db_->hasTable("Event"))
            return uint64_t(queryCount(*db_, "SELECT count(*) FROM Event"));
        db_.reset();
        return 0;
    }

    bool read(ScanContext &, RecordEmitter &emitter) override
    {
        if (!db_)
            return true;
        const bool items = db_->hasTable("CalendarItem");
        const char *table = items ? "CalendarItem" : "Event";
        const std::set<std::string> have = db_->columns(table);
        const bool locations = items && have.count("location_id") && db_->hasTable("Location");
        const bool calendars = have.count("calendar_id") && db_->hasTable("Calendar");
        const std::string location = locations ? "l.title" : column(have, "location");
        const std::string sql =
            "SELECT " + column(have, "summary") + ", " + location + ", " + column(have, "description") + ", " +
            column(have, "start_date") + ", " + column(have, "end_date") + ", " + column(have, "all_day") + ", " +
            column(have, "entity_type") + ", " + column(have, "priority") + ", " + column(have, "completion_date") +
            ", " + column(have, "due_date") + ", " + (calendars ? "c.title" : "NULL") + " FROM " + table + " i " +
            (locations ? "LEFT JOIN Location l ON l.ROWID = i.location_id " : "") +
            (calendars ? "LEFT JOIN Calendar c ON c.ROWID = i.calendar_id " : "") + "ORDER BY i.ROWID";
        Statement q(*db_, sql);
        while (q.step()) {
            const int64_t entity = q.isNull(6) ? kEventEntity : q.integer(6);
            if (entity != kEventEntity && entity != kReminderEntity)
                continue;
            if (!emitter.emit(entity == kEventEntity ? event(q) : reminder(q)))
                return false;
        }
        return true;
    }

private:
    static void common(const Statement &q, RecordBuilder &record)
    {
        record.setLongText(kAttrTitle, q.text(0));
        record.setText(kAttrLocation, q.text(1));
        record.setLongText(kAttrNotes, q.text(2));
    }

    static RecordBuilder event(const Statement &q)
    {
        RecordBuilder record(kRecordCalendarEvent);
        common(q, record);
        record.setText(kAttrStartDate, dateText(q, 3));
        record.setText(kAttrEndDate, dateText(q, 4));
        if (!q.isNull(5))
            record.setText(kAttrAllDay, q.integer(5) ? "1" : "0");
        return record;
    }

    static RecordBuilder reminder(const Statement &q)
    {
        RecordBuilder record(kRecordReminder);
        common(q, record);
        record.setText(kAttrStartDate, dateText(q, 9));
        record.setText(kAttrListName, q.text(10));
        if (!q.isNull(7))
            record.setNumber(kAttrPriority, uint64_t(q.integer(7)));
        record.setNumber(kAttrStatus, q.isNull(8) ? kUncompleted : 1);
        return record;
    }

    std::unique_ptr<Database> db_;
};

}  // namespace

std::unique_ptr<RecordReader> makeCalendarReader() { return std::make_unique<CalendarReader>(); }

}  // namespace brenholt
