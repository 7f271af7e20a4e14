#pragma once

class IDevice;
class IFileManager;
class IScanOperator;
class INotifySink;

// Scan kinds of CreateScanOperator.
enum ScanKind : int {
    ScanKindDeletedFiles = 1,
    ScanKindRaw = 512,
};

// Most devices GetDeviceList writes.
constexpr int kMaxDeviceCount = 100;

// The engine's top-level object. Owned by the engine.
class IRecoveryManagement {
public:
    virtual int GetDeviceList(IDevice** list, int* count) = 0;               // 0: room for 100
    virtual int CreateScanOperator(IDevice* device, int kind, IFileManager** fileManager,
                                   IScanOperator** scanOperator) = 0;       // 1: 0 = success
    // 2: reports progress (code 4) and each found partition (code 9); 0 = success.
    virtual int SearchLostPartitions(IDevice* drive, INotifySink* sink) = 0;
    // 3: opens a saved scan result; its RunScan reports the saved files. 0 = success.
    virtual int OpenScanResult(const wchar_t* path, IFileManager** fileManager,
                               IScanOperator** scanOperator) = 0;

protected:
    ~IRecoveryManagement() = default;
};
