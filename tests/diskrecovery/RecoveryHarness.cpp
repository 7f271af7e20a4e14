/*
 * Serves found files from memory, builds result trees by hand, sets up a small application and
 * loads the bundle's disk engine. A read goes from TestOperator::OpenFile to the one TestAccess
 * kept for that TestFile, which records the request and copies the bytes. For the gated file a
 * wrapper comes first and parks the worker at the Gate, while the test calls waitReached, does its
 * checks and then calls release. Trees and pages hold plain pointers to the TestFiles, which live
 * in deques so that adding one does not move the others.
 */
#include "RecoveryHarness.h"

#include "common/inc/kssalvanelib.h"
#include "disk/SVLeftTreeController.h"
#include "platform/Bundle.h"
#include "platform/CustomParam.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <cwchar>
#include <dlfcn.h>

// Goes by whole code points, so a character outside the basic plane becomes one element instead of
// a surrogate pair. This relies on the 32-bit wchar_t of macOS.
std::wstring toWide(const QString &text)
{
    std::wstring out;
    for (char32_t c : text.toUcs4())
        out.push_back(wchar_t(c));
    return out;
}

TestFile::TestFile(const QString &fullPath, QByteArray bytes, int key)
    : path(toWide(fullPath)), content(std::move(bytes)), key(key)
{
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path becomes the name.
    m_name = path.substr(path.rfind(L'/') + 1);
}

int TestFile::GetFullPath(wchar_t *buffer, uint32_t *length)
{
    // On entry length is the buffer's capacity with room for the terminator; on success it becomes
    // the length without it. A path of 5 characters needs 6, and with 5 the call fails and leaves
    // both arguments untouched.
    if (path.size() + 1 > *length)
        return 1;
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    *length = uint32_t(path.size());
    return 0;
}

int TestAccess::ReadData(void *buffer, uint32_t length, uint64_t offset, uint32_t *got)
{
    // Recorded before any outcome is decided, so failed reads and reads past the end are listed
    // too.
    lengths.push_back(length);
    const int call = calls++;
    *got = 0;
    // The failing call claims the full length but writes nothing to the buffer, so a caller that
    // trusts the count over the return value gets caught. The default of -1 matches no call.
    if (call == file.failReadAtCall) {
        *got = length;
        return 1;
    }
    // Reading at or past the end succeeds with 0 bytes. It also keeps the subtraction below from
    // wrapping; with 10 bytes of content, offset 8 and length 4 yield 2.
    if (offset >= uint64_t(file.content.size()))
        return 0;
    const uint64_t n = std::min<uint64_t>(length, uint64_t(file.content.size()) - offset);
    std::memcpy(buffer, file.content.constData() + offset, size_t(n));
    *got = uint32_t(n);
    return 0;
}

// One condition serves both directions: it wakes the test in waitReached, then sleeps until
// release. If the gate is already open, the worker passes without stopping.
void Gate::arrive()
{
    std::unique_lock lock(mutex);
    reached = true;
    condition.notify_all();
    condition.wait(lock, [this] { return open; });
}

bool Gate::waitReached(int milliseconds)
{
    std::unique_lock lock(mutex);
    return condition.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return reached; });
}

void Gate::release()
{
    std::lock_guard lock(mutex);
    open = true;
    condition.notify_all();
}

// The map owns each access through a pointer, so the reference stays valid as more files are
// added. A test gets the same recorder the worker used. The lock covers the map, not the fields of
// the access.
TestAccess &TestOperator::accessOf(TestFile &file)
{
    std::lock_guard lock(mutex);
    auto &slot = accesses[&file];
    if (!slot)
        slot = std::make_unique<TestAccess>(file);
    return *slot;
}

namespace {

// Passes the gate on the first read of the gated file, then reads as usual.
class GatedAccess final : public IFileAccess
{
public:
    GatedAccess(TestAccess &inner, Gate &gate) : inner(inner), gate(gate) {}
    int Reserved0() override { return 0; }
    int ReadData(void *buffer, uint32_t length, uint64_t offset, uint32_t *got) override
    {
        if (!passed) {
            passed = true;
            gate.arrive();
        }
        // Reached only after the gate opens, so a read that is being held does not yet show in
        // calls or lengths.
        return inner.ReadData(buffer, length, offset, got);
    }
    int Reserved2() override { return 0; }
    int Reserved3() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int EraseFile(IFileInfo *, int) override { return -1; }

private:
    TestAccess &inner;
    Gate &gate;
    bool passed = false;
};

} // namespace

