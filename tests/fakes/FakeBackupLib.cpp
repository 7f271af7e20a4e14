// Test backup library: one backup, scripted records, reported on the thread of the call.
#include "tests/fakes/FakeEngineScripts.h"

#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <cwchar>
#include <deque>

// C linkage keeps the plain function name, and default visibility exports it even when the library
// is built with hidden symbols, so it can be looked up by name.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The one script behind all the fakes here, handed out by FakeBackupLibScript(). The call counters
// change under its mutex, but the records are read without it, so fill them in before a scan
// starts.
FakeBackupScript script;

// Cuts the text to fit and terminates it: "SERIAL1" with a capacity of 4 becomes "SER". A null
// buffer or a capacity below 1 is left alone, and the result is 0 in either case.
int fill(wchar_t *buf, int capacity, const wchar_t *text)
{
    if (buf && capacity > 0) {
        std::wcsncpy(buf, text, size_t(capacity - 1));
        buf[capacity - 1] = 0;
    }
    return 0;
}

// The one backup on offer. Its answers are fixed except for the folder, which is taken from the
// script at each call, so a test may set it late.
class FakeBackup final : public IiPhoneDevice {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetSerialNumber(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"SERIAL1"); }
    int GetDeviceName(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"Test Phone"); }
    int GetBackupTime(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"2024-01-02 03:04"); }
    int GetBackupFolder(wchar_t *buf, int capacity) override { return fill(buf, capacity, script.backupFolder.c_str()); }
    int GetProductType(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"iPhone5,1"); }
    int GetiOSVersion(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"7.0"); }
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    int GetEncryptFlag(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"0"); }
    int GetBackupState(wchar_t *buf, int capacity) override { return fill(buf, capacity, kBackupStateComplete); }
    int GetiTunesVersion(wchar_t *buf, int capacity) override { return fill(buf, capacity, L"11.0"); }
};

// Carries a type and no content: the getters answer -1 and leave their output arguments untouched.
class FakeRecord final : public IfileInfo {
public:
    explicit FakeRecord(int type) : m_type(type) {}
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { return m_type; }
    int GetFileAttribute(int, wchar_t *, int, uint64_t *) override { return -1; }
    int GetContactList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetPiecesList(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetBinaryData(int, wchar_t *, int, uint64_t *, void *) override { return -1; }
    int GetLongText(int, wchar_t *, int, uint64_t *, void *) override { return -1; }

private:
    int m_type;
};

class FakeScanMng final : public IscanMng {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    void reservedSlot2() override {}
    int ReleaseScanMemory() override
    {
        std::lock_guard lock(script.mutex);
        ++script.releaseCalls;
        return 0;
    }
    int RunBackupScan(InotifyObj *sink) override
    {
        {
            // Locked for the count alone. The callbacks below run without the lock held here, so a
            // sink may read the counters under the mutex without blocking itself.
            std::lock_guard lock(script.mutex);
            ++script.runCalls;
        }
        // Records given to the sink live until the next scan clears them here, not merely until
        // the callback returns.
        m_records.clear();
        for (const FakeBackupRecord &r : script.records)
            m_records.emplace_back(r.type);
        // Each record is announced and then followed by its progress. An endless script repeats
        // the list until the sink answers kNotifyStop; an empty list ends after one pass, as no
        // callback would be left to stop it.
        do {
            int n = 0;
            for (FakeRecord &r : m_records) {
                if (ask(sink, kNotifyRecordFound, &r) == kNotifyStop)
                    return kNotifyStop;
                // Counts the record just reported, so three records give 33, 66 and 100. Endless
                // scans begin again from the low value in each pass.
                const int percent = int(++n * 100 / m_records.size());
                if (ask(sink, kNotifyScanProgress, nullptr, percent) == kNotifyStop)
                    return kNotifyStop;
            }
        } while (script.endless && !m_records.empty());
        return script.runResult;
    }

private:
    // Calls the sink first and then notes its answer in the script, so a test can check what was
    // replied to each kind of notice. The argument b carries the percentage.
    static int ask(InotifyObj *sink, int type, void *p, int b = 0)
    {
        const int answer = sink->callBack(type, 0, b, p);
        script.answered(type, answer);
        return answer;
    }
    std::deque<FakeRecord> m_records;
};

class FakeLib final : public iPhoneLibInterface {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int EnumerateBackups(InotifyObj *sink) override
    {
        // The sink's answer is noted but does not change the outcome, since there is no second
        // backup to hold back.
        script.answered(kNotifyBackupFound, sink->callBack(kNotifyBackupFound, 0, 0, &m_backup));
        return 0;
    }
    void reservedSlot3() override {}
    void reservedSlot4() override {}
    int OpenScanMng(IiPhoneDevice *, IscanMng **out, int) override
    {
        std::lock_guard lock(script.mutex);
        // Refused attempts count too. On refusal the result is -1 and *out keeps its old value.
        ++script.openCalls;
        if (!script.openGivesManager)
            return -1;
        *out = &m_manager;
        return 0;
    }

private:
    FakeBackup m_backup;
    FakeScanMng m_manager;
};

// Lives as long as the loaded library, as do the backup and the manager inside it. Callers get
// plain pointers to these and must not delete them.
FakeLib library;

} // namespace

FAKE_EXPORT int GetiPhoneLibInterface(iPhoneLibInterface **out)
{
    // A scripted code other than 0 imitates a library that fails at its entry point; *out is then
    // not set.
    if (script.entryResult != 0)
        return script.entryResult;
    *out = &library;
    return 0;
}

// Returns the live script and not a copy, so changes made by a test take effect in the next call
// that reads them.
FAKE_EXPORT FakeBackupScript *FakeBackupLibScript()
{
    return &script;
}
