// The page fed by the real disk engine scanning a generated FAT32 image.
#include "ResultsHarness.h"

#include "common/inc/iscanoperator.h"
#include "common/inc/ifileaccess.h"
#include "disk/SVResultsMenu.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanResultSave.h"
#include "platform/Localization.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

namespace {

// A FAT32 image with a kept file, a folder and two deleted files.
QString makeImage(const QString &folder)
{
    const QString image = folder + QStringLiteral("/results.img");
    const QString src = folder + QStringLiteral("/src");
    QFile f(src);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray(6000, 'x'));
    f.close();
    const bool made = runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "1", "-n", "RESVOL", "-C", image, "40000"})
        && runTool(QStringLiteral("/usr/bin/mmd"), {"-i", image, "::/docs"})
        && runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/keep.txt"})
        && runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/docs/gone.txt"})
        && runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/lost.bin"})
        && runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, "::/docs/gone.txt"})
        && runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, "::/lost.bin"});
    return made ? image : QString();
}

} // namespace

TEST(ResultsEngine, Fat32ScanFillsTreeAndListAndMainThreadReadsDoNotDeadlock)
{
    if (!fatToolsPresent())
        GTEST_SKIP() << "FAT tools missing";
    QTemporaryDir dir;
    const QString image = makeImage(dir.path());
    ASSERT_FALSE(image.isEmpty());
    setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
    Panels::setResponder([](const PanelRequest &) { return QVariant(0); });
    {
        ResultsApp r(0, QStringLiteral("RESVOL"));
        unsetenv("SALVANE_DISK_IMAGES");
        QWidget parent;
        parent.resize(896, 586);
        r.page->showView(&parent);
        const int index = imageDeviceIndex(*r.app, QStringLiteral("results.img"));
        ASSERT_GE(index, 0);

        // While the scan thread waits inside its callback, the main thread reads the found
        // file through the engine, as a preview does.
        std::atomic<int> reads{0};
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("OperateFindFile"), [&](const Notification &n) {
            const CustomParamPtr param = n.key3();
            runOnMainAndWait([&] {
                IScanOperator *scan = r.app->GetScanOperate();
                IFileAccess *access = nullptr;
                if (scan && param && scan->OpenFile(static_cast<IFileInfo *>(param->param), &access) == 0 && access) {
                    char buffer[512];
                    uint32_t got = 0;
                    access->ReadData(buffer, sizeof buffer, 0, &got);
                    ++reads;
                }
            });
        });
        // A stuck scan fails the test instead of hanging it.
        std::atomic<bool> finished{false};
        std::thread watchdog([&] {
            const QDeadlineTimer deadline(120000);
            while (!finished && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!finished) {
                std::fprintf(stderr, "scan with main-thread reads did not end: deadlock\n");
                std::_Exit(2);
            }
        });
        ASSERT_EQ(r.app->startScanThread(index), 0);
        const QDeadlineTimer deadline(120000);
        while (r.app->hasRunningWorker() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        finished = true;
        watchdog.join();
        NotificationCenter::defaultCenter().removeObserver(&observer);

        EXPECT_GT(reads.load(), 0);
        EXPECT_GE(r.page->findFilesNum(), 2);
        ASSERT_EQ(r.tree()->rowCount(), 1);
        EXPECT_EQ(r.tree()->content().front()->nodeName(), QStringLiteral("RESVOL"));
        EXPECT_TRUE(r.page->findView->isVisibleTo(&parent));
        const SVScanInfoTreeNode *docs = child(r.tree()->content().front()->children(), QStringLiteral("docs"));
        ASSERT_NE(docs, nullptr);
        r.page->outlineView->setCurrentIndex(r.tree()->indexForNode(docs));
        SVRightTableController *list = r.page->rightTableController();
        ASSERT_GE(list->rowCount(), 1);
        EXPECT_EQ(list->index(0, SVRightTableController::SizeColumn).data().toString(), QStringLiteral("6.00K"));
        EXPECT_FALSE(list->index(0, SVRightTableController::ModifiedColumn).data().toString().isEmpty());
        EXPECT_FALSE(list->index(0, SVRightTableController::ValidityColumn).data().toString().isEmpty());
    }
    Panels::setResponder(nullptr);
}