int TestOperator::OpenFile(IFileInfo *info, IFileAccess **out)
{
    auto *file = static_cast<TestFile *>(info);
    if (file->failOpen)
        return 1;
    TestAccess &access = accessOf(*file);
    if (file == gatedFile) {
        // Static, so that a wrapper handed out stays alive without an owner, and a deque, so that
        // later ones do not move it. Each open of the gated file adds a new wrapper.
        static std::deque<GatedAccess> gated;
        *out = &gated.emplace_back(access, gate);
        return 0;
    }
    *out = &access;
    return 0;
}

int TestDevice::GetPartitionInfo(PartitionInfoRecord *out)
{
    if (failInfo)
        return 1;
    std::memset(out, 0, sizeof *out);
    out->diskNumber = diskNumber;
    out->sourceDevice = sourceDevice;
    out->sourceInode = sourceInode;
    return 0;
}

// Walks the path from the top, reusing folders by name and creating those that are missing. An
// empty path gives null, so entry needs a real folder.
SVScanInfoTreeNode *TestTree::folder(const QString &path)
{
    SVScanInfoTreeNodeList *level = &top;
    SVScanInfoTreeNode *parent = nullptr;
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts)) {
        SVScanInfoTreeNode *found = nullptr;
        for (const SVScanInfoTreeNodePtr &node : *level)
            if (node->nodeName() == name)
                found = node.get();
        if (!found) {
            auto node = std::make_shared<SVScanInfoTreeNode>();
            node->setNodeName(name);
            node->setParent(parent);
            level->push_back(node);
            found = node.get();
        }
        parent = found;
        level = &found->children();
    }
    return parent;
}

SVScanInfoListNode *TestTree::entry(const QString &folderPath, const QString &name, const QByteArray &content)
{
    SVScanInfoTreeNode *parent = folder(folderPath);
    TestFile &file = files.emplace_back(folderPath + u'/' + name, content);
    auto entry = std::make_shared<SVScanInfoListNode>();
    entry->setNodeName(name);
    entry->setParent(parent);
    entry->setPHandle(&file);
    parent->fileChildren().push_back(entry);
    return entry.get();
}

std::vector<const SVScanInfoTreeNode *> TestTree::topFolders() const
{
    std::vector<const SVScanInfoTreeNode *> out;
    for (const SVScanInfoTreeNodePtr &node : top)
        out.push_back(node.get());
    return out;
}

TestFile &TestTree::fileOf(const SVScanInfoListNode *entry)
{
    return *static_cast<TestFile *>(entry->pHandle());
}

RecoveryApp::RecoveryApp(int mode)
{
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    app = std::make_unique<SVAppController>();
    window = std::make_unique<PageWindow>();
    app->setM_mainWindowController(window.get());
    window->setCurrentScanType(ScanType(mode));
    window->makeDiskPage()->setCurrentNodeStringName(QStringLiteral("Vol"));
    page = window->makeScanPage();
    parent.resize(896, 586);
    page->showView(&parent);
    page->timer()->stop();
    app->setBScanFinish(true);
}

RecoveryApp::~RecoveryApp()
{
    // The controller lets go of the window before it is destroyed. The members' own order would
    // destroy the controller first.
    app->setM_mainWindowController(nullptr);
    window.reset();
    app.reset();
    HandleArray.clear();
}

TestFile &RecoveryApp::place(const QString &path, const QByteArray &content, int key)
{
    TestFile &file = files.emplace_back(path, content, key);
    page->leftTreeController()->addToFolderSystem(nullptr, std::make_shared<CustomParam>(&file));
    return file;
}

// Checks done once more at the end, so a condition met in the last slice still counts.
bool serveUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

IRecoveryManagement *realEngine()
{
    // Tried once per process; a failure is remembered as null too. The library is never closed, so
    // the engine stays usable.
    static IRecoveryManagement *loaded = [] {
        void *lib = dlopen(SALVANE_BUILD_BUNDLE "/Contents/MacOS/kssalvanelib.dylib", RTLD_NOW | RTLD_LOCAL);
        auto init = lib ? reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(lib, kInitKsSalvaneLibSymbol)) : nullptr;
        IRecoveryManagement *out = nullptr;
        return init && init(&out) == 0 ? out : nullptr;
    }();
    return loaded;
}

std::vector<IDevice *> imageDevices(const QString &image)
{
    std::vector<IDevice *> out;
    if (!realEngine())
        return out;
    // The variable is set only around the listing, so later listings do not see the image.
    qputenv("SALVANE_DISK_IMAGES", image.toUtf8());
    IDevice *list[kMaxDeviceCount] = {};
    int count = 0;
    realEngine()->GetDeviceList(list, &count);
    qunsetenv("SALVANE_DISK_IMAGES");
    // Keeps the engine's order and drops devices that do not carry the image's file name.
    for (int i = 0; i < count; ++i)
        if (QString::fromUtf8(list[i]->GetDriveName()) == QFileInfo(image).fileName())
            out.push_back(list[i]);
    return out;
}
