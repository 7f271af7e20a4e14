#pragma once

#include "common/inc/iscanparam.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// What a raw scan looks for and where.
struct RawScanSettings {
    std::vector<std::string> fileTypes;   // as AddFileType got them
    uint64_t startByte = 0;
    uint64_t endByte = 0;                 // exclusive; 0 = the device's end
    int mode = 1;
};

// Raw-scan settings, kept for the carving scan.
class ScanParam final : public IScanParam {
public:
    RawScanSettings settings();

    int Reserved0() override { return -1; }
    int AddFileType(const char* suffix) override;
    int SetScanRange(uint64_t startByte, uint64_t endByte) override;
    int Reserved3() override { return -1; }
    int Reserved4() override { return -1; }
    int SetScanMode(int mode) override;

private:
    std::mutex mutex_;
    std::vector<std::string> fileTypes_;
    uint64_t startByte_ = 0;
    uint64_t endByte_ = 0;
    int mode_ = 1;
};
