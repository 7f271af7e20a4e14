/*
 * Declares the object through which a client runs one scan and then filters, opens or saves its
 * files. The constructor chosen fixes for the object's whole life whether RunScan scans or
 * replays.
 */
#pragma once

#include "common/inc/iscanoperator.h"
#include "file_table.h"
#include "result_store.h"
#include "scan_param.h"

#include <mutex>
#include <vector>

// A deleted-file scan of one partition, or a reopened saved result of one.
class ScanOperator final : public IScanOperator {
public:
    ScanOperator(ScanSource source, IDevice* device);
    ScanOperator(ScanSource source, IDevice* device, std::vector<FoundFileData> savedFiles);

    // Points to a member, so it must not be used after this operator is gone.
    IFileManager* GetFileManager() override { return &table_; }
    int GetScanKind() override { return source_.scanKind; }
    int GetScanParameter(IScanParam** out) override;
    int RunScan(INotifySink* sink) override;
    IDevice* GetSourceDevice() override { return device_; }
    int Reserved5() override { return -1; }
    int Reserved6() override { return -1; }
    int OpenFile(IFileInfo* file, IFileAccess** out) override;
    int Reserved8() override { return -1; }
    int Reserved9() override { return -1; }
    int SaveScanResult(const wchar_t* path, INotifySink* sink) override;
    int FilterScanResult(const wchar_t* filterText, INotifySink* sink) override;

private:
    int scanFileSystem(INotifySink* sink);

    // Must stay declared before table_: members are initialised in declaration order, and the
    // constructors build table_ from source_.
    const ScanSource source_;
    // Not owned; nothing in this class deletes it.
    IDevice* const device_;
    const bool fromSavedResult_;
    FileTable table_;
    ScanParam param_;
    std::mutex runMutex_;   // one scan run at a time
};
