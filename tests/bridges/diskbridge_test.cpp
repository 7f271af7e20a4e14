// The disk engine bridge through the test engine: scan starts by mode, the scan worker's
// order, the lost-partition search, reopening a saved result and the filter run.
#include "BridgeHarness.h"

#include "disk/CScanparam.h"
#include "disk/SVLeftTreeController.h"
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QVariantMap>

#include <optional>

namespace {

// Checks the controller's disk workers against a scripted engine: what a start passes to the
// engine, and what pages can see before, during and after a run. Each test scripts a TestBundle
// first, because BridgeApp reads the device list when it is made, then starts a worker and waits
// in settle(). Results are judged by the calls the script recorded, by notifications sampled on
// the worker, and by the controller's state afterwards. These names let a log catch any of the
// disk reports, so an empty log means that none of them was posted.
const QStringList kDiskNames = {"OperateFindFile", "OperateProgress", "OperateScanSector",
                                "OperateSaveScan", "OperatePartition", "OperateFindAPar"};

// Reduces recorded calls to their text in call order, so one comparison covers count, order and
// content.
std::vector<std::string> texts(const std::vector<FakeDiskCall> &calls)
{
    std::vector<std::string> out;
    for (const FakeDiskCall &c : calls)
        out.push_back(c.text);
    return out;
}

// One row of the saved type list. A suffix may hold alternatives, such as "HTM/HTML", of which the
// engine is expected to get only the part before the slash.
QVariantMap fileType(const char *suffix, bool selected)
{
    return {{"fileSuffix", QString::fromLatin1(suffix)}, {"isSelected", selected}, {"fileFullName", "x"}};
}

std::shared_ptr<SVFileInfoNode> typeNode(const char *suffix, int select)
{
    auto node = std::make_shared<SVFileInfoNode>();
    node->setFileSuffix(QString::fromLatin1(suffix));
    node->setIsSelect(select);
    return node;
}

// Tests address these by position: index 0 is "disk0" and index 2 is "disk0s2". The positions
// matter to the expected device names, so a new entry belongs at the end, and the expected count
// of 5 in the refresh test changes with it.
void scriptDevices(FakeDiskScript *script)
{
    script->devices = {{1, "disk0"}, {2, "disk0s1"}, {2, "disk0s2"}, {2, "disk0s3"}, {2, "disk0s4"}};
}

// None opens no options window, Closed opens one whose start flag is off, and StartScan opens one
// with the flag on.
enum class Options { None, Closed, StartScan };

// One start and the engine calls it must cause. An empty range or scanMode means that the call
// must not be made at all, not that its value is ignored.
struct StartCase {
    const char *what;
    int mode;
    Options options;
    bool rawPreference;
    int kind;
    const char *device;
    std::vector<std::string> types;
    std::optional<std::pair<uint64_t, uint64_t>> range;
    std::optional<int> scanMode;
};

TEST(DiskBridge, ScanStartByModeAndOptionsWindow)
{
    const std::vector<std::string> plistTypes = {"JPG", "HTM", "TIF", "DOC"};
    const std::vector<std::string> windowTypes = {"MID", "RM", "AIF"};
    // The window's sectors 2048 and 4095 times 512 give 1,048,576 and 2,096,640, so the second
    // value is the offset where sector 4095 begins.
    const std::pair<uint64_t, uint64_t> range{1'048'576, 2'096'640};
    const StartCase cases[] = {
        {"deleted files", 0, Options::StartScan, false, 1, "disk0s2", {}, {}, {}},
        {"raw, scan button", 1, Options::None, false, 512, "disk0s2", plistTypes, {}, 1},
        {"raw, options window not starting", 1, Options::Closed, false, 512, "disk0s2", plistTypes, {}, 1},
        {"raw, options window start", 1, Options::StartScan, false, 512, "disk0s2", windowTypes, range, 1},
        {"raw with the raw preference", 1, Options::None, true, 512, "disk0s2", plistTypes, {}, 3},
        {"lost partition: third found, not third drive", 3, Options::None, true, 512, "disk0s4", plistTypes, {}, 1},
        {"lost partition, options window start", 3, Options::StartScan, false, 512, "disk0s4", windowTypes, range, 1},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new bundle for each case starts with no recorded calls, so the exact call counts below
        // belong to this case alone.
        TestBundle bundle;
        bundle.writeFileTypes({fileType("JPG", true), fileType("HTM/HTML", true), fileType("PNG", false),
                               fileType("TIF/TIFF", true), fileType("DOC", true)});
        FakeDiskScript *script = bundle.disk();
        scriptDevices(script);
        BridgeApp bridge;
        SVScanViewController *page = bridge.window->makeScanPage();
        TestDiskPage *disk = bridge.window->makeDiskPage();
        if (c.options != Options::None) {
            TestDiskPage::Options *options = disk->openOptions();
            // PDF is not selected and must be missing from the result; the others are passed on as
            // MID, RM and AIF, in this order.
            options->types()->AllArray = {typeNode("MID/MIDI", 1), typeNode("PDF", 0), typeNode("RM/RMVB", 1),
                                          typeNode("AIF/AIFF", 1)};
            options->startScanSector = 2048;
            options->endScanSector = 4095;
            // With the flag off, the window's types and range are not used and the saved list
            // applies, as the "not starting" case expects.
            options->scanParamFlag = c.options == Options::StartScan;
        }
        if (c.rawPreference) {
            bridge.app->selcetedRawScanTypeBtn->setChecked(true);
            bridge.app->clickPreferenceOk();
        }
        // Puts drives 2, 3 and 4 into lost entries 0, 1 and 2, so that the same index names
        // different devices in the two lists.
        for (int i = 0; i < 3; ++i)
            bridge.app->SetLostDeviceList(bridge.app->GetPDeviceEnt(2 + i), i);
        bridge.setMode(c.mode);

        bridge.app->startScanThread(2);
        ASSERT_TRUE(bridge.settle());

        // The index is kept as it was passed, also when it refers to the lost list.
        EXPECT_EQ(bridge.app->scanDeviceIndex(), 2);
        const auto created = script->callsNamed("CreateScanOperator");
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].text, c.device);
        EXPECT_EQ(created[0].a, uint64_t(c.kind));
        EXPECT_EQ(texts(script->callsNamed("AddFileType")), c.types);
        const auto ranges = script->callsNamed("SetScanRange");
        // The count is asserted before the first element is read, so a missing call ends the test
        // instead of indexing an empty vector.
        ASSERT_EQ(ranges.size(), c.range ? 1u : 0u);
        if (c.range) {
            EXPECT_EQ(ranges[0].a, c.range->first);
            EXPECT_EQ(ranges[0].b, c.range->second);
        }
        const auto modes = script->callsNamed("SetScanMode");
        ASSERT_EQ(modes.size(), c.scanMode ? 1u : 0u);
        if (c.scanMode) {
            EXPECT_EQ(modes[0].a, uint64_t(*c.scanMode));
        }
        EXPECT_EQ(script->callsNamed("RunScan").size(), 1u);
        ASSERT_NE(bridge.app->GetScanOperate(), nullptr);
        // The page must browse the file manager of the operator just created; one from an earlier
        // operator would show the wrong results.
        EXPECT_EQ(page->fileSystem(), bridge.app->GetScanOperate()->GetFileManager());
    }
}

