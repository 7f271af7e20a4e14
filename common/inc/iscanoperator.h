#pragma once

class IDevice;
class IFileAccess;
class IFileInfo;
class IFileManager;
class IScanParam;
class INotifySink;

// One scan of one device (or one opened saved result). Owned by the engine.
class IScanOperator {
public:
    virtual IFileManager* GetFileManager() = 0;                              // 0
    // 1: the kind the scan was made with (ScanKindDeletedFiles or ScanKindRaw), also for an
    // opened saved result.
    virtual int GetScanKind() = 0;
    virtual int GetScanParameter(IScanParam** out) = 0;                      // 2
    virtual int RunScan(INotifySink* sink) = 0;                              // 3: blocks for the whole scan
    // 4: the listed device the scan reads; for an opened saved result the one it was matched to.
    virtual IDevice* GetSourceDevice() = 0;
    virtual int Reserved5() = 0;                                             // 5
    virtual int Reserved6() = 0;                                             // 6
    virtual int OpenFile(IFileInfo* file, IFileAccess** out) = 0;            // 7: 0 = opened
    virtual int Reserved8() = 0;                                             // 8
    virtual int Reserved9() = 0;                                             // 9
    virtual int SaveScanResult(const wchar_t* path, INotifySink* sink) = 0;  // 10: 0 = saved
    // 11: reports every file of the last scan that the filter text admits; 0 = success.
    virtual int FilterScanResult(const wchar_t* filterText, INotifySink* sink) = 0;

protected:
    ~IScanOperator() = default;
};
