/*
 * Drives the backup library through its interfaces and turns what it hands back into Qt and
 * standard types for tests. loadBackupLibrary() opens the library once; enumerateBackups() and
 * scanBackup() then pass it a RecordingSink, whose callBack() collects devices and records. The
 * remaining helpers read attributes, texts, lists or binary data from such a record. Pointers from
 * the library are passed on and not freed here.
 */
#include "LibraryClient.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

iPhoneLibInterface *loadBackupLibrary()
{
    // Runs once per process and keeps the result, a failure included, so a failed load is not
    // retried. The handle is not closed, which keeps the library's code mapped for the objects it
    // returned.
    static iPhoneLibInterface *library = [] {
        void *handle = dlopen(SALVANE_BUILD_BUNDLE "/Contents/MacOS/Brenholt.dylib", RTLD_LAZY);
        EXPECT_NE(handle, nullptr) << dlerror();
        // A bare nullptr would give the lambda two return types and not compile.
        if (!handle)
            return static_cast<iPhoneLibInterface *>(nullptr);
        auto entry = reinterpret_cast<GetiPhoneLibInterfaceFunc>(dlsym(handle, "GetiPhoneLibInterface"));
        EXPECT_NE(entry, nullptr);
        iPhoneLibInterface *lib = nullptr;
        if (entry)
            entry(&lib);
        return lib;
    }();
    return library;
}

// The notification type decides what p is cast to. An item is stored before answer is asked, so
// the one that triggers a stop is kept; stopped_ is set last, so that call doesn't count in
// callsAfterStop.
int RecordingSink::callBack(int type, int a, int b, void *p)
{
    if (stopped_)
        ++callsAfterStop;
    if (type == kNotifyBackupFound)
        devices.push_back(static_cast<IiPhoneDevice *>(p));
    else if (type == kNotifyRecordFound)
        records.push_back(static_cast<IfileInfo *>(p));
    else if (type == kNotifyScanProgress)
        progress.push_back(b);
    const int result = answer ? answer(type, a, b) : kNotifyGoOn;
    if (result == kNotifyStop)
        stopped_ = true;
    return result;
}

std::vector<IiPhoneDevice *> enumerateBackups(const QString &roots)
{
    // EnumerateBackups() takes no folder argument, so the roots go through the environment and
    // must be set first.
    setenv("SALVANE_BACKUP_ROOTS", roots.toUtf8().constData(), 1);
    RecordingSink sink;
    iPhoneLibInterface *lib = loadBackupLibrary();
    if (lib)
        lib->EnumerateBackups(&sink);
    return sink.devices;
}

QString deviceText(IiPhoneDevice *device, int (IiPhoneDevice::*getter)(wchar_t *, int))
{
    wchar_t buf[260];
    // Zeroed so that a getter that writes nothing yields an empty string.
    std::memset(buf, 0, sizeof buf);
    (device->*getter)(buf, 260);
    return QString::fromWCharArray(buf);
}

IiPhoneDevice *deviceBySerial(const std::vector<IiPhoneDevice *> &devices, const QString &serial)
{
    for (IiPhoneDevice *d : devices)
        if (deviceText(d, &IiPhoneDevice::GetSerialNumber) == serial)
            return d;
    return nullptr;
}

std::vector<IfileInfo *> scanBackup(IiPhoneDevice *device)
{
    IscanMng *scan = nullptr;
    // Needs a loaded library, which holds for a device that came from enumerateBackups().
    loadBackupLibrary()->OpenScanMng(device, &scan, 1);
    EXPECT_NE(scan, nullptr);
    if (!scan)
        return {};
    RecordingSink sink;
    EXPECT_EQ(scan->RunBackupScan(&sink), 0);
    return sink.records;
}

std::vector<IfileInfo *> ofType(const std::vector<IfileInfo *> &records, int type)
{
    std::vector<IfileInfo *> found;
    for (IfileInfo *r : records)
        if (r->GetRecordType() == type)
            found.push_back(r);
    return found;
}

// chars sizes the real buffer in wchar_t, while capacity is just what the library is told, so a
// test can make them differ. The buffer needs room for a terminating zero.
QString textAttribute(IfileInfo *record, int id, int chars, int capacity)
{
    std::vector<wchar_t> buf(size_t(chars), 0);
    record->GetFileAttribute(id, buf.data(), capacity, nullptr);
    return QString::fromWCharArray(buf.data());
}

QString narrowAttribute(IfileInfo *record, int id, int capacity)
{
    std::vector<char> buf(size_t(capacity), 0);
    record->GetFileAttribute(id, reinterpret_cast<wchar_t *>(buf.data()), capacity, nullptr);
    return QString::fromUtf8(buf.data());
}

// If the call leaves the value alone, initial comes back, so an unlikely initial tells an unset
// value from a stored 0.
uint64_t numberAttribute(IfileInfo *record, int id, uint64_t initial)
{
    uint64_t value = initial;
    record->GetFileAttribute(id, nullptr, 0, &value);
    return value;
}

QString longText(IfileInfo *record, int id)
{
    SWideTextData *text = nullptr;
    record->GetLongText(id, nullptr, 1040, nullptr, &text);
    if (!text || !text->text)
        return {};
    // length counts wchar_t without the terminator; a zero inside the text would fail this check.
    EXPECT_EQ(std::wcslen(text->text), text->length);
    return QString::fromWCharArray(text->text, qsizetype(text->length));
}

std::vector<std::pair<QString, QString>> contactList(IfileInfo *record, int id)
{
    std::vector<SContactNumberData *> rows;
    record->GetContactList(id, nullptr, 1040, nullptr, &rows);
    std::vector<std::pair<QString, QString>> out;
    for (SContactNumberData *r : rows)
        out.emplace_back(QString::fromWCharArray(r->label), QString::fromWCharArray(r->value));
    return out;
}

std::vector<SMSmeg_piecesData *> pieces(IfileInfo *record)
{
    std::vector<SMSmeg_piecesData *> parts;
    record->GetPiecesList(kAttrMessageParts, nullptr, 1040, nullptr, &parts);
    return parts;
}

SBinaryData *binary(IfileInfo *record, int id)
{
    SBinaryData *data = nullptr;
    record->GetBinaryData(id, nullptr, 1040, nullptr, &data);
    return data;
}

// List and Pieces count as served even with no rows, while LongText and Binary need a non-null
// pointer as well as a zero result.
bool serves(IfileInfo *record, int id, Read how)
{
    switch (how) {
    case Read::Text: {
        // 1040 is the size in bytes of 260 wchar_t at 4 bytes each.
        wchar_t buf[260] = {};
        return record->GetFileAttribute(id, buf, 1040, nullptr) == 0;
    }
    case Read::Number: {
        uint64_t n = 0;
        return record->GetFileAttribute(id, nullptr, 0, &n) == 0;
    }
    case Read::LongText: {
        SWideTextData *t = nullptr;
        return record->GetLongText(id, nullptr, 1040, nullptr, &t) == 0 && t;
    }
    case Read::List: {
        std::vector<SContactNumberData *> rows;
        return record->GetContactList(id, nullptr, 1040, nullptr, &rows) == 0;
    }
    case Read::Pieces: {
        std::vector<SMSmeg_piecesData *> parts;
        return record->GetPiecesList(id, nullptr, 1040, nullptr, &parts) == 0;
    }
    case Read::Binary: {
        SBinaryData *b = nullptr;
        return record->GetBinaryData(id, nullptr, 1040, nullptr, &b) == 0 && b;
    }
    }
    return false;
}
