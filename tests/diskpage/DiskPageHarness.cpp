/*
 * Supplies the disk page tests with scripted devices, a private engine bundle and a running
 * application. The device functions fill the engine's records from plain fields that a test sets.
 * EngineBundle points the resource root at a temporary bundle and fetches the script that controls
 * its engine copy; it has to exist, and be scripted, before PageApp creates the controllers. Both
 * PageApp and the tests wait by pumping events through waitUntil.
 */
#include "DiskPageHarness.h"

#include "backup/SVIphoneDiskViewController.h"
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cstring>
#include <dlfcn.h>

namespace {

// With whole set, the name is ignored and the full capacity is filled with a to z repeating,
// without a terminator. Otherwise at most capacity - 1 characters are copied and no NUL is
// written, so the caller's buffer must already be zeroed.
void writeName(wchar_t *out, size_t capacity, const std::u32string &name, bool whole)
{
    if (whole) {
        for (size_t i = 0; i < capacity; ++i)
            out[i] = wchar_t(U'a' + i % 26);
        return;
    }
    for (size_t i = 0; i < name.size() && i + 1 < capacity; ++i)
        out[i] = wchar_t(name[i]);
}

} // namespace

int TestDevice::GetDeviceSize(uint64_t *size)
{
    *size = sizeBytes;
    return 0;
}

int TestDevice::GetPartitionInfo(PartitionInfoRecord *out)
{
    // A scripted failure returns before the record is touched.
    if (partitionInfoResult != 0)
        return partitionInfoResult;
    out->startSector = startSector;
    out->sectorCount = sectorCount;
    out->fileSystem = fileSystem;
    writeName(out->name, std::size(out->name), name, fillWholeName);
    return 0;
}

int TestDevice::GetDiskInfo(DiskInfoRecord *out)
{
    out->sizeBytes = sizeBytes;
    writeName(out->name, std::size(out->name), name, fillWholeName);
    return 0;
}

TestDevice drive(const std::u32string &name, uint64_t bytes, const std::string &driveName)
{
    TestDevice d;
    d.kind = 1;
    d.name = name;
    d.sizeBytes = bytes;
    d.driveName = driveName;
    return d;
}

TestDevice partition(int fileSystem, const std::u32string &name, uint64_t bytes)
{
    TestDevice d;
    d.kind = 2;
    d.fileSystem = fileSystem;
    d.name = name;
    d.sizeBytes = bytes;
    // Sectors of 512 bytes, rounded down: a size of 10 bytes gives 0 sectors.
    d.sectorCount = bytes / 512;
    return d;
}

IDevice *TestSource::GetPDeviceEnt(int index) const
{
    return index >= 0 && index < int(devices.size()) ? devices[size_t(index)] : nullptr;
}

QImage bundleImage(const QString &name)
{
    return Bundle::imageNamed(name);
}

bool sameImage(const QPixmap &pixmap, const QString &name)
{
    const QImage expected = bundleImage(name).convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so a missing resource must not count as a match.
    return !expected.isNull() && pixmap.toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

EngineBundle::EngineBundle()
{
    const QString root = m_dir.path() + QStringLiteral("/Salvane.app");
    const QString macos = root + QStringLiteral("/Contents/MacOS");
    // A copy per bundle: every test loads an engine, and a script, of its own.
    m_valid = m_dir.isValid() && QDir().mkpath(macos)
        && QFile::copy(QStringLiteral(FAKE_DISK_ENGINE), macos + QStringLiteral("/kssalvanelib.dylib"))
        && QFile::link(QStringLiteral(SALVANE_BUILD_BUNDLE) + QStringLiteral("/Contents/Resources"),
                       root + QStringLiteral("/Contents/Resources"));
    // Set even when the setup failed, since the destructor resets it in either case.
    Bundle::setRootPath(root);
    if (!m_valid)
        return;
    void *handle = dlopen((macos + QStringLiteral("/kssalvanelib.dylib")).toUtf8().constData(), RTLD_LAZY);
    auto script = handle ? reinterpret_cast<FakeDiskScriptFunc>(dlsym(handle, kFakeDiskScriptSymbol)) : nullptr;
    m_script = script ? script() : nullptr;
    m_valid = m_script != nullptr;
}

EngineBundle::~EngineBundle()
{
    Bundle::setRootPath({});
}

PageApp::PageApp()
{
    app = std::make_unique<SVAppController>();
    window = std::make_unique<SVMainWindowController>();
    app->setM_mainWindowController(window.get());
    // The window opens on the backup list, whose enumeration is let finish first.
    window->awakeFromNib();
    waitUntil([] { return SVIphoneDiskViewController::runningEnumerations() == 0; });
    window->window()->show();
}

PageApp::~PageApp()
{
    // Workers and enumerations may still use the controllers, so they finish before anything is
    // destroyed. The application then forgets the window before the window goes.
    waitUntil([this] { return !app->hasRunningWorker() && SVIphoneDiskViewController::runningEnumerations() == 0; });
    app->setM_mainWindowController(nullptr);
    window.reset();
    app.reset();
}

SVDiskViewController *PageApp::choose(int mode)
{
    if (mode == 0)
        window->actDel();
    else if (mode == 1)
        window->actDeep();
    else
        window->actLostPart();
    return page();
}

bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(60000);
    // The condition is tested before the deadline, so work that completes in the last slice still
    // counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
