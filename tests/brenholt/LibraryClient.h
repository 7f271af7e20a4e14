// The backup library as the application reaches it: loaded from the bundle with dlopen and
// read through its interfaces with the buffers and capacities the application passes.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

iPhoneLibInterface *loadBackupLibrary();

// Records what the library reports; answer() decides the return value of each call.
class RecordingSink final : public InotifyObj {
public:
    int callBack(int type, int a, int b, void *p) override;

    std::function<int(int type, int a, int b)> answer;
    std::vector<IiPhoneDevice *> devices;
    std::vector<IfileInfo *> records;
    std::vector<int> progress;
    int callsAfterStop = 0;

private:
    bool stopped_ = false;
};

// Enumerates with SALVANE_BACKUP_ROOTS set to roots.
std::vector<IiPhoneDevice *> enumerateBackups(const QString &roots);
QString deviceText(IiPhoneDevice *device, int (IiPhoneDevice::*getter)(wchar_t *, int));
IiPhoneDevice *deviceBySerial(const std::vector<IiPhoneDevice *> &devices, const QString &serial);

// Scans one backup; the records stay valid until the test ends (scan memory is not released).
std::vector<IfileInfo *> scanBackup(IiPhoneDevice *device);
std::vector<IfileInfo *> ofType(const std::vector<IfileInfo *> &records, int type);

QString textAttribute(IfileInfo *record, int id, int chars = 260, int capacity = 1040);
QString narrowAttribute(IfileInfo *record, int id, int capacity = 1024);
// value stays at initial when the record does not serve the number.
uint64_t numberAttribute(IfileInfo *record, int id, uint64_t initial = 0);
QString longText(IfileInfo *record, int id);
std::vector<std::pair<QString, QString>> contactList(IfileInfo *record, int id);
std::vector<SMSmeg_piecesData *> pieces(IfileInfo *record);
SBinaryData *binary(IfileInfo *record, int id);

// Whether the record serves an attribute in the way the application reads it.
enum class Read { Text, Number, LongText, List, Pieces, Binary };
bool serves(IfileInfo *record, int id, Read how);
