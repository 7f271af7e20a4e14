#pragma once

#include "common/inc/irecoverymanagement.h"
#include "device.h"
#include "scan_operator.h"

#include <deque>
#include <memory>
#include <mutex>
#include <set>

// The engine's top-level object: the device list and the scans made of it.
class RecoveryManagement final : public IRecoveryManagement {
public:
    int GetDeviceList(IDevice** list, int* count) override;
    int CreateScanOperator(IDevice* device, int kind, IFileManager** fileManager, IScanOperator** scanOperator) override;
    int SearchLostPartitions(IDevice* drive, INotifySink* sink) override;
    int OpenScanResult(const wchar_t* path, IFileManager** fileManager, IScanOperator** scanOperator) override;

private:
    int createRawScan(Device* device, IFileManager** fileManager, IScanOperator** scanOperator);
    // The device a saved result was made of, when it is listed now as the same volume.
    IDevice* sourceOfResult(const ScanSource& source);
    void keep(std::unique_ptr<ScanOperator> op, IFileManager** fileManager, IScanOperator** scanOperator);

    std::mutex mutex_;
    // Devices handed out stay valid for the engine's life: pages keep their pointers.
    std::deque<std::unique_ptr<Device>> devices_;
    std::set<const IDevice*> known_;
    std::set<const IDevice*> foundPartitions_;
    // The current scan and the one before it; older ones are freed when a scan replaces them.
    std::unique_ptr<ScanOperator> current_;
    std::unique_ptr<ScanOperator> previous_;
};
