/*
 * Copies finished records into shared storage, queues them, and turns them into sink callbacks
 * with progress. The store owns records and bytes, while queue and sink see only pointers, valid
 * until clear. A record is stored before it is queued, so it stays kept even when push reports a
 * stop.
 */
#include "RecordEmitter.h"

#include <algorithm>
#include <cstring>

namespace brenholt {

Record *RecordStore::keep(const RecordBuilder &record)
{
    std::string head;
    appendVarint(head, record.bytes().size());
    std::lock_guard lock(mutex_);
    unsigned char *values = values_.allocate(head.size() + record.bytes().size());
    std::memcpy(values, head.data(), head.size());
    std::memcpy(values + head.size(), record.bytes().data(), record.bytes().size());
    return &records_.emplace_back(record.type(), values, record.idsPresent());
}

void RecordStore::clear()
{
    std::lock_guard lock(mutex_);
    // Records go first, as they point into the arena's memory.
    records_.clear();
    values_.clear();
}

bool RecordEmitter::emit(const RecordBuilder &record)
{
    return queue_.push(store_.keep(record));
}

bool SinkFeed::start() { return progressTo(0); }

bool SinkFeed::found(Record *record)
{
    const int answer = sink_->callBack(kNotifyRecordFound, record->GetRecordType(), 0, static_cast<IfileInfo *>(record));
    record->forgetServed();
    if (answer == kNotifyStop)
        return false;
    ++done_;
    // The count made before reading is an estimate: stay below 100 until the scan is done.
    const uint64_t percent = expected_ ? std::min<uint64_t>(99, done_ * 100 / expected_) : 0;
    return progressTo(int(percent));
}

bool SinkFeed::finish() { return progressTo(100); }

// Reports each percent passed, once: with 4 records expected, the first gives 1 * 100 / 4 = 25 and
// so calls for 1 to 25. percent_ begins at -1, which lets start report 0.
bool SinkFeed::progressTo(int percent)
{
    while (percent_ < percent) {
        ++percent_;
        if (sink_->callBack(kNotifyScanProgress, 0, percent_, nullptr) == kNotifyStop)
            return false;
    }
    return true;
}

}  // namespace brenholt
