// Keeps the records the readers find for the scan and passes them on to the scan thread; the
// scan thread hands them to the application's sink one at a time and reports progress at every
// whole percent.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "Arena.h"
#include "Record.h"
#include "RecordQueue.h"

namespace brenholt {

class RecordStore {
public:
    Record *keep(const RecordBuilder &record);
    void clear();

private:
    std::mutex mutex_;
    Arena values_;
    // A deque never moves what it holds: records handed out stay where they are.
    std::deque<Record> records_;
};

// The readers' side, on the reading thread.
class RecordEmitter {
public:
    RecordEmitter(RecordStore &store, RecordQueue &queue) : store_(store), queue_(queue) {}
    // False once the scan was stopped.
    bool emit(const RecordBuilder &record);

private:
    RecordStore &store_;
    RecordQueue &queue_;
};

// The sink's side, on the scan thread.
class SinkFeed {
public:
    SinkFeed(InotifyObj *sink, uint64_t expected) : sink_(sink), expected_(expected) {}
    // Each false once the sink asked to stop.
    bool start();
    bool found(Record *record);
    bool finish();

private:
    bool progressTo(int percent);

    InotifyObj *sink_;
    uint64_t expected_;
    uint64_t done_ = 0;
    int percent_ = -1;
};

}  // namespace brenholt
