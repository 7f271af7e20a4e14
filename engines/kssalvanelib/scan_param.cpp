/*
 * Guards the raw-scan settings with one mutex, so setters can run while settings() takes its copy
 * and a reader never sees a new start with an old end.
 */
#include "scan_param.h"

#include "common/inc/engineresult.h"

RawScanSettings ScanParam::settings()
{
    std::lock_guard lock(mutex_);
    return {fileTypes_, startByte_, endByte_, mode_};
}

int ScanParam::AddFileType(const char* suffix)
try {
    if (!suffix || !*suffix)
        return EngineFailed;
    std::lock_guard lock(mutex_);
    fileTypes_.emplace_back(suffix);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int ScanParam::SetScanRange(uint64_t startByte, uint64_t endByte)
try {
    // Equal bounds pass, so 0, 0 puts back the default range.
    if (endByte < startByte)
        return EngineFailed;
    std::lock_guard lock(mutex_);
    startByte_ = startByte;
    endByte_ = endByte;
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int ScanParam::SetScanMode(int mode)
try {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    return EngineOk;
} catch (...) {
    return EngineFailed;
}