namespace {

// Every file of the tree as "folder/…/name" with its bytes read through the current scan.
std::map<QString, QByteArray> filesOf(SVAppController &app, const SVScanInfoTreeNodeList &folders, const QString &above = {})
{
    std::map<QString, QByteArray> out;
    for (const SVScanInfoTreeNodePtr &folder : folders) {
        const QString path = above + u'/' + folder->nodeName();
        for (const SVScanInfoListNodePtr &entry : folder->fileChildren()) {
            IFileAccess *access = nullptr;
            QByteArray bytes;
            if (app.GetScanOperate()->OpenFile(entry->pHandle(), &access) == 0 && access) {
                char buffer[4096];
                uint32_t got = 0;
                while (access->ReadData(buffer, sizeof buffer, uint64_t(bytes.size()), &got) == 0 && got > 0)
                    bytes.append(buffer, int(got));
            }
            out[path + u'/' + entry->nodeName()] = bytes;
        }
        out.merge(filesOf(app, folder->children(), path));
    }
    return out;
}

// The results image, listed for the whole test as in the program, and the test's panel answers:
// save panels get savePath, questions 0, and every other request is kept as an alert.
class ListedResultsImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fatToolsPresent())
            GTEST_SKIP() << "FAT tools missing";
        image = makeImage(dir.path());
        ASSERT_FALSE(image.isEmpty());
        setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            if (request.kind == PanelRequest::SaveFile)
                return savePath;
            alerts.push_back(request);
            return 0;
        });
    }
    void TearDown() override
    {
        Panels::setResponder(nullptr);
        unsetenv("SALVANE_DISK_IMAGES");
    }
    QTemporaryDir dir;
    QString image;
    QString savePath;
    std::vector<PanelRequest> alerts;
};

void scanImage(ResultsApp &r, QWidget &parent, const QString &imageName)
{
    parent.resize(896, 586);
    r.page->showView(&parent);
    const int index = imageDeviceIndex(*r.app, imageName);
    ASSERT_GE(index, 0);
    ASSERT_EQ(r.app->startScanThread(index), 0);
    ASSERT_TRUE(serveUntil([&] { return !r.app->hasRunningWorker(); }));
}

} // namespace

TEST_F(ListedResultsImage, SavedResultReopensWithTheSameTreeAndRecoversByteIdentical)
{
    savePath = dir.path() + QStringLiteral("/Result");
    {
        ResultsApp r(0, QStringLiteral("RESVOL"));
        QWidget parent;
        scanImage(r, parent, QStringLiteral("results.img"));
        const QString shapeBefore = shape(r.tree()->content());
        const std::map<QString, QByteArray> before = filesOf(*r.app, r.tree()->content());
        ASSERT_GE(before.size(), 2u);
        for (const auto &[path, bytes] : before)
            EXPECT_EQ(bytes, QByteArray(6000, 'x')) << path.toStdString();

        r.page->SaveScanInfo();
        ASSERT_TRUE(serveUntil([&] { return !r.page->resultSave()->isSaving(); }));
        const QString saved = dir.path() + QStringLiteral("/Result.res");
        ASSERT_TRUE(QFileInfo::exists(saved));
        EXPECT_TRUE(r.page->bHaveSaved());
        // A name that ends in "res" is kept as it is.
        savePath = dir.path() + QStringLiteral("/Pres");
        r.page->saveScanBtn->setEnabled(true);
        r.page->SaveScanInfo();
        ASSERT_TRUE(serveUntil([&] { return !r.page->resultSave()->isSaving(); }));
        EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Pres")));

        r.page->actBack();
        EXPECT_EQ(r.app->currentPage(), Page::List);
        EXPECT_EQ(r.tree()->rowCount(), 0);
        EXPECT_TRUE(HandleArray.empty());

        // Reopened in the saved-result mode, whatever mode the wizard was left in.
        r.window->setCurrentScanType(ScanType::Raw);
        r.window->setBIsResume(true);
        r.page->showView(&parent);
        r.page->initActResumeView();
        ASSERT_EQ(r.app->startLoadScanResultThread(saved), 0);
        ASSERT_TRUE(serveUntil([&] { return !r.app->hasRunningWorker(); }));
        EXPECT_EQ(r.window->currentScanType(), ScanType::DeletedFiles);
        EXPECT_FALSE(r.page->theTableView->isColumnHidden(SVRightTableController::ModifiedColumn));
        EXPECT_NE(r.page->diskNodeName->text(), QStringLiteral("\"\""));
        EXPECT_NE(r.app->GetResumeStorageDevice(), nullptr);
        EXPECT_EQ(shape(r.tree()->content()), shapeBefore);
        EXPECT_EQ(filesOf(*r.app, r.tree()->content()), before);
        EXPECT_TRUE(r.page->bHaveSaved());
        for (const PanelRequest &alert : alerts)
            ADD_FAILURE() << "alert: " << alert.message.toStdString();
    }
}