TEST(DiskBridge, FailingScanOpenStartsNoThread)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->createResult = -1;
    BridgeApp bridge;
    bridge.window->makeScanPage();
    bridge.setMode(1);
    bridge.app->startScanThread(1);
    // Checked without settle(): a failed open has to be noticed before a worker is started, so
    // there is nothing to wait for.
    EXPECT_FALSE(bridge.app->hasRunningWorker());
    EXPECT_EQ(script->callsNamed("CreateScanOperator").size(), 1u);
    EXPECT_TRUE(script->callsNamed("AddFileType").empty());
    EXPECT_TRUE(script->callsNamed("RunScan").empty());
    EXPECT_EQ(bridge.app->GetScanOperate(), nullptr);
    EXPECT_FALSE(bridge.app->scanningFlag());
}

TEST(DiskBridge, ScanStartWithoutEngineReturnsAtOnce)
{
    TestBundle bundle(EngineFiles::BackupOnly);
    BridgeApp bridge;
    bridge.setMode(0);
    bridge.app->startScanThread(0);
    EXPECT_FALSE(bridge.app->hasRunningWorker());
    // The index stays at -1, so a start refused for lack of an engine does not even record the
    // chosen device.
    EXPECT_EQ(bridge.app->scanDeviceIndex(), -1);
    // Here -1 tells the caller that no load was started. A file that fails to open still gives 0,
    // because that is found out on the worker.
    EXPECT_EQ(bridge.app->startLoadScanResultThread(QStringLiteral("/tmp/x.res")), -1);
}

