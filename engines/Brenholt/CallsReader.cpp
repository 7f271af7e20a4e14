// Call history: CallHistory.storedata (ZCALLRECORD, times from 2001) or the older
// call_history.db (call, times from 1970).
#include <cmath>

#include "Readers.h"
#include "Text.h"

namespace brenholt {

namespace {

const std::vector<StoreLocation> kStoreData = {{"HomeDomain", "Library/CallHistoryDB/CallHistory.storedata"}};
const std::vector<StoreLocation> kOldHistory = {{"WirelessDomain", "Library/CallHistory/call_history.db"},
                                                {"HomeDomain", "Library/CallHistory/call_history.db"}};

constexpr const char *kOutgoing = "5";
constexpr const char *kIncoming = "4";

std::string column(const std::set<std::string> &have, const char *name)
{
    return have.count(name) ? std::string(name) : std::string("NULL");
}

class CallsReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &context) override
    {
        db_ = context.openStore(kStoreData);
        if (db_ && db_->hasTable("ZCALLRECORD")) {
            storeData_ = true;
            return uint64_t(queryCount(*db_, "SELECT count(*) FROM ZCALLRECORD"));
        }
        db_ = context.openStore(kOldHistory);
        if (db_ && db_->hasTable("call"))
            return uint64_t(queryCount(*db_, "SELECT count(*) FROM call"));
        db_.reset();
        return 0;
    }

    bool read(ScanContext &context, RecordEmitter &emitter) override
    {
        if (!db_)
            return true;
        const std::set<std::string> have = db_->columns(storeData_ ? "ZCALLRECORD" : "call");
        const std::string sql =
            storeData_ ? "SELECT " + column(have, "ZADDRESS") + ", " + column(have, "ZDATE") + ", " +
                             column(have, "ZDURATION") + ", " + column(have, "ZORIGINATED") + ", " +
                             column(have, "ZNAME") + " FROM ZCALLRECORD ORDER BY Z_PK"
                       : "SELECT " + column(have, "address") + ", " + column(have, "date") + ", " +
                             column(have, "duration") + ", " + column(have, "flags") + ", " + column(have, "name") +
                             " FROM call ORDER BY ROWID";
        Statement q(*db_, sql);
        while (q.step()) {
            RecordBuilder record(kRecordCall);
            const std::string number = q.text(0);
            if (const auto *name = context.names.find(number)) {
                record.setText(kAttrFirstName, name->first);
                record.setText(kAttrLastName, name->second);
            } else if (!q.isNull(4)) {
                record.setText(kAttrFirstName, q.text(4));
            }
            record.setText(kAttrPhoneNumber, number);
            const time_t when = storeData_ ? fromAppleTime(q.real(1)) : time_t(q.integer(1));
            record.setText(kAttrDate, formatLocal(when));
            const std::string code = storeData_ ? (q.integer(3) ? kOutgoing : kIncoming) : q.text(3);
            record.setText(kAttrDirection, code);
            record.setNumber(kAttrDuration, uint64_t(std::llround(std::max(0.0, q.real(2)))));
            if (!emitter.emit(record))
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<Database> db_;
    bool storeData_ = false;
};

}  // namespace

std::unique_ptr<RecordReader> makeCallsReader() { return std::make_unique<CallsReader>(); }

}  // namespace brenholt