TEST_F(ListedResultsImage, AResultWhoseSourceIsGoneSaysSoAndLeaves)
{
    savePath = dir.path() + QStringLiteral("/Gone");
    ResultsApp r(0, QStringLiteral("RESVOL"));
    QWidget parent;
    scanImage(r, parent, QStringLiteral("results.img"));
    r.page->SaveScanInfo();
    ASSERT_TRUE(serveUntil([&] { return !r.page->resultSave()->isSaving(); }));
    r.page->actHome();
    ASSERT_TRUE(QFile::remove(image));
    r.window->setBIsResume(true);
    r.page->showView(&parent);
    r.page->initActResumeView();
    ASSERT_EQ(r.app->startLoadScanResultThread(dir.path() + QStringLiteral("/Gone.res")), 0);
    ASSERT_TRUE(serveUntil([&] { return !r.app->hasRunningWorker(); }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, L("result source changed"));
    EXPECT_EQ(r.app->currentPage(), Page::Start);
    EXPECT_FALSE(r.window->bIsResume());
}

TEST_F(ListedResultsImage, AStoppedSaveLeavesNoFileAndSaysSo)
{
    savePath = dir.path() + QStringLiteral("/Stopped");
    ResultsApp r(0, QStringLiteral("RESVOL"));
    QWidget parent;
    scanImage(r, parent, QStringLiteral("results.img"));
    // The user presses Stop at the save's first percentage and answers the question with Stop.
    Panels::setResponder([this](const PanelRequest &request) -> QVariant {
        if (request.kind == PanelRequest::SaveFile)
            return savePath;
        alerts.push_back(request);
        return request.kind == PanelRequest::Question ? 1 : 0;
    });
    QObject observer;
    std::atomic<bool> pressed{false};
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("OperateSaveScan"), [&](const Notification &) {
        if (!pressed.exchange(true))
            runOnMainAndWait([&] { r.page->stopSaveScanInfo(); });
    });
    r.page->SaveScanInfo();
    ASSERT_TRUE(serveUntil([&] { return !r.page->resultSave()->isSaving(); }));
    NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(QFileInfo::exists(savePath + QStringLiteral(".res")));
    EXPECT_FALSE(QFileInfo::exists(savePath + QStringLiteral(".res.partial")));
    EXPECT_FALSE(r.page->bHaveSaved());
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().message, L("save stopped"));
}