// What a worker's hand-overs to the main thread found, in order.
struct HandOver {
    // How many engine runs had begun at this moment; 0 places the hand-over before RunScan.
    size_t runScans;
    bool finished;
    bool sinkReachable;
};

TEST(DiskBridge, ScanWorkerEmptiesTreeBeforeRunningAndFinishesBeforeTheEndHandOver)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->files = {{L"a.jpg", 10}};
    // Three events, expected back as progress, found file and scanned sector in this order.
    script->scanEvents = {{4, 50, 0, -1}, {5, 0, 0, 0}, {8, 7, 9, -1}};
    BridgeApp bridge;
    SVScanViewController *page = bridge.window->makeScanPage();
    bridge.setMode(1);

    // Sampled inside the engine's callbacks, the one time when the sink must be reachable and the
    // scan not yet finished.
    struct Inside {
        bool sink, treeEmptied, finished, scanning, onMainThread;
    };
    std::vector<Inside> inside;
    NotificationLog log(kDiskNames, [&](const NotificationLog::Entry &e) {
        inside.push_back({bridge.app->GetScanParam() != nullptr, page->leftTreeController()->needsFullRefresh(),
                          bridge.app->bScanFinish(), bridge.app->scanningFlag(), e.onMainThread});
    });
    std::vector<HandOver> handOvers;
    HandOverProbe probe([&] {
        handOvers.push_back(
            {script->callsNamed("RunScan").size(), bridge.app->bScanFinish(), bridge.app->GetScanParam() != nullptr});
    });
    // The baseline: a new page needs no refresh, so a true value seen during the run comes from
    // the worker emptying the tree.
    ASSERT_FALSE(page->leftTreeController()->needsFullRefresh());

    bridge.app->startScanThread(1);
    ASSERT_TRUE(bridge.settle());

    ASSERT_EQ(inside.size(), 3u);
    for (const Inside &i : inside) {
        EXPECT_TRUE(i.sink) << "GetScanParam gives the running sink inside the engine call";
        EXPECT_TRUE(i.treeEmptied);
        EXPECT_FALSE(i.finished);
        EXPECT_TRUE(i.scanning);
        EXPECT_FALSE(i.onMainThread) << "the sink posts on the scanning thread";
    }
    const auto names = log.entries();
    EXPECT_EQ(names[0].name, QStringLiteral("OperateProgress"));
    EXPECT_EQ(names[1].name, QStringLiteral("OperateFindFile"));
    EXPECT_EQ(names[2].name, QStringLiteral("OperateScanSector"));
    // The page may add hand-overs of its own, so only a minimum is required and just the first and
    // the last are checked.
    ASSERT_GE(handOvers.size(), 2u);
    EXPECT_EQ(handOvers.front().runScans, 0u) << "the results tree is emptied before RunScan";
    EXPECT_TRUE(handOvers.back().finished) << "bScanFinish is YES before the end reaches the page";
    EXPECT_FALSE(handOvers.back().sinkReachable);
    EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
    EXPECT_TRUE(bridge.app->bScanFinish());
}

