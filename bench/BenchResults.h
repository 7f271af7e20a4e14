#pragma once

#include "tests/common/PageWindow.h"
#include "app/SVAppController.h"
#include "common/inc/ifileinfo.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <algorithm>

#include <cwchar>
#include <string>
#include <vector>

// One found file of the results benchmarks: "IMG_<n>.jpg" in folder <folder> of 100 top
// folders, 12345 bytes plus the folder number.
class BenchFile final : public IFileInfo
{
public:
    BenchFile(int folder, int n) : m_folder(folder)
    {
        m_name = L"IMG_" + std::to_wstring(n) + L".jpg";
        m_path = L"/Vol/dir" + std::to_wstring(folder % 100) + L"/sub" + std::to_wstring(folder) + L"/" + m_name;
    }
    uint64_t GetFileSize() override { return 12345 + uint64_t(m_folder); }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 1500000000; }
    uint32_t GetModifyTime() override { return 1600000000; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 50; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return m_folder; }
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        if (m_path.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, m_path.c_str(), m_path.size() + 1);
        return 0;
    }

private:
    int m_folder;
    std::wstring m_name;
    std::wstring m_path;
};

// count bench files over folders folders, file n in folder n % folders.
inline std::vector<BenchFile> benchFiles(int count, int folders)
{
    std::vector<BenchFile> files;
    files.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        files.emplace_back(i % folders, i);
    return files;
}

// The offscreen results page the results benchmarks drive: the build's bundle (kept next to the
// bench folder), a main window in mode, the disk page naming the source "Vol", the page shown.
struct BenchResultsPage {
    // Before the application controller, which loads the engines from the bundle.
    int rooted = (Bundle::setRootPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Salvane.app")), 0);
    SVAppController app;
    PageWindow window;
    QWidget parent;
    SVScanViewController *page = nullptr;

    explicit BenchResultsPage(int mode)
    {
        app.setM_mainWindowController(&window);
        window.setCurrentScanType(ScanType(mode));
        window.makeDiskPage()->setCurrentNodeStringName(QStringLiteral("Vol"));
        page = window.makeScanPage();
        parent.resize(896, 586);
        page->showView(&parent);
    }
    ~BenchResultsPage() { app.setM_mainWindowController(nullptr); }
};

// The longest time the main thread did not come back to its event loop while started.
class StallWatch
{
public:
    StallWatch()
    {
        m_ticker.setInterval(0);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed());
            m_sinceTick.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_sinceTick.start();
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }
    qint64 longestNs() const { return m_longest; }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

inline size_t heapInUse()
{
    return mallinfo2().uordblks;
}
