// The scan of one backup: reads every record kind and keeps the records until released.
#pragma once

#include <string>

#include "RecordEmitter.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

namespace brenholt {

class ScanManager final : public IscanMng {
public:
    explicit ScanManager(std::string backupDir) : backupDir_(std::move(backupDir)) {}

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    void reservedSlot2() override {}
    int ReleaseScanMemory() override;
    int RunBackupScan(InotifyObj *sink) override;

private:
    std::string backupDir_;
    RecordStore records_;
};

}  // namespace brenholt
