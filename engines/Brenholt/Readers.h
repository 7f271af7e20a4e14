// The readers of the record kinds of a backup. Each opens its stores in prepare (giving how
// many records it expects) and reports its records in read; a store that is missing or
// unreadable gives no records of that kind and leaves the other kinds alone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RecordEmitter.h"
#include "ScanContext.h"

namespace brenholt {

class RecordReader {
public:
    virtual ~RecordReader() = default;
    virtual uint64_t prepare(ScanContext &context) = 0;
    // False once the sink asked to stop.
    virtual bool read(ScanContext &context, RecordEmitter &emitter) = 0;
};

// In reading order; contacts come first so that messages and calls can name their numbers.
std::vector<std::unique_ptr<RecordReader>> makeReaders();

std::unique_ptr<RecordReader> makeContactsReader();
std::unique_ptr<RecordReader> makeMediaReader();
std::unique_ptr<RecordReader> makeMessagesReader();
std::unique_ptr<RecordReader> makeCallsReader();
std::unique_ptr<RecordReader> makeCalendarReader();
std::unique_ptr<RecordReader> makeNotesReader();
std::unique_ptr<RecordReader> makeBookmarksReader();

}  // namespace brenholt