TEST(DiskBridge, LostPartitionSearchFillsTheLostList)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    // The last number of each search event of type 9 picks an entry here: 0 reports "lost0" and 1
    // reports "lost1".
    script->lostPartitions = {{2, "lost0", 2048, 4096}, {2, "lost1", 8192, 1024}};
    script->searchEvents = {{4, 10}, {9, 0, 0, 0}, {4, 60}, {9, 0, 0, 1}, {4, 100}};
    BridgeApp bridge;
    bridge.window->makeDiskPage();
    bridge.setMode(3);
    // Leaves an entry from an earlier search and clears it, so the entries found below can only
    // come from this search.
    bridge.app->SetLostDeviceList(bridge.app->GetPDeviceEnt(4), 0);
    bridge.app->ReleaseLostDevice();
    EXPECT_EQ(bridge.app->GetPLostDeviceEnt(0), nullptr);

    // Stands in for the disk page, which files each found partition on the main thread.
    int nextIndex = 0;
    bool sinkFlagged = false;
    NotificationLog log(kDiskNames, [&](const NotificationLog::Entry &e) {
        // The worker blocks until the main thread has filed the partition, so nextIndex is changed
        // by one thread and the entries keep the order in which they were found. This needs
        // settle() to serve hand-overs meanwhile; without that the worker would wait forever.
        if (e.name == QStringLiteral("OperateFindAPar"))
            runOnMainAndWait([&] { bridge.app->SetLostDeviceList(static_cast<IDevice *>(e.p), nextIndex++); });
        if (e.name == QStringLiteral("OperatePartition"))
            sinkFlagged = bridge.app->GetScanParam() != nullptr;
    });
    bridge.app->startScanLostpartitionThread(0);
    ASSERT_TRUE(bridge.settle());

    const auto searched = script->callsNamed("SearchLostPartitions");
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].text, "disk0");
    // The search must run on a worker; on the main thread it would block the window.
    EXPECT_NE(searched[0].thread, std::this_thread::get_id());
    ASSERT_NE(bridge.app->GetPLostDeviceEnt(0), nullptr);
    ASSERT_NE(bridge.app->GetPLostDeviceEnt(1), nullptr);
    EXPECT_STREQ(bridge.app->GetPLostDeviceEnt(0)->GetDriveName(), "lost0");
    EXPECT_STREQ(bridge.app->GetPLostDeviceEnt(1)->GetDriveName(), "lost1");
    EXPECT_EQ(bridge.app->GetPLostDeviceEnt(2), nullptr);
    std::vector<qint64> percents;
    for (const auto &e : log.named(QStringLiteral("OperatePartition")))
        percents.push_back(e.a);
    EXPECT_EQ(percents, (std::vector<qint64>{10, 60, 100}));
    // A lost-partition search reports percentages as OperatePartition. The same kind of event in a
    // file scan is posted as OperateProgress, so none of those may appear here.
    EXPECT_TRUE(log.named(QStringLiteral("OperateProgress")).empty());
    EXPECT_TRUE(sinkFlagged);
    EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
    EXPECT_TRUE(bridge.app->bScanFinish());
}

TEST(DiskBridge, LostDeviceListBounds)
{
    TestBundle bundle;
    scriptDevices(bundle.disk());
    BridgeApp bridge;
    IDevice *device = bridge.app->GetPDeviceEnt(0);
    // Both indexes lie outside the list, one on each side, and must be ignored without a write.
    bridge.app->SetLostDeviceList(device, 512);
    bridge.app->SetLostDeviceList(device, -1);
    EXPECT_EQ(bridge.app->GetPLostDeviceEnt(512), nullptr);
    for (int i = 0; i < 5; ++i)
        bridge.app->SetLostDeviceList(device, i);
    // Entries 0 to 4 are filled, 5 and 6 are empty and 7 is filled. Clearing ends at 5, so 7
    // survives; entries must be filled without gaps for a clear to reach them all.
    bridge.app->SetLostDeviceList(device, 7);
    bridge.app->ReleaseLostDevice();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bridge.app->GetPLostDeviceEnt(i), nullptr);
    EXPECT_EQ(bridge.app->GetPLostDeviceEnt(7), device) << "clearing stops at the first empty entry";
}

TEST(DiskBridge, SavedResultLoadShowsTheChosenFileRightAfterStartUp)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    // Two saved results make sure that the path decides which one is loaded, and the accented
    // letters must survive the conversion to the engine's wide text.
    script->savedResults = {{L"/saved/first.res", {{L"one.txt", 1}, {L"two.txt", 2}}},
                            {L"/saved/Salvane \u00e9t\u00e9.res", {{L"chosen.jpg", 3}}}};
    BridgeApp bridge;
    SVScanViewController *page = bridge.window->makeScanPage();
    bridge.setMode(1);
    std::vector<std::wstring> names;
    NotificationLog log({QStringLiteral("OperateFindFile")}, [&](const NotificationLog::Entry &e) {
        names.emplace_back(static_cast<IFileInfo *>(e.p)->GetFileName());
    });
    const QString path = QStringLiteral("/saved/Salvane \u00e9t\u00e9.res");

    // Zero means that the worker was started, not that the file could be opened.
    EXPECT_EQ(bridge.app->startLoadScanResultThread(path), 0);
    ASSERT_TRUE(bridge.settle());

    EXPECT_EQ(names, std::vector<std::wstring>{L"chosen.jpg"});
    EXPECT_EQ(bridge.app->loadScanResultFilePath(), path);
    ASSERT_NE(bridge.app->GetScanOperate(), nullptr);
    EXPECT_EQ(page->fileSystem(), bridge.app->GetScanOperate()->GetFileManager());
    EXPECT_TRUE(bridge.app->bScanFinish());
    EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
    // Loading empties the tree just as a scan does, so files of an earlier result do not mix with
    // the loaded ones.
    EXPECT_TRUE(page->leftTreeController()->needsFullRefresh());
}

