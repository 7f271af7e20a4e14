#pragma once

#include "common/inc/iscanparam.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Raw-scan settings, kept for the carving scan.
class ScanParam final : public IScanParam {
public:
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
