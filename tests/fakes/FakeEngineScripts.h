// Scripts and logs of the test engines. A test loads a fake library from its temporary
// bundle, fetches the script through the fake's exported C function, fills it before the
// application calls the engine, and reads the log afterwards. Both sides compile this header.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One callback a fake disk run makes. item indexes the run's files (codes 5, 6) or the script's
// lost partitions (code 9); code 11 passes a 512-byte buffer.
struct FakeDiskEvent {
    int code = 4;
    uint64_t a = 0;
    uint64_t b = 0;
    int item = -1;
};

struct FakeDiskFile {
    std::wstring name;
    uint64_t size = 0;
};

struct FakeDiskDevice {
    int kind = 2;
    std::string name;
    uint64_t startSector = 0;
    uint64_t sectorCount = 0;
    int fileSystem = 11;
};

// A saved scan result the fake can open by its path.
struct FakeSavedResult {
    std::wstring path;
    std::vector<FakeDiskFile> files;
};

struct FakeDiskCall {
    std::string what;           // "CreateScanOperator", "AddFileType", "RunScan", ...
    std::string text;           // suffix, device name, path or filter text (UTF-8)
    uint64_t a = 0;
    uint64_t b = 0;
    std::thread::id thread;
};

struct FakeDiskAnswer {
    int code = 0;
    int answer = 0;
    std::thread::id thread;
};

struct FakeDiskScript {
    // Set by the test before the engine is used.
    int initResult = 0;
    int createResult = 0;
    std::vector<FakeDiskDevice> devices;
    std::vector<FakeDiskDevice> lostPartitions;
    std::vector<FakeDiskFile> files;            // found by every new scan operator
    std::vector<FakeDiskEvent> scanEvents;      // reported by RunScan
    std::vector<FakeDiskEvent> searchEvents;    // reported by SearchLostPartitions
    int searchResult = 0;                       // nonzero: SearchLostPartitions fails at once with it
    std::vector<FakeSavedResult> savedResults;
    bool endless = false;                       // runs repeat their events until answered -1

    // Written by the engine, read by the test after the run ended.
    std::mutex mutex;
    std::vector<FakeDiskCall> calls;
    std::vector<FakeDiskAnswer> answers;
    std::string homePathSeen;

    void log(FakeDiskCall call)
    {
        call.thread = std::this_thread::get_id();
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    void answered(int code, int answer)
    {
        std::lock_guard lock(mutex);
        answers.push_back({code, answer, std::this_thread::get_id()});
    }
    size_t answerCount()
    {
        std::lock_guard lock(mutex);
        return answers.size();
    }
    std::vector<FakeDiskCall> callsNamed(const std::string &what)
    {
        std::lock_guard lock(mutex);
        std::vector<FakeDiskCall> out;
        for (const FakeDiskCall &c : calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }
};

struct FakeBackupRecord {
    int type = 5;
};

struct FakeBackupAnswer {
    int type = 0;
    int answer = 0;
    std::thread::id thread;
};

struct FakeBackupScript {
    int entryResult = 0;                        // nonzero: the entry leaves the pointer null
    bool openGivesManager = true;
    std::vector<FakeBackupRecord> records;      // reported by RunBackupScan, each then progress
    bool endless = false;
    int runResult = 0;                          // what RunBackupScan returns after its records
    std::wstring backupFolder = L"/nonexistent/backup";

    std::mutex mutex;
    int openCalls = 0;
    int runCalls = 0;
    int releaseCalls = 0;
    std::vector<FakeBackupAnswer> answers;

    void answered(int type, int answer)
    {
        std::lock_guard lock(mutex);
        answers.push_back({type, answer, std::this_thread::get_id()});
    }
};

// Exported by the fakes besides their entry points.
extern "C" {
typedef FakeDiskScript *(*FakeDiskScriptFunc)();
typedef FakeBackupScript *(*FakeBackupScriptFunc)();
}
constexpr const char kFakeDiskScriptSymbol[] = "FakeDiskEngineScript";
constexpr const char kFakeBackupScriptSymbol[] = "FakeBackupLibScript";
