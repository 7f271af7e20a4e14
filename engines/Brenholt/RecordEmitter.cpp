#include "RecordEmitter.h"

#include <algorithm>

namespace brenholt {

Record *RecordStore::keep(std::unique_ptr<Record> record)
{
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
    return records_.back().get();
}

void RecordStore::clear()
{
    std::lock_guard lock(mutex_);
    records_.clear();
}

RecordEmitter::RecordEmitter(InotifyObj *sink, RecordStore &store, uint64_t expected)
    : sink_(sink), store_(store), expected_(expected)
{
}

bool RecordEmitter::start() { return progressTo(0); }

bool RecordEmitter::emit(std::unique_ptr<Record> record)
{
    const int type = record->GetRecordType();
    Record *kept = store_.keep(std::move(record));
    if (sink_->callBack(kNotifyRecordFound, type, 0, static_cast<IfileInfo *>(kept)) == kNotifyStop)
        return false;
    ++done_;
    // The count made before reading is an estimate: stay below 100 until the scan is done.
    const uint64_t percent = expected_ ? std::min<uint64_t>(99, done_ * 100 / expected_) : 0;
    return progressTo(int(percent));
}

bool RecordEmitter::finish() { return progressTo(100); }

bool RecordEmitter::progressTo(int percent)
{
    while (percent_ < percent) {
        ++percent_;
        if (sink_->callBack(kNotifyScanProgress, 0, percent_, nullptr) == kNotifyStop)
            return false;
    }
    return true;
}

}  // namespace brenholt