namespace {

QByteArray patterned(int size, unsigned seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t x = seed * 2654435761u + 1;
    for (char &c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return bytes;
}

// FAT32 with 512-byte clusters: three deleted files; a live file took both clusters of the first
// and the first four of the second; the third is wholly free.
bool makeEraseImage(const QString &folder, QString *image, QByteArray *live)
{
    *image = folder + QStringLiteral("/erase.img");
    const auto local = [&](const char *name, const QByteArray &bytes) {
        QFile f(folder + u'/' + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? f.fileName() : QString();
    };
    *live = patterned(3072, 4);
    // The live file's entry goes into its own folder, so that it takes no deleted entry's slot.
    if (!runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "1", "-n", "ERASEVOL", "-C", *image, "40000"})
        || !runTool(QStringLiteral("/usr/bin/mmd"), {"-i", *image, "::/live"})
        || !runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", *image, local("full", patterned(1024, 1)), "::/full.bin"})
        || !runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", *image, local("victim", patterned(6000, 2)), "::/victim.bin"})
        || !runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", *image, local("other", patterned(6000, 3)), "::/other.bin"})
        || !runTool(QStringLiteral("/usr/bin/mdel"), {"-i", *image, "::/full.bin"})
        || !runTool(QStringLiteral("/usr/bin/mdel"), {"-i", *image, "::/victim.bin"}))
        return false;
    // Without the next-free hint the live file is written from the first free cluster on.
    QFile f(*image);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray boot = f.read(512);
    const int fsInfo = uchar(boot[48]) | (uchar(boot[49]) << 8);
    if (!f.seek(fsInfo * 512 + 492) || f.write(QByteArray(4, char(0xFF))) != 4)
        return false;
    f.close();
    return runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", *image, local("live", *live), "::/live/live.bin"})
        && runTool(QStringLiteral("/usr/bin/mdel"), {"-i", *image, "::/other.bin"});
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ResultsEngine, SecureEraseZerosOnlyTheFreeClustersOfTheErasedFiles)
{
    if (!fatToolsPresent())
        GTEST_SKIP() << "FAT tools missing";
    QTemporaryDir dir;
    QString image;
    QByteArray live;
    ASSERT_TRUE(makeEraseImage(dir.path(), &image, &live));
    setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
    const auto unlist = qScopeGuard([] { unsetenv("SALVANE_DISK_IMAGES"); });
    const QByteArray before = readFile(image);
    std::vector<PanelRequest> asked;
    Panels::setResponder([&](const PanelRequest &request) -> QVariant {
        asked.push_back(request);
        return request.kind == PanelRequest::Question ? 1 : 0;
    });
    {
        ResultsApp r(0, QStringLiteral("ERASEVOL"));
        QWidget parent;
        scanImage(r, parent, QStringLiteral("erase.img"));
        ASSERT_EQ(r.tree()->rowCount(), 1);
        SVRightTableController *list = r.page->rightTableController();
        list->setContent(r.tree()->content().front()->fileChildren());
        ASSERT_EQ(list->rowCount(), 3);
        for (const SVScanInfoListNodePtr &entry : list->content())
            entry->setIsSelected(1);
        r.page->theTableView->selectAll();
        r.page->menuNeedsUpdate(0);
        asked.clear();
        r.page->EraseSelctedItems();
        // A deleted file whose clusters a live file took (all of them, or its first ones, so that
        // its chain cannot be told) is refused; the wholly free one is erased.
        EXPECT_EQ(r.page->menu()->erasedCount(), 1);
        EXPECT_EQ(r.page->menu()->refusedCount(), 2);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].kind, PanelRequest::Question);
        EXPECT_EQ(asked[1].message, L("erase report").arg(1).arg(2));
        EXPECT_EQ(list->rowCount(), 3);
    }
    Panels::setResponder(nullptr);

    // Only whole sectors changed, each to zeros: the 12 clusters of the erased file; the rest of
    // the image, the live file's clusters and the refused files among it, is as it was.
    const QByteArray after = readFile(image);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype at = 0; at < before.size(); at += 512) {
        const QByteArray was = before.mid(at, 512), is = after.mid(at, 512);
        if (was == is)
            continue;
        ++changed;
        EXPECT_EQ(is, QByteArray(512, '\0')) << "sector " << at / 512;
    }
    EXPECT_EQ(changed, 12);
    const QString out = dir.path() + QStringLiteral("/live.out");
    ASSERT_TRUE(runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, "::/live/live.bin", out}));
    EXPECT_EQ(readFile(out), live);
    EXPECT_EQ(after.indexOf(patterned(6000, 3).mid(512, 512)), -1);
    EXPECT_NE(after.indexOf(patterned(6000, 2).mid(3072, 512)), -1);
}
