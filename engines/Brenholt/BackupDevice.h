// One backup as the application lists it: the facts of its Info.plist, Manifest.plist and
// Status.plist, read once when the backup is found.
#pragma once

#include <string>

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

namespace brenholt {

// Holds plain copies of the values, so no property list stays open after construction and later
// changes to the backup's files are not noticed. A new object is needed to see them.
class BackupDevice final : public IiPhoneDevice {
public:
    explicit BackupDevice(std::string folder);

    // The reference is valid only as long as this device exists; copy the string to keep it
    // longer.
    const std::string &folder() const { return folder_; }
    bool encrypted() const { return encrypted_; }

    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetSerialNumber(wchar_t *buf, int capacity) override;
    int GetDeviceName(wchar_t *buf, int capacity) override;
    int GetBackupTime(wchar_t *buf, int capacity) override;
    int GetBackupFolder(wchar_t *buf, int capacity) override;
    int GetProductType(wchar_t *buf, int capacity) override;
    int GetiOSVersion(wchar_t *buf, int capacity) override;
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    int GetEncryptFlag(wchar_t *buf, int capacity) override;
    int GetBackupState(wchar_t *buf, int capacity) override;
    int GetiTunesVersion(wchar_t *buf, int capacity) override;

private:
    // The strings stay narrow here and are converted to wide text on each getter call. An empty
    // one means that no source supplied the value.
    std::string folder_;
    std::string serial_;
    std::string name_;
    std::string time_;
    std::string productType_;
    std::string version_;
    std::string iTunesVersion_;
    bool encrypted_ = false;
    bool complete_ = false;
};

}  // namespace brenholt
