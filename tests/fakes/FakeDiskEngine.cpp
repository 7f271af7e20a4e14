// Test disk engine: serves the operations the application calls, from a script, and reports
// every run on the thread that makes the call.
#include "tests/fakes/FakeEngineScripts.h"

#include "common/inc/kssalvanelib.h"

#include <cstring>
#include <deque>
#include <memory>

// C linkage keeps the symbol unmangled, so a test can look it up by its plain name. Default
// visibility keeps it exported even when the library is built with hidden symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Shared by the test and the engine: FakeDiskEngineScript hands out its address, so edits take
// effect without any further call. The engine reads the settings without taking the mutex, which
// guards only the logs, so fill them before a run starts.
FakeDiskScript script;

// Keeps ASCII and turns each character from 0x80 up into '?', so L"/tmp/é" is logged as "/tmp/?".
// A null pointer gives an empty string.
std::string narrow(const wchar_t *text)
{
    std::string out;
    for (; text && *text; ++text)
        out.push_back(*text < 0x80 ? char(*text) : '?');
    return out;
}

class FakeDevice final : public IDevice {
public:
    explicit FakeDevice(FakeDiskDevice d) : m_d(std::move(d)) {}
    int GetDeviceKind() override { return m_d.kind; }
    const char *GetDriveName() override { return m_d.name.c_str(); }
    // The script gives sizes in 512-byte sectors, so a sectorCount of 2048 is reported as 1048576
    // bytes.
    int GetDeviceSize(uint64_t *sizeBytes) override
    {
        *sizeBytes = m_d.sectorCount * 512;
        return 0;
    }
    int GetPartitionInfo(PartitionInfoRecord *out) override
    {
        // Fields the script does not cover must read as zero, and the name copied below gets its
        // terminator from this.
        std::memset(out, 0, sizeof *out);
        out->startSector = m_d.startSector;
        out->sectorCount = m_d.sectorCount;
        out->fileSystem = m_d.fileSystem;
        // Copies at most 263 characters, one wchar_t per byte, so only ASCII names arrive
        // unchanged.
        for (size_t i = 0; i < m_d.name.size() && i < 263; ++i)
            out->name[i] = wchar_t(m_d.name[i]);
        return 0;
    }
    int GetDiskInfo(DiskInfoRecord *out) override
    {
        std::memset(out, 0, sizeof *out);
        out->sizeBytes = m_d.sectorCount * 512;
        return 0;
    }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    // The deques below own the devices, so releasing one leaves its pointer usable.
    void Release() override {}

private:
    FakeDiskDevice m_d;
};

class FakeFile final : public IFileInfo {
public:
    explicit FakeFile(FakeDiskFile f) : m_f(std::move(f)) {}
    const std::wstring &name() const { return m_f.name; }
    uint64_t GetFileSize() override { return m_f.size; }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 0; }
    uint32_t GetModifyTime() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_f.name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 100; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return 1; }
    // On entry *length is the buffer's capacity in characters, terminator included; on success it
    // becomes the length without the terminator. "a.txt" gives "/a.txt", which needs a capacity of
    // 7 and sets *length to 6. If the buffer is too small the result is 1, and both buffer and
    // length stay as they were.
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        const std::wstring path = L"/" + m_f.name;
        if (path.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, path.c_str(), path.size() + 1);
        *length = uint32_t(path.size());
        return 0;
    }

private:
    FakeDiskFile m_f;
};

// Settings only go to the log. They do not change what RunScan reports, so the script alone
// decides the outcome.
class FakeScanParam final : public IScanParam {
public:
    int Reserved0() override { return 0; }
    int AddFileType(const char *suffix) override
    {
        script.log({"AddFileType", suffix ? suffix : "", 0, 0, {}});
        return 0;
    }
    int SetScanRange(uint64_t startByte, uint64_t endByte) override
    {
        script.log({"SetScanRange", "", startByte, endByte, {}});
        return 0;
    }
    int Reserved3() override { return 0; }
    int Reserved4() override { return 0; }
    int SetScanMode(int mode) override
    {
        script.log({"SetScanMode", "", uint64_t(mode), 0, {}});
        return 0;
    }
};

