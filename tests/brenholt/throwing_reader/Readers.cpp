// The library's readers with one more after the first, which throws while it reads: built into
// a copy of the library for the scan tests, in place of the reader list the library ships.
#include "Readers.h"

#include <stdexcept>

namespace brenholt {

namespace {

class ThrowingReader final : public RecordReader {
public:
    uint64_t prepare(ScanContext &) override { return 1; }
    bool read(ScanContext &, RecordEmitter &) override { throw std::runtime_error("store cannot be read"); }
};

}  // namespace

std::vector<std::unique_ptr<RecordReader>> makeReaders()
{
    std::vector<std::unique_ptr<RecordReader>> readers;
    readers.push_back(makeContactsReader());
    readers.push_back(std::make_unique<ThrowingReader>());
    readers.push_back(makeCallsReader());
    return readers;
}

}  // namespace brenholt
