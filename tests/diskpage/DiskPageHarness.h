// Devices made in the test for the list models, and the whole page over the test engine.
#pragma once

#include "tests/fakes/FakeEngineScripts.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "common/inc/kssalvanelib.h"
#include "disk/SVDeviceSource.h"
#include "disk/SVDiskViewController.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A drive or partition whose answers the test sets.
class TestDevice final : public IDevice
{
public:
    int kind = 2;
    std::string driveName;
    std::u32string name;            // wide name of the partition or disk record
    bool fillWholeName = false;     // 264 characters, no NUL
    int fileSystem = 175;
    uint64_t startSector = 0;
    uint64_t sectorCount = 0;
    uint64_t sizeBytes = 0;
    int partitionInfoResult = 0;
    int releases = 0;

    int GetDeviceKind() override { return kind; }
    const char *GetDriveName() override { return driveName.c_str(); }
    int GetDeviceSize(uint64_t *size) override;
    int GetPartitionInfo(PartitionInfoRecord *out) override;
    int GetDiskInfo(DiskInfoRecord *out) override;
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    void Release() override { ++releases; }
};

TestDevice drive(const std::u32string &name, uint64_t bytes, const std::string &driveName = "disk");
TestDevice partition(int fileSystem, const std::u32string &name, uint64_t bytes);

// The devices the models read, and what they store in the lost-partition list.
class TestSource final : public SVDeviceSource
{
public:
    std::vector<TestDevice *> devices;
    std::vector<std::pair<IDevice *, int>> stored;

    int deviceNum() const override { return int(devices.size()); }
    IDevice *GetPDeviceEnt(int index) const override;
    void SetLostDeviceList(IDevice *device, int index) override { stored.emplace_back(device, index); }
};

QImage bundleImage(const QString &name);
bool sameImage(const QPixmap &pixmap, const QString &name);

// A temporary bundle with its own copy of the test disk engine and the built resources.
class EngineBundle
{
public:
    EngineBundle();
    ~EngineBundle();
    bool isValid() const { return m_valid; }
    FakeDiskScript *disk() const { return m_script; }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    FakeDiskScript *m_script = nullptr;
};

// The application with its main window, made after the engine was scripted.
struct PageApp {
    std::unique_ptr<SVAppController> app;
    std::unique_ptr<SVMainWindowController> window;

    PageApp();
    ~PageApp();
    // Chooses a disk mode as its start-page button does.
    SVDiskViewController *choose(int mode);
    SVDiskViewController *page() const { return window->GetDiskViewController(); }
};

// Processes main-thread events until done() holds; false after a minute.
bool waitUntil(const std::function<bool()> &done);
