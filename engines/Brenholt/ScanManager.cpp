#include "ScanManager.h"

#include <thread>

#include "Readers.h"

namespace brenholt {

namespace {

// Records read ahead at most while the sink is busy (or paused) with one.
constexpr size_t kReadAhead = 1024;

}  // namespace

int ScanManager::ReleaseScanMemory()
try {
    records_.clear();
    return 0;
} catch (...) {
    return -1;
}

// Whatever fails inside (a reader, the sink, a thread that cannot be made) ends the scan as
// unreadable: nothing may leave the library but its result codes.
int ScanManager::RunBackupScan(InotifyObj *sink)
try {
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
    bool readerFailed = false;
    bool goOn = true;
    {
        // Ended and joined however this block is left: a joinable thread must never be destroyed.
        struct Reading {
            RecordQueue &queue;
            std::thread thread;
            ~Reading()
            {
                queue.cancel();
                thread.join();
            }
        } reading{queue, std::thread([&] {
                      RecordEmitter emitter(records_, queue);
                      try {
                          for (auto &reader : readers)
                              if (!reader->read(context, emitter))
                                  break;
                      } catch (...) {
                          readerFailed = true;
                      }
                      queue.close();
                  })};
        std::vector<Record *> batch;
        while (goOn && queue.take(batch))
            for (Record *record : batch)
                if (!(goOn = feed.found(record)))
                    break;
    }
    if (readerFailed)
        return kScanUnreadable;
    return goOn && feed.finish() ? kScanComplete : kScanStopped;
} catch (...) {
    return kScanUnreadable;
}

}  // namespace brenholt
