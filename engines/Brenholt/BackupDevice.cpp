/*
 * Collects what three property lists say about one backup and hands it out as wide text. The
 * constructor does all the file reading and settles each value once; the getters then only convert
 * the stored strings into the caller's buffer. They return 0 on success and -1 on failure, and the
 * try blocks keep exceptions from reaching the caller.
 */
#include "BackupDevice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Plist.h"
#include "Text.h"

namespace brenholt {

namespace {

// Lets the first source win and the second fill in only when the first is empty; the constructor
// uses it to prefer Info.plist over the manifest's Lockdown dictionary.
std::string firstOf(const std::string &a, const std::string &b) { return a.empty() ? b : a; }

int answer(const std::string &text, wchar_t *buf, int capacity)
try {
    copyWide(text, buf, capacity);
    return 0;
} catch (...) {
    return -1;
}

}  // namespace

BackupDevice::BackupDevice(std::string folder) : folder_(std::move(folder))
{
    // Reads through folder_, since the folder parameter has already been moved from.
    const Plist info = Plist::fromFile(folder_ + "/Info.plist");
    const Plist manifest = Plist::fromFile(folder_ + "/Manifest.plist");
    const Plist status = Plist::fromFile(folder_ + "/Status.plist");
    plist_t lockdown = dictItem(manifest.root(), "Lockdown");

    name_ = firstOf(dictString(info.root(), "Device Name"), dictString(lockdown, "DeviceName"));
    serial_ = firstOf(dictString(info.root(), "Serial Number"), dictString(lockdown, "SerialNumber"));
    productType_ = firstOf(dictString(info.root(), "Product Type"), dictString(lockdown, "ProductType"));
    version_ = firstOf(dictString(info.root(), "Product Version"), dictString(lockdown, "ProductVersion"));
    iTunesVersion_ = dictString(info.root(), "iTunes Version");
    std::optional<time_t> when = dictDate(info.root(), "Last Backup Date");
    if (!when)
        when = dictDate(manifest.root(), "Date");
    // Without a date in either file time_ stays empty, and GetBackupTime then answers with an
    // empty text.
    if (when)
        time_ = formatUtc(*when);
    encrypted_ = dictBool(manifest.root(), "IsEncrypted").value_or(false);

    if (status) {
        // When the status file is available it alone decides: a state other than "finished" counts
        // as incomplete even if a file index exists.
        complete_ = dictString(status.root(), "SnapshotState") == "finished";
    } else {
        // Backups older than the status file are complete once their file index exists.
        std::error_code ec;
        complete_ = std::filesystem::is_regular_file(folder_ + "/Manifest.mbdb", ec) ||
                    std::filesystem::is_regular_file(folder_ + "/Manifest.db", ec);
    }
}

int BackupDevice::GetSerialNumber(wchar_t *buf, int capacity) { return answer(serial_, buf, capacity); }
int BackupDevice::GetDeviceName(wchar_t *buf, int capacity) { return answer(name_, buf, capacity); }
int BackupDevice::GetBackupTime(wchar_t *buf, int capacity) { return answer(time_, buf, capacity); }
int BackupDevice::GetBackupFolder(wchar_t *buf, int capacity)
try {
    // A cut path would name another folder.
    if (toWide(folder_).size() >= static_cast<size_t>(std::max(capacity, 0))) {
        copyWide({}, buf, capacity);
        return -1;
    }
    return answer(folder_, buf, capacity);
} catch (...) {
    return -1;
}

int BackupDevice::GetProductType(wchar_t *buf, int capacity) { return answer(productType_, buf, capacity); }
int BackupDevice::GetiOSVersion(wchar_t *buf, int capacity) { return answer(version_, buf, capacity); }
int BackupDevice::GetEncryptFlag(wchar_t *buf, int capacity) { return answer(encrypted_ ? "1" : "0", buf, capacity); }
// The state is passed as text as well, "3" for a complete backup and "0" for any other.
int BackupDevice::GetBackupState(wchar_t *buf, int capacity) { return answer(complete_ ? "3" : "0", buf, capacity); }
int BackupDevice::GetiTunesVersion(wchar_t *buf, int capacity) { return answer(iTunesVersion_, buf, capacity); }

}  // namespace brenholt

