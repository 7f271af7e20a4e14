#include "ScanManager.h"

#include <exception>
#include <thread>

#include "Readers.h"

namespace brenholt {

namespace {

// Records read ahead at most while the sink is busy (or paused) with one.
constexpr size_t kReadAhead = 1024;

}  // namespace

int ScanManager::ReleaseScanMemory()
{
    records_.clear();
    return 0;
}

int ScanManager::RunBackupScan(InotifyObj *sink)
{
    if (!sink)
        return kScanStopped;
    ScanContext context{backupDir_, Manifest::load(backupDir_), {}};
    if (!context.manifest.readable())
        return kScanUnreadable;
    std::vector<std::unique_ptr<RecordReader>> readers = makeReaders();
    uint64_t expected = 0;
    for (auto &reader : readers)
        expected += reader->prepare(context);
    SinkFeed feed(sink, expected);
    if (!feed.start())
        return kScanStopped;

    RecordQueue queue(kReadAhead);
    std::exception_ptr failure;
    std::thread reading([&] {
        RecordEmitter emitter(records_, queue);
        try {
            for (auto &reader : readers)
                if (!reader->read(context, emitter))
                    break;
        } catch (...) {
            failure = std::current_exception();
        }
        queue.close();
    });
    bool goOn = true;
    std::vector<Record *> batch;
    while (goOn && queue.take(batch))
        for (Record *record : batch)
            if (!(goOn = feed.found(record)))
                break;
    queue.cancel();
    reading.join();
    if (failure)
        std::rethrow_exception(failure);
    return goOn && feed.finish() ? kScanComplete : kScanStopped;
}

}  // namespace brenholt
