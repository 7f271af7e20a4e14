// Carries records from the reading thread to the scan thread, which hands them to the sink: the
// stores are read ahead while the application files what was found. Bounded, so a paused sink
// holds the reading back. Records go over in small batches: a lock per record costs more than
// reading it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "Record.h"

namespace brenholt {

class RecordQueue {
public:
    explicit RecordQueue(size_t capacity) : capacity_(capacity) {}

    // Reading side. push is false once the scan side cancelled; close passes on what is left.
    bool push(Record *record);
    void close();

    // Scan side: waits for records and moves all there are into out; false when the reading
    // side closed and nothing is left.
    bool take(std::vector<Record *> &out);
    void cancel();

private:
    bool flush(bool last);

    std::vector<Record *> batch_; // the reading side's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Record *> records_;
    const size_t capacity_;
    bool closed_ = false;
    bool cancelled_ = false;
    std::atomic<bool> takerWaits_{false};
    bool pusherWaits_ = false;
};

}  // namespace brenholt