// Devices are kept for the life of the process, like the engine's own.
std::deque<FakeDevice> devices;
// Refilled by each search that passes the scripted failure check. A deque leaves earlier elements
// in place while it grows at the end, so pointers passed to a sink hold until the next refill.
std::deque<FakeDevice> lostPartitions;

// Chooses what a callback's pointer argument refers to, by event code. An item that is negative or
// past the end gives null, so item 2 with two files passes no file.
void *eventPointer(const FakeDiskEvent &e, std::deque<FakeFile> &files, char *homeBuffer)
{
    if (e.code == NotifyHomePath)
        return homeBuffer;
    if ((e.code == NotifyFoundFile || e.code == NotifyFoundRawFile) && e.item >= 0 && size_t(e.item) < files.size())
        return &files[size_t(e.item)];
    if (e.code == NotifyFoundPartition && e.item >= 0 && size_t(e.item) < lostPartitions.size())
        return &lostPartitions[size_t(e.item)];
    return nullptr;
}

// Reports the events until the sink answers -1; endless runs start over after the last one.
int report(INotifySink *sink, const std::vector<FakeDiskEvent> &events, std::deque<FakeFile> &files)
{
    // The check for an empty list at the end of the loop matters: an endless run without events
    // would otherwise spin forever, as no callback could answer -1.
    do {
        for (const FakeDiskEvent &e : events) {
            char home[512];
            // A nonzero fill shows whether the sink wrote a terminator. Without one, homePathSeen
            // keeps the 0x7f bytes, and strnlen stops at the end of the buffer.
            std::memset(home, 0x7f, sizeof home);
            // The script's mutex is not held during the callback, so a sink may call answerCount
            // or callsNamed without a deadlock.
            const int answer = sink->OnStateChange(Notify(e.code), e.a, e.b, eventPointer(e, files, home));
            // Logged before the stop check, so the -1 that ends a run is also among the answers.
            script.answered(e.code, answer);
            if (e.code == NotifyHomePath) {
                std::lock_guard lock(script.mutex);
                script.homePathSeen.assign(home, strnlen(home, sizeof home));
            }
            if (answer == -1)
                return -1;
        }
    } while (script.endless && !events.empty());
    return 0;
}

