/*
 * Builds a throwaway application bundle around the test engines and lets a test drive the
 * controller while its workers run. TestBundle comes first, because it sets the bundle root and
 * gives access to the engines' scripts; BridgeApp then creates the controller and window. The
 * test's main thread waits in waitUntil, which keeps processing events so that workers can hand
 * over to it. Meanwhile NotificationLog collects entries under a mutex from whichever thread posts
 * them.
 */
#include "BridgeHarness.h"

#include "platform/Bundle.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {

// The handle is not closed by the callers, so a script pointer taken from the library stays valid
// after they return.
void *openCopy(const QString &root, const char *name)
{
    const QByteArray path = (root + QStringLiteral("/Contents/MacOS/") + QLatin1String(name)).toUtf8();
    return dlopen(path.constData(), RTLD_LAZY);
}

} // namespace

TestBundle::TestBundle(EngineFiles files, const QString &parentFolder) : m_files(files)
{
    QString base = m_dir.path();
    if (!parentFolder.isEmpty()) {
        base += u'/' + parentFolder;
        QDir().mkpath(base);
    }
    m_root = base + QStringLiteral("/Salvane.app");
    const QString macos = m_root + QStringLiteral("/Contents/MacOS");
    m_valid = m_dir.isValid() && QDir().mkpath(macos) && QDir().mkpath(m_root + QStringLiteral("/Contents/Resources"));
    // A copy per bundle, so every test loads an engine of its own.
    if (files == EngineFiles::Both)
        m_valid = m_valid && QFile::copy(QStringLiteral(FAKE_DISK_ENGINE), macos + QStringLiteral("/kssalvanelib.dylib"));
    // Copied under the same name as the normal disk engine, so what differs is the library's
    // content, not whether the file is found.
    if (files == EngineFiles::NoEntryDisk)
        m_valid = m_valid && QFile::copy(QStringLiteral(FAKE_NOENTRY_ENGINE), macos + QStringLiteral("/kssalvanelib.dylib"));
    if (files == EngineFiles::Both || files == EngineFiles::BackupOnly || files == EngineFiles::NoEntryDisk)
        m_valid = m_valid && QFile::copy(QStringLiteral(FAKE_BACKUP_LIB), macos + QStringLiteral("/Brenholt.dylib"));
    Bundle::setRootPath(m_root);
}

TestBundle::~TestBundle()
{
    Bundle::setRootPath({});
}

FakeDiskScript *TestBundle::disk()
{
    // NoEntryDisk also gives null here, although its folder does hold a file of that name.
    if (m_files != EngineFiles::Both)
        return nullptr;
    void *handle = openCopy(m_root, "kssalvanelib.dylib");
    auto script = handle ? reinterpret_cast<FakeDiskScriptFunc>(dlsym(handle, kFakeDiskScriptSymbol)) : nullptr;
    return script ? script() : nullptr;
}

FakeBackupScript *TestBundle::backup()
{
    if (m_files == EngineFiles::None)
        return nullptr;
    void *handle = openCopy(m_root, "Brenholt.dylib");
    auto script = handle ? reinterpret_cast<FakeBackupScriptFunc>(dlsym(handle, kFakeBackupScriptSymbol)) : nullptr;
    return script ? script() : nullptr;
}

void TestBundle::writeFileTypes(const QVariantList &types)
{
    PropertyList::write(m_root + QStringLiteral("/Contents/Resources/FileType.plist"), types);
}

bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(60000);
    // The condition is tested before the deadline, so one that already holds returns true without
    // processing any event.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

HandOverProbe::HandOverProbe(std::function<void()> onHandOver)
{
    setHandOverListener(std::move(onHandOver));
}

HandOverProbe::~HandOverProbe()
{
    setHandOverListener({});
}

NotificationLog::NotificationLog(const QStringList &names, std::function<void(const Entry &)> also)
    : m_also(std::move(also))
{
    for (const QString &name : names)
        NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) {
            const CustomParamPtr param = n.key3();
            // The entry keeps a bare pointer and does nothing to prolong the life of its target.
            // Read through p inside the also callback, not later from entries().
            const Entry entry{n.name, n.key1(), n.key2(), param ? param->param : nullptr, isMainThread()};
            {
                // The lock ends with this block, before m_also runs, so the callback may call
                // entries() without deadlocking on the mutex.
                std::lock_guard lock(m_mutex);
                m_entries.push_back(entry);
            }
            if (m_also)
                m_also(entry);
        });
}

NotificationLog::~NotificationLog()
{
    // The observer captured this, so it has to go before the members it writes to are destroyed.
    NotificationCenter::defaultCenter().removeObserver(this);
}

std::vector<NotificationLog::Entry> NotificationLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<NotificationLog::Entry> NotificationLog::named(const QString &name) const
{
    std::vector<Entry> out;
    for (const Entry &e : entries())
        if (e.name == name)
            out.push_back(e);
    return out;
}

BridgeApp::BridgeApp()
{
    app = std::make_unique<SVAppController>();
    window = std::make_unique<TestWindowController>();
    app->setM_mainWindowController(window.get());
}

BridgeApp::~BridgeApp()
{
    // Workers must end before anything is torn down. The controller then lets go of its plain
    // window pointer before the window is destroyed, and goes last itself.
    settle();
    app->setM_mainWindowController(nullptr);
    window.reset();
    app.reset();
}

bool BridgeApp::settle() const
{
    return waitUntil([this] { return !app->hasRunningWorker(); });
}
