#include "RecordQueue.h"

#include <algorithm>
#include <chrono>

namespace brenholt {

namespace {

constexpr size_t kBatch = 32;
// A waiting taker looks again on its own after this, in case the reading is slow between two
// batches.
constexpr auto kTakerNap = std::chrono::milliseconds(2);

}  // namespace

bool RecordQueue::push(Record *record)
{
    batch_.push_back(record);
    // A waiting taker gets the record at once; otherwise it waits for a batch.
    if (batch_.size() < kBatch && !takerWaits_.load(std::memory_order_relaxed))
        return true;
    return flush(false);
}

void RecordQueue::close()
{
    flush(true);
}

bool RecordQueue::flush(bool last)
{
    std::unique_lock lock(mutex_);
    while (!cancelled_ && !batch_.empty() && records_.size() >= capacity_) {
        pusherWaits_ = true;
        changed_.wait(lock);
    }
    pusherWaits_ = false;
    if (cancelled_)
        return false;
    records_.insert(records_.end(), batch_.begin(), batch_.end());
    batch_.clear();
    closed_ = last;
    if (takerWaits_.load(std::memory_order_relaxed) || last)
        changed_.notify_all();
    return true;
}

bool RecordQueue::take(std::vector<Record *> &out)
{
    out.clear();
    std::unique_lock lock(mutex_);
    while (records_.empty() && !closed_) {
        takerWaits_.store(true, std::memory_order_relaxed);
        changed_.wait_for(lock, kTakerNap);
    }
    takerWaits_.store(false, std::memory_order_relaxed);
    out.assign(records_.begin(), records_.end()); // both keep their room
    records_.clear();
    if (pusherWaits_)
        changed_.notify_all();
    return !out.empty();
}

void RecordQueue::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

}  // namespace brenholt
