// An application controller and main window with a disk page and a results page, scripted
// in-process found files, and the sink that posts them as the engine would.
#pragma once

#include "PageWindow.h"
#include "app/CScanparam.h"
#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "common/inc/ifileinfo.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/CustomParam.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>
#include <string>

// A found file as the engine reports it.
class ScriptedFile final : public IFileInfo
{
public:
    ScriptedFile(std::wstring path, int key, uint64_t size = 1, int validity = 100)
        : m_path(std::move(path)), m_key(key), m_size(size), m_validity(validity)
    {
        m_name = m_path.substr(m_path.rfind(L'/') + 1);
    }
    uint64_t GetFileSize() override { return m_size; }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 1262347200; }
    uint32_t GetModifyTime() override { return 1588334400; }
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
};


struct SVAppControllerTestAccess {
    static void setSink(SVAppController &app, std::shared_ptr<CScanparam> sink) { app.pScanParam = std::move(sink); }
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
        window->setCurrentScanType(mode);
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
// The folder called name anywhere below list; null when none.
const SVScanInfoTreeNode *findFolder(const SVScanInfoTreeNodeList &list, const QString &name);
// Runs a disk tool (mkfs, mtools) to its end; true when it exited with 0.
bool runDiskTool(const QString &program, const QStringList &arguments);