// Owns copies of its files. The pointers given to sinks lead into m_files, and scan, save and
// filter runs all index that same list.
class FakeOperator final : public IScanOperator {
public:
    explicit FakeOperator(const std::vector<FakeDiskFile> &files)
    {
        for (const FakeDiskFile &f : files)
            m_files.emplace_back(f);
    }
    IFileManager *GetFileManager() override { return &m_manager; }
    int GetScanKind() override { return 1; }
    int GetScanParameter(IScanParam **out) override
    {
        *out = &m_param;
        return 0;
    }
    // An operator from OpenScanResult replays its own events; one from CreateScanOperator reads
    // script.scanEvents now, at the time of the run. Its files, however, were copied when it was
    // created. The result is 0 at the end of the events and -1 when the sink stops the run.
    int RunScan(INotifySink *sink) override
    {
        script.log({"RunScan", "", 0, 0, {}});
        return report(sink, m_saved ? m_events : script.scanEvents, m_files);
    }
    IDevice *GetSourceDevice() override { return nullptr; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OpenFile(IFileInfo *, IFileAccess **) override { return -1; }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    // Writes nothing to the path. The sink gets a single progress event with the value 100 and no
    // item.
    int SaveScanResult(const wchar_t *path, INotifySink *sink) override
    {
        script.log({"SaveScanResult", narrow(path), 0, 0, {}});
        return report(sink, {{NotifyProgress, 100, 0, -1}}, m_files);
    }
    // Matches by case-sensitive substring; null or empty text matches every file. The events carry
    // indexes into m_files, so with "a.jpg" and "b.txt" the filter "txt" makes one event with item
    // 1, and the sink gets the same object a scan would pass.
    int FilterScanResult(const wchar_t *filterText, INotifySink *sink) override
    {
        const std::wstring filter = filterText ? filterText : L"";
        script.log({"FilterScanResult", narrow(filterText), 0, 0, {}});
        std::vector<FakeDiskEvent> matches;
        for (size_t i = 0; i < m_files.size(); ++i)
            if (m_files[i].name().find(filter) != std::wstring::npos)
                matches.push_back({NotifyFoundFile, 0, 0, int(i)});
        return report(sink, matches, m_files);
    }

    // A saved result reports its own files, one found-file callback each.
    void reportAllFiles()
    {
        // Call this once per operator, before its first run: it appends, so a second call would
        // report each file twice.
        m_saved = true;
        for (size_t i = 0; i < m_files.size(); ++i)
            m_events.push_back({NotifyFoundFile, 0, 0, int(i)});
    }

private:
    class Manager final : public IFileManager {};
    Manager m_manager;
    FakeScanParam m_param;
    std::deque<FakeFile> m_files;
    std::vector<FakeDiskEvent> m_events;
    bool m_saved = false;
};

// Never cleared, so operators and the files they reported stay valid while the library is loaded,
// even after later scans are created.
std::deque<FakeOperator> operators;

class FakeManagement final : public IRecoveryManagement {
public:
    // The caller's array must have room for kMaxDeviceCount pointers. The devices are rebuilt from
    // the script on each call, so do not use a list from an earlier call after this one.
    int GetDeviceList(IDevice **list, int *count) override
    {
        script.log({"GetDeviceList", "", 0, 0, {}});
        devices.clear();
        for (const FakeDiskDevice &d : script.devices)
            devices.emplace_back(d);
        int n = 0;
        for (FakeDevice &d : devices) {
            // Scripted devices beyond the limit are left out of both the list and the count.
            if (n == kMaxDeviceCount)
                break;
            list[n++] = &d;
        }
        *count = n;
        return 0;
    }
    int CreateScanOperator(IDevice *device, int kind, IFileManager **fileManager, IScanOperator **scanOperator) override
    {
        // Logged before the scripted failure, so refused calls can be counted as well. A refusal
        // leaves both output pointers untouched.
        script.log({"CreateScanOperator", device ? device->GetDriveName() : "", uint64_t(kind), 0, {}});
        if (script.createResult != 0)
            return script.createResult;
        FakeOperator &op = operators.emplace_back(script.files);
        *scanOperator = &op;
        *fileManager = op.GetFileManager();
        return 0;
    }
    int SearchLostPartitions(IDevice *drive, INotifySink *sink) override
    {
        script.log({"SearchLostPartitions", drive ? drive->GetDriveName() : "", 0, 0, {}});
        if (script.searchResult != 0)
            return script.searchResult;
        lostPartitions.clear();
        for (const FakeDiskDevice &d : script.lostPartitions)
            lostPartitions.emplace_back(d);
        // A search has no files, so a found-file event in its script reaches the sink with a null
        // pointer.
        std::deque<FakeFile> none;
        // Translates the result of report: 0 becomes EngineOk, and -1, a stop by the sink, becomes
        // EngineStopped.
        return report(sink, script.searchEvents, none) == 0 ? EngineOk : EngineStopped;
    }
    // Needs an exact path match, and the first entry wins if a path is scripted twice. An unknown
    // path returns -1 and leaves the output pointers alone.
    int OpenScanResult(const wchar_t *path, IFileManager **fileManager, IScanOperator **scanOperator) override
    {
        const std::wstring wanted = path ? path : L"";
        script.log({"OpenScanResult", narrow(path), 0, 0, {}});
        for (const FakeSavedResult &saved : script.savedResults) {
            if (saved.path != wanted)
                continue;
            FakeOperator &op = operators.emplace_back(saved.files);
            op.reportAllFiles();
            *scanOperator = &op;
            *fileManager = op.GetFileManager();
            return 0;
        }
        return -1;
    }
};

FakeManagement management;

} // namespace

// A scripted failure returns before *out is written, so the caller keeps whatever value it put
// there.
FAKE_EXPORT int InitKsSalvaneLib(IRecoveryManagement **out)
{
    if (script.initResult != 0)
        return script.initResult;
    *out = &management;
    return 0;
}

// The name must stay equal to kFakeDiskScriptSymbol, because tests find the function by that
// string. The pointer is good only while the library is loaded.
FAKE_EXPORT FakeDiskScript *FakeDiskEngineScript()
{
    return &script;
}
