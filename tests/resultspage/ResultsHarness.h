// An application controller and main window with a disk page and a results page, scripted
// in-process found files, and the sink that posts them as the engine would.
#pragma once

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/inotifysink.h"
#include "common/inc/iscanoperator.h"
#include "disk/CScanparam.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"
#include "PageWindow.h"
#include "platform/Bundle.h"
#include "platform/CustomParam.h"
#include "platform/Panels.h"

#include <QTimer>
#include <QWidget>

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <string>

// A found file as the engine reports it.
class ScriptedFile final : public IFileInfo
{
public:
    ScriptedFile(std::wstring path, int key, uint64_t size = 1, int validity = 100, uint32_t created = 1262347200,
                 uint32_t modified = 1588334400)
        : m_path(std::move(path)), m_key(key), m_size(size), m_validity(validity), m_created(created), m_modified(modified)
    {
        m_name = m_path.substr(m_path.rfind(L'/') + 1);
    }
    uint64_t GetFileSize() override { return m_size; }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return m_created; }
    uint32_t GetModifyTime() override { return m_modified; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return m_validity; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return m_key; }
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        ++fullPathCalls;
        if (m_path.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, m_path.c_str(), m_path.size() + 1);
        *length = uint32_t(m_path.size());
        return 0;
    }
    std::wstring m_name;
    std::atomic<int> fullPathCalls{0};

private:
    std::wstring m_path;
    int m_key;
    uint64_t m_size;
    int m_validity;
    uint32_t m_created;
    uint32_t m_modified;
};


// The current scan as the page sees it: erase calls are recorded in order, and the save
// reports percentages until it is told to stop (or runs to 100 when saveSteps allows).
class ScriptedOperator final : public IScanOperator, public IFileAccess
{
public:
    IFileManager *GetFileManager() override { return nullptr; }
    int GetScanKind() override { return 1; }
    int GetScanParameter(IScanParam **) override { return -1; }
    int RunScan(INotifySink *) override { return -1; }
    IDevice *GetSourceDevice() override { return nullptr; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OpenFile(IFileInfo *file, IFileAccess **out) override
    {
        opened.push_back(file);
        *out = this;
        return 0;
    }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    int SaveScanResult(const wchar_t *path, INotifySink *sink) override;
    int FilterScanResult(const wchar_t *, INotifySink *) override { return -1; }
    int Reserved0() override { return 0; }
    int ReadData(void *, uint32_t, uint64_t, uint32_t *got) override
    {
        *got = 0;
        return 0;
    }
    int Reserved2() override { return 0; }
    int Reserved3() override { return 0; }
    int Reserved4() override { return 0; }
    int EraseFile(IFileInfo *file, int mode) override
    {
        erased.push_back(file);
        return mode == 1 && file != refusedFile ? 0 : -1;
    }

    std::vector<IFileInfo *> opened;
    std::vector<IFileInfo *> erased;
    IFileInfo *refusedFile = nullptr;
    std::wstring savedPath;
    std::atomic<int> saveSteps{101};   // at this percentage it waits for a stop; 101 never
    std::atomic<bool> saving{false};
};

struct SVAppControllerTestAccess {
    static void setSink(SVAppController &app, std::shared_ptr<CScanparam> sink) { app.pScanParam = std::move(sink); }
    static void setScanOperator(SVAppController &app, IScanOperator *op) { app.pScanoperate = op; }
};

// One test's application: the build's bundle, a main window, the disk page naming the source
// and the results page. Files are kept for the life of the fixture, like the engine's.
struct ResultsApp {
    std::unique_ptr<PageWindow> window;
    std::unique_ptr<SVAppController> app;
    SVDiskViewController *disk = nullptr;
    SVScanViewController *page = nullptr;
    std::deque<ScriptedFile> files;

    explicit ResultsApp(int mode, const QString &source = QStringLiteral("Vol"))
    {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        app = std::make_unique<SVAppController>();
        window = std::make_unique<PageWindow>();
        app->setM_mainWindowController(window.get());
        window->setCurrentScanType(ScanType(mode));
        disk = window->makeDiskPage();
        disk->setCurrentNodeStringName(source);
        page = window->makeScanPage();
        app->setBScanFinish(false);
    }
    ~ResultsApp()
    {
        app->setM_mainWindowController(nullptr);
        window.reset();
        app.reset();
        HandleArray.clear();
    }
    SVLeftTreeController *tree() const { return page->leftTreeController(); }
    ScriptedFile &file(const std::wstring &path, int key, uint64_t size = 1, int validity = 100)
    {
        return files.emplace_back(path, key, size, validity);
    }
    // Places one file the way the intake does.
    void place(ScriptedFile &f) { tree()->addToFolderSystem(nullptr, std::make_shared<CustomParam>(&f)); }
    void place(const std::wstring &path, int key, uint64_t size = 1) { place(file(path, key, size)); }
};

// The tree below the top level, as "name(child,child)" texts.
QString shape(const SVScanInfoTreeNode &node);
QString shape(const SVScanInfoTreeNodeList &list);
QStringList entryNames(const SVScanInfoTreeNode &node);
const SVScanInfoTreeNode *child(const SVScanInfoTreeNodeList &list, const QString &name);

// Answers every alert and question at once and keeps what was asked.
struct Answers {
    std::vector<PanelRequest> asked;
    int questionAnswer = 0;
    Answers()
    {
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            asked.push_back(request);
            return request.kind == PanelRequest::Question ? questionAnswer : 0;
        });
    }
    ~Answers() { Panels::setResponder(nullptr); }
};

struct ShownPage : ResultsApp {
    QWidget parent;
    explicit ShownPage(int mode) : ResultsApp(mode)
    {
        parent.resize(896, 586);
        page->showView(&parent);
        // Ticks come from the tests themselves.
        page->timer()->stop();
    }
};

// Runs fn on a worker, as the engine's scan thread would, serving the main thread meanwhile.
void onScanThread(const std::function<void()> &fn);
// Serves the main thread's events until done answers true or the time is up; done's answer.
bool serveUntil(const std::function<bool()> &done, int milliseconds = 120000);
// Runs one disk tool with the mtools check off; true when it ended with status 0.
bool runTool(const QString &program, const QStringList &arguments);
// mkfs.fat and the mtools the FAT images need.
bool fatToolsPresent();
// The device-list index of the disk image the engine lists for imageName, or -1.
int imageDeviceIndex(SVAppController &app, const QString &imageName);
// The folder called name anywhere below list; null when none.
const SVScanInfoTreeNode *findFolder(const SVScanInfoTreeNodeList &list, const QString &name);
