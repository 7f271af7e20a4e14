// Found files, engine doubles, bare result trees and a small application for the check and
// recovery tests of the results page.
#pragma once

#include "PageWindow.h"
#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "common/inc/diskrecords.h"
#include "common/inc/idevice.h"
#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

std::wstring toWide(const QString &text);

// A found file with its content; live files are read by their path instead.
class TestFile final : public IFileInfo
{
public:
    // path: the engine's full path (a live file's real path); the name is its last component.
    TestFile(const QString &path, QByteArray content, int key = 1);
    uint64_t GetFileSize() override { return sizeOverride ? *sizeOverride : uint64_t(content.size()); }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 0; }
    uint32_t GetModifyTime() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return live ? 1 : 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 100; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return key; }
    int GetFullPath(wchar_t *buffer, uint32_t *length) override;

    std::wstring path;
    std::wstring m_name;
    QByteArray content;
    int key;
    bool live = false;
    std::optional<uint64_t> sizeOverride;   // a size the engine claims
    int failReadAtCall = -1;     // ReadData answers 1 at this call (0-based)
    bool failOpen = false;
};

// Reads a TestFile and records every request; a gate can hold one call until released.
class TestAccess final : public IFileAccess
{
public:
    explicit TestAccess(TestFile &file) : file(file) {}
    int Reserved0() override { return 0; }
    int ReadData(void *buffer, uint32_t length, uint64_t offset, uint32_t *got) override;
    int Reserved2() override { return 0; }
    int Reserved3() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int EraseFile(IFileInfo *, int) override { return -1; }

    TestFile &file;
    std::vector<uint32_t> lengths;
    int calls = 0;
};

// Holds the worker inside one ReadData until the test lets it go.
struct Gate
{
    std::mutex mutex;
    std::condition_variable condition;
    bool reached = false;
    bool open = false;
    void arrive();
    bool waitReached(int milliseconds);
    void release();
};

class TestOperator final : public IScanOperator
{
public:
    IFileManager *GetFileManager() override { return nullptr; }
    int GetScanKind() override { return 1; }
    int GetScanParameter(IScanParam **) override { return -1; }
    int RunScan(INotifySink *) override { return -1; }
    IDevice *GetSourceDevice() override { return nullptr; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OpenFile(IFileInfo *file, IFileAccess **out) override;
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    int SaveScanResult(const wchar_t *, INotifySink *) override { return -1; }
    int FilterScanResult(const wchar_t *, INotifySink *) override { return -1; }

    TestAccess &accessOf(TestFile &file);
    std::mutex mutex;
    std::map<TestFile *, std::unique_ptr<TestAccess>> accesses;
    TestFile *gatedFile = nullptr;   // its first ReadData waits at gate
    Gate gate;
};

class TestDevice final : public IDevice
{
public:
    // sourceDevice and sourceInode: what the engine would read (inode 0 for a device node).
    TestDevice(int kind, int diskNumber, dev_t sourceDevice = 0, ino_t sourceInode = 0)
        : kind(kind), diskNumber(diskNumber), sourceDevice(sourceDevice), sourceInode(sourceInode) {}
    int GetDeviceKind() override { return kind; }
    const char *GetDriveName() override { return "test drive"; }
    int GetDeviceSize(uint64_t *size) override { *size = 1 << 20; return 0; }
    int GetPartitionInfo(PartitionInfoRecord *out) override;
    int GetDiskInfo(DiskInfoRecord *) override { return -1; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    void Release() override {}

    int kind;
    int diskNumber;
    dev_t sourceDevice;
    ino_t sourceInode;
    bool failInfo = false;
};

// A results tree made by hand: folders by path, entries with their TestFile.
struct TestTree
{
    SVScanInfoTreeNodeList top;
    std::deque<TestFile> files;
    SVScanInfoTreeNode *folder(const QString &path);
    SVScanInfoListNode *entry(const QString &folderPath, const QString &name, const QByteArray &content = "x");
    std::vector<const SVScanInfoTreeNode *> topFolders() const;
    TestFile &fileOf(const SVScanInfoListNode *entry);
};


struct SVAppControllerTestAccess {
    static void setScanOperator(SVAppController &app, IScanOperator *op) { app.pScanoperate = op; }
    static void setDevice(SVAppController &app, int index, IDevice *device) { app.pDeviceList[index] = device; }
};

// An application controller, a main window, the disk page and the shown results page.
struct RecoveryApp
{
    std::unique_ptr<PageWindow> window;
    std::unique_ptr<SVAppController> app;
    SVScanViewController *page = nullptr;
    QWidget parent;

    explicit RecoveryApp(int mode);
    ~RecoveryApp();
    std::deque<TestFile> files;
    // Places a found file into the page's tree the way the intake does.
    TestFile &place(const QString &path, const QByteArray &content, int key);
};

// Serves the main thread until done() or the bound passes; answers done().
bool serveUntil(const std::function<bool()> &done, int milliseconds = 30000);
QByteArray readFile(const QString &path);

class IRecoveryManagement;
// The disk engine of the bundle, loaded once; null when it cannot be loaded.
IRecoveryManagement *realEngine();
// The devices that engine lists for an image file: its drive, then its partitions.
std::vector<IDevice *> imageDevices(const QString &image);
