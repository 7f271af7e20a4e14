// The backup library's interfaces, called through their tables of virtual operations. The slot
// of each operation is fixed (comment "slot N"); unnamed slots hold placeholders that are never
// called. The library owns every object it hands out: the application never deletes one, so the
// destructors are protected and not part of the tables. No operation lets an exception out: a
// failure inside is answered with the operation's failure result.
#pragma once

#include <cstdint>

#include "iPhoneHeaderFile/BackupCodes.h"
#include "iPhoneHeaderFile/BackupRecords.h"
#include "iPhoneHeaderFile/InotifyObj.h"

class IfileInfo;
class IiPhoneDevice;
class IscanMng;

class iPhoneLibInterface {
public:
    virtual void reservedSlot0() = 0;                                   // slot 0
    virtual void reservedSlot1() = 0;                                   // slot 1
    // Synchronous: one kNotifyBackupFound per backup. Returns 0.
    virtual int EnumerateBackups(InotifyObj *sink) = 0;                 // slot 2
    virtual void reservedSlot3() = 0;                                   // slot 3
    virtual void reservedSlot4() = 0;                                   // slot 4
    // Sets *out to the backup's scan manager (null when it cannot be scanned); 0 on success.
    virtual int OpenScanMng(IiPhoneDevice *device, IscanMng **out, int mode) = 0; // slot 5

protected:
    ~iPhoneLibInterface() = default;
};

class IscanMng {
public:
    virtual void reservedSlot0() = 0;                                   // slot 0
    virtual void reservedSlot1() = 0;                                   // slot 1
    virtual void reservedSlot2() = 0;                                   // slot 2
    // Frees the records of the last scan; may be called again.
    virtual int ReleaseScanMemory() = 0;                                // slot 3
    // Blocking: kNotifyRecordFound per record, kNotifyScanProgress at least every percent.
    // A BackupScanResult: complete, stopped by the sink, or the backup cannot be read.
    virtual int RunBackupScan(InotifyObj *sink) = 0;                    // slot 4

protected:
    ~IscanMng() = default;
};

// One backup. Every getter fills buf (capacity in characters, terminator included) and returns 0.
class IiPhoneDevice {
public:
    virtual void reservedSlot0() = 0;                                   // slot 0
    virtual void reservedSlot1() = 0;                                   // slot 1
    virtual int GetSerialNumber(wchar_t *buf, int capacity) = 0;        // slot 2
    virtual int GetDeviceName(wchar_t *buf, int capacity) = 0;          // slot 3
    // "YYYY-MM-DD HH:MM"; returns 0 when the time is UTC.
    virtual int GetBackupTime(wchar_t *buf, int capacity) = 0;          // slot 4
    // The backup's folder, an absolute path; -1 with buf emptied when it does not fit.
    virtual int GetBackupFolder(wchar_t *buf, int capacity) = 0;        // slot 5
    virtual int GetProductType(wchar_t *buf, int capacity) = 0;         // slot 6
    virtual int GetiOSVersion(wchar_t *buf, int capacity) = 0;          // slot 7
    virtual void reservedSlot8() = 0;                                   // slot 8
    virtual void reservedSlot9() = 0;                                   // slot 9
    virtual void reservedSlot10() = 0;                                  // slot 10
    // kBackupEncrypted ("1") when the backup is encrypted.
    virtual int GetEncryptFlag(wchar_t *buf, int capacity) = 0;         // slot 11
    // kBackupStateComplete ("3") when the backup is complete.
    virtual int GetBackupState(wchar_t *buf, int capacity) = 0;         // slot 12
    virtual int GetiTunesVersion(wchar_t *buf, int capacity) = 0;       // slot 13

protected:
    ~IiPhoneDevice() = default;
};

// One record. Operations return 0 when the attribute was served, -1 when the record has no
// such attribute (the outputs are then left untouched).
class IfileInfo {
public:
    virtual void reservedSlot0() = 0;                                   // slot 0
    virtual void reservedSlot1() = 0;                                   // slot 1
    virtual int GetRecordType() = 0;                                    // slot 2: BackupRecordType
    // A text into buf (capacity in bytes, terminator included), or with buf null and capacity 0
    // a number into *number.
    virtual int GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *number) = 0; // slot 3
    // The four list-style operations share one shape; the application passes buf null,
    // capacity kBackupListCapacity and number null.
    // out: std::vector<SContactNumberData*>*, appended to.
    virtual int GetContactList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) = 0; // slot 4
    // out: std::vector<SMSmeg_piecesData*>*, appended to.
    virtual int GetPiecesList(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) = 0;  // slot 5
    // out: SBinaryData**, set.
    virtual int GetBinaryData(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) = 0;  // slot 6
    // out: SWideTextData**, set.
    virtual int GetLongText(int id, wchar_t *buf, int capacity, uint64_t *number, void *out) = 0;    // slot 7

protected:
    ~IfileInfo() = default;
};

// The library's entry point, exported as "GetiPhoneLibInterface": sets *out to the library's
// top-level object and returns 0, or leaves it null and returns -1.
using GetiPhoneLibInterfaceFunc = int (*)(iPhoneLibInterface **out);
extern "C" int GetiPhoneLibInterface(iPhoneLibInterface **out);
