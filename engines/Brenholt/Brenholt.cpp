// The backup library: lists the device backups found on this machine and scans one into
// records (see iPhoneHeaderFile/ for the interface and BackupCodes.h for the attribute ids
// each record kind serves). Backups are only read, never written.
#include <memory>
#include <mutex>
#include <vector>

#include "BackupDevice.h"
#include "BackupFolders.h"
#include "ScanManager.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

namespace brenholt {

namespace {

class BackupLibrary final : public iPhoneLibInterface {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    void reservedSlot3() override {}
    void reservedSlot4() override {}

    int EnumerateBackups(InotifyObj *sink) override
    try {
        if (!sink)
            return -1;
        int index = 0;
        for (const std::string &folder : findBackups(backupRoots())) {
            // The application keeps every backup it was shown: objects live as long as the library.
            BackupDevice *device = keep(std::make_unique<BackupDevice>(folder));
            if (sink->callBack(kNotifyBackupFound, index++, 0, static_cast<IiPhoneDevice *>(device)) == kNotifyStop)
                break;
        }
        return 0;
    } catch (...) {
        return -1;
    }

    int OpenScanMng(IiPhoneDevice *device, IscanMng **out, int) override
    try {
        if (!out)
            return -1;
        *out = nullptr;
        std::lock_guard lock(mutex_);
        for (const auto &known : devices_) {
            if (known.get() != device)
                continue;
            if (known->encrypted())
                return -1;
            managers_.push_back(std::make_unique<ScanManager>(known->folder()));
            *out = managers_.back().get();
            return 0;
        }
        return -1;
    } catch (...) {
        return -1;
    }

private:
    BackupDevice *keep(std::unique_ptr<BackupDevice> device)
    {
        std::lock_guard lock(mutex_);
        devices_.push_back(std::move(device));
        return devices_.back().get();
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<BackupDevice>> devices_;
    std::vector<std::unique_ptr<ScanManager>> managers_;
};

}  // namespace

}  // namespace brenholt

extern "C" __attribute__((visibility("default"))) int GetiPhoneLibInterface(iPhoneLibInterface **out)
try {
    if (!out)
        return -1;
    *out = nullptr;
    static brenholt::BackupLibrary library;
    *out = &library;
    return 0;
} catch (...) {
    return -1;
}
