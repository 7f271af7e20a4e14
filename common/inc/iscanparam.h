#pragma once

#include <cstdint>

// Parameters of a raw scan, set before RunScan. Owned by the engine.
class IScanParam {
public:
    virtual int Reserved0() = 0;                                      // 0
    virtual int AddFileType(const char* suffix) = 0;                  // 1: UTF-8, e.g. "JPG"
    virtual int SetScanRange(uint64_t startByte, uint64_t endByte) = 0; // 2
    virtual int Reserved3() = 0;                                      // 3
    virtual int Reserved4() = 0;                                      // 4
    virtual int SetScanMode(int mode) = 0;                            // 5

protected:
    ~IScanParam() = default;
};
