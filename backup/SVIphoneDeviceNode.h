#pragma once

#include <QPixmap>
#include <QString>

#include <cstdint>

class IiPhoneDevice;

// One backup of the backup list. The library object belongs to the library and is never freed
// here; the list shares entries with the page that scans one of them.
class SVIphoneDeviceNode
{
public:
    const QString &strDeviceName() const { return strDeviceName_; }
    void setStrDeviceName(const QString &name) { strDeviceName_ = name; }
    // "yyyy-MM-dd HH:mm", local time: the list's sort key.
    const QString &strDeviceBackTime() const { return strDeviceBackTime_; }
    void setStrDeviceBackTime(const QString &time) { strDeviceBackTime_ = time; }
    // "MM-dd-yyyy HH:mm" as shown.
    const QString &strDeviceBackTimeDisplay() const { return strDeviceBackTimeDisplay_; }
    void setStrDeviceBackTimeDisplay(const QString &time) { strDeviceBackTimeDisplay_ = time; }
    const QString &strDeviceSerialNum() const { return strDeviceSerialNum_; }
    void setStrDeviceSerialNum(const QString &serial) { strDeviceSerialNum_ = serial; }
    // Localized model name; null when the model is not known.
    const QString &strDeviveType() const { return strDeviveType_; }
    void setStrDeviveType(const QString &type) { strDeviveType_ = type; }
    const QString &striOSVersion() const { return striOSVersion_; }
    void setStriOSVersion(const QString &version) { striOSVersion_ = version; }
    const QString &striTunesVersion() const { return striTunesVersion_; }
    void setStriTunesVersion(const QString &version) { striTunesVersion_ = version; }
    const QPixmap &imgDeviceIcon() const { return imgDeviceIcon_; }
    void setImgDeviceIcon(const QPixmap &icon) { imgDeviceIcon_ = icon; }
    // Complete and encrypted: never scanned.
    bool bIsEncryption() const { return bIsEncryption_; }
    void setBIsEncryption(bool encrypted) { bIsEncryption_ = encrypted; }
    // 0 iPad (and every unknown model), 1 iPhone, 2 iPod touch.
    int32_t nDeviceType() const { return nDeviceType_; }
    void setNDeviceType(int32_t type) { nDeviceType_ = type; }
    // The backup's own folder, absolute; empty when the library could not say.
    const QString &strBackupFolder() const { return strBackupFolder_; }
    void setStrBackupFolder(const QString &folder) { strBackupFolder_ = folder; }
    IiPhoneDevice *piPhoneDev() const { return piPhoneDev_; }
    void setPiPhoneDev(IiPhoneDevice *device) { piPhoneDev_ = device; }

private:
    QString strDeviceName_;
    QString strDeviceBackTime_;
    QString strDeviceBackTimeDisplay_;
    QString strDeviceSerialNum_;
    QString strDeviveType_;
    QString striOSVersion_;
    QString striTunesVersion_;
    QString strBackupFolder_;
    QPixmap imgDeviceIcon_;
    bool bIsEncryption_ = false;
    int32_t nDeviceType_ = 0;
    IiPhoneDevice *piPhoneDev_ = nullptr;
};