TEST(DiskBridge, SavedResultThatDoesNotOpenLoadsNothing)
{
    TestBundle bundle;
    scriptDevices(bundle.disk());
    BridgeApp bridge;
    bridge.window->makeScanPage();
    NotificationLog log(kDiskNames);
    EXPECT_EQ(bridge.app->startLoadScanResultThread(QStringLiteral("/nowhere.res")), 0);
    ASSERT_TRUE(bridge.settle());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(bridge.app->GetScanOperate(), nullptr);
    // A load that fails on the worker still sets the finished flag; otherwise the program would go
    // on looking busy.
    EXPECT_TRUE(bridge.app->bScanFinish());
}

// Makes a heap copy including the terminating zero, 5 characters for ".jpg". The filter start
// takes the buffer over as a unique_ptr, so a literal cannot be passed directly.
std::unique_ptr<wchar_t[]> wideText(const wchar_t *text)
{
    const size_t n = std::wcslen(text) + 1;
    auto buffer = std::make_unique<wchar_t[]>(n);
    std::wmemcpy(buffer.get(), text, n);
    return buffer;
}

TEST(DiskBridge, FilterRunShowsTheMatchesOfTheLastScan)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->files = {{L"a.jpg", 1}, {L"b.doc", 2}, {L"c.jpg", 3}};
    BridgeApp bridge;
    SVScanViewController *page = bridge.window->makeScanPage();
    bridge.setMode(1);
    // The filter works on the results held by the last scan's operator, so a scan has to finish
    // first.
    bridge.app->startScanThread(1);
    ASSERT_TRUE(bridge.settle());

    std::vector<std::wstring> names;
    // Attached after the scan, so the names come from filter runs only.
    NotificationLog log({QStringLiteral("OperateFindFile")}, [&](const NotificationLog::Entry &e) {
        names.emplace_back(static_cast<IFileInfo *>(e.p)->GetFileName());
    });
    bridge.app->startFilterScanFilesThread(wideText(L".jpg"));
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.jpg", L"c.jpg"}));

    // A second run right after the first: each frees only its own text.
    names.clear();
    bridge.app->startFilterScanFilesThread(wideText(L"b."));
    ASSERT_TRUE(bridge.settle());
    // "b." matches just "b.doc". An exact match also shows that nothing of the first filter's text
    // or results is carried over.
    EXPECT_EQ(names, std::vector<std::wstring>{L"b.doc"});
    EXPECT_EQ(texts(script->callsNamed("FilterScanResult")), (std::vector<std::string>{".jpg", "b."}));
    EXPECT_TRUE(bridge.app->bScanFinish());
    EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
    EXPECT_TRUE(page->leftTreeController()->needsFullRefresh());
}

TEST(DiskBridge, RefreshDrivesRereadsTheEngineList)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    BridgeApp bridge;
    EXPECT_EQ(bridge.app->deviceNum(), 5);
    // Shrinks the engine's own list; the controller's copy is expected to follow through
    // RefreshDrives, after which index 2 is past the end and gives null.
    script->devices.resize(2);
    bridge.app->RefreshDrives();
    EXPECT_EQ(bridge.app->deviceNum(), 2);
    EXPECT_EQ(bridge.app->GetPDeviceEnt(2), nullptr);
    bridge.app->ReleaseDevice();
    EXPECT_EQ(bridge.app->deviceNum(), 0);
    EXPECT_EQ(bridge.app->GetPDeviceEnt(0), nullptr);
}

TEST(DiskBridge, HomePathReachesTheEngine)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->scanEvents = {{11, 0, 0, -1}};
    BridgeApp bridge;
    bridge.setMode(0);
    std::strcpy(gHomePath, "/home/salvane");
    bridge.app->startScanThread(0);
    ASSERT_TRUE(bridge.settle());
    // The path is a global buffer shared by every test in the process. It is cleared after
    // settle(), when no worker reads it any more, so later tests start with an empty path.
    gHomePath[0] = 0;
    std::lock_guard lock(script->mutex);
    EXPECT_EQ(script->homePathSeen, "/home/salvane");
}

} // namespace
