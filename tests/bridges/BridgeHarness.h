// A temporary bundle with the test engines, an application controller with a main window
// whose pages the tests choose, and waiting on the main thread while workers run.
#pragma once

#include "tests/fakes/FakeEngineScripts.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/SVIphoneScanViewController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVFileInfoController.h"
#include "disk/SVFileInfoNode.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVScanViewController.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Which libraries the bundle's executable folder holds.
enum class EngineFiles { Both, BackupOnly, NoEntryDisk, None };

class TestBundle
{
public:
    explicit TestBundle(EngineFiles files = EngineFiles::Both, const QString &parentFolder = {});
    ~TestBundle();

    QString root() const { return m_root; }
    bool isValid() const { return m_valid; }
    // The fakes' scripts (the same library instance the controller loads); null without one.
    FakeDiskScript *disk();
    FakeBackupScript *backup();
    void writeFileTypes(const QVariantList &types);

private:
    QTemporaryDir m_dir;
    QString m_root;
    bool m_valid = false;
    EngineFiles m_files;
};

// The disk page with a scan-options window the test fills.
class TestDiskPage : public SVDiskViewController
{
public:
    class Options : public SVFilterOptWindowController
    {
    public:
        Options() { fileInfoController = std::make_shared<SVFileInfoController>(); }
        SVFileInfoController *types() const { return fileInfoController.get(); }
    };
    Options *openOptions()
    {
        auto options = std::make_shared<Options>();
        filterOptWindowController = options;
        return options.get();
    }
};

class TestWindowController : public SVMainWindowController
{
public:
    SVScanViewController *makeScanPage()
    {
        m_scanViewController = std::make_unique<SVScanViewController>();
        return m_scanViewController.get();
    }
    SVIphoneScanViewController *makeBackupPage()
    {
        iPhoneScanViewController = std::make_unique<SVIphoneScanViewController>();
        return iPhoneScanViewController.get();
    }
    TestDiskPage *makeDiskPage()
    {
        auto page = std::make_unique<TestDiskPage>();
        TestDiskPage *raw = page.get();
        m_diskViewController_ = std::move(page);
        return raw;
    }
};

// Processes main-thread events until done() holds; gives up after a minute so a fault
// fails the test instead of hanging it.
bool waitUntil(const std::function<bool()> &done);

// Sees every hand-over a worker makes to the main thread, at the moment it arrives and while
// the worker waits for it.
class HandOverProbe
{
public:
    explicit HandOverProbe(std::function<void()> onHandOver);
    ~HandOverProbe();
    HandOverProbe(const HandOverProbe &) = delete;
    HandOverProbe &operator=(const HandOverProbe &) = delete;
};

// Records every notification of the given names with the thread it was posted on.
class NotificationLog : public QObject
{
public:
    struct Entry {
        QString name;
        qint64 a = 0;
        qint64 b = 0;
        void *p = nullptr;
        bool onMainThread = false;
    };
    explicit NotificationLog(const QStringList &names, std::function<void(const Entry &)> also = {});
    ~NotificationLog() override;
    std::vector<Entry> entries() const;
    std::vector<Entry> named(const QString &name) const;

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::function<void(const Entry &)> m_also;
};

// The controller and its main window for one test, made after the bundle was scripted.
struct BridgeApp {
    std::unique_ptr<TestWindowController> window;
    std::unique_ptr<SVAppController> app;

    BridgeApp();
    ~BridgeApp();
    void setMode(int mode) { window->setCurrentScanType(ScanType(mode)); }
    // Waits until every worker of the controller has ended.
    bool settle() const;
};
