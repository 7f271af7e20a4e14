/*
 * Sets up and tears down the surroundings of the browser tests. A temporary bundle becomes the
 * process-wide root, so it is made before the controllers that load from it. Panel questions are
 * answered from a list in place of a user, and records return attribute text from a map. Waiting
 * is done by pumping main-thread events, which lets workers finish before the window and the
 * controller are destroyed.
 */
#include "BrowserHarness.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"
#include "platform/Bundle.h"
#include "platform/Panels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cwchar>
#include <dlfcn.h>

void SVAppControllerTestAccess::setIphoneNotify(SVAppController &app, std::shared_ptr<SVIphoneNotify> sink)
{
    std::lock_guard lock(app.sinkMutex);
    app.pNotify = std::move(sink);
}

BrowserBundle::BrowserBundle()
{
    m_root = m_dir.path() + QStringLiteral("/Salvane.app");
    const QString macos = m_root + QStringLiteral("/Contents/MacOS");
    // The steps stop at the first failure, and their order matters: mkpath creates Contents,
    // without which neither the link nor the copy has a place to go.
    m_valid = m_dir.isValid() && QDir().mkpath(macos)
        && QFile::link(QStringLiteral(SALVANE_BUILD_BUNDLE) + QStringLiteral("/Contents/Resources"),
                       m_root + QStringLiteral("/Contents/Resources"))
        && QFile::copy(QStringLiteral(FAKE_BACKUP_LIB), macos + QStringLiteral("/Brenholt.dylib"));
    Bundle::setRootPath(m_root);
}

BrowserBundle::~BrowserBundle()
{
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
}

FakeBackupScript *BrowserBundle::backup()
{
    const QByteArray path = (m_root + QStringLiteral("/Contents/MacOS/Brenholt.dylib")).toUtf8();
    void *handle = dlopen(path.constData(), RTLD_LAZY);
    auto script = handle ? reinterpret_cast<FakeBackupScriptFunc>(dlsym(handle, kFakeBackupScriptSymbol)) : nullptr;
    return script ? script() : nullptr;
}

bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

PanelScript::PanelScript()
{
    Panels::setResponder([this](const PanelRequest &request) -> QVariant {
        requests.append(request);
        // Runs before the answer is picked, so it can still append to answers.
        if (during)
            during();
        return answers.isEmpty() ? 0 : answers.takeFirst();
    });
}

PanelScript::~PanelScript()
{
    // The responder captured this object, so it must not outlive it.
    Panels::setResponder(nullptr);
}

BrowserApp::BrowserApp()
{
    app = std::make_unique<SVAppController>();
    window = std::make_unique<SVMainWindowController>();
    app->setM_mainWindowController(window.get());
    window->awakeFromNib();
}

BrowserApp::~BrowserApp()
{
    settle();
    // The controller was given a plain pointer to the window, so it is cleared before the window
    // goes.
    app->setM_mainWindowController(nullptr);
    window.reset();
    app.reset();
}

void BrowserApp::startScan(const std::shared_ptr<SVIphoneDeviceNode> &node)
{
    app->scaniPhoneDev(node);
    window->showIPhoneScanView();
}

bool BrowserApp::settle() const
{
    return waitUntil([this] { return !app->hasRunningWorker(); });
}

int TestRecord::GetFileAttribute(int id, wchar_t *buf, int capacity, uint64_t *)
{
    const auto found = m_texts.find(id);
    if (found == m_texts.end() || !buf)
        return -1;
    // Capacity counts bytes: 16 bytes with a 4-byte wchar_t hold four characters, three of text
    // and the terminator, which wcsncpy leaves out when the text fills its limit.
    const size_t chars = size_t(capacity) / sizeof(wchar_t);
    if (chars == 0)
        return -1;
    std::wcsncpy(buf, found->second.c_str(), chars - 1);
    buf[chars - 1] = 0;
    return 0;
}
