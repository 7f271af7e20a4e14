#include "ScanManager.h"

#include "Readers.h"

namespace brenholt {

int ScanManager::ReleaseScanMemory()
{
    records_.clear();
    return 0;
}

int ScanManager::RunBackupScan(InotifyObj *sink)
{
    if (!sink)
        return -1;
    ScanContext context{backupDir_, Manifest::load(backupDir_), {}};
    std::vector<std::unique_ptr<RecordReader>> readers = makeReaders();
    uint64_t expected = 0;
    for (auto &reader : readers)
        expected += reader->prepare(context);
    RecordEmitter emitter(sink, records_, expected);
    if (!emitter.start())
        return -1;
    for (auto &reader : readers)
        if (!reader->read(context, emitter))
            return -1;
    return emitter.finish() ? 0 : -1;
}

}  // namespace brenholt
