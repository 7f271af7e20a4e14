// Hands found records to the application's sink one at a time, keeps them for the scan, and
// reports progress at every whole percent.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "Arena.h"
#include "Record.h"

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

class RecordEmitter {
public:
    RecordEmitter(InotifyObj *sink, RecordStore &store, uint64_t expected);
    // False once the sink asked to stop.
    bool emit(const RecordBuilder &record);
    bool start();
    bool finish();

private:
    bool progressTo(int percent);

    InotifyObj *sink_;
    RecordStore &store_;
    uint64_t expected_;
    uint64_t done_ = 0;
    int percent_ = -1;
};

}  // namespace brenholt
