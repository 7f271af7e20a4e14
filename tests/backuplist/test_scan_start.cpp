// The page inside the running application, against the test backup library: enumeration on
// entering the backup mode, a second entry while the first enumeration hands over, and the
// scan start with the window's scan size.
#include "PageHelpers.h"

#include "app/SVApplication.h"
#include "backup/SVIphoneDeviceArrayController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "tests/fakes/FakeEngineScripts.h"
#include "ui/SVButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

QString fakeLibraryPath()
{
    return QFileInfo(QStringLiteral(SALVANE_BUILD_BUNDLE "/../fakebundle/backup/Brenholt.dylib")).absoluteFilePath();
}

// A bundle whose backup library is the test library; resources come from the build's bundle.
class TestBundle
{
public:
    TestBundle()
    {
        const QString contents = dir.filePath(QStringLiteral("Salvane.app/Contents"));
        QDir().mkpath(contents + QStringLiteral("/MacOS"));
        const QString built = QStringLiteral(SALVANE_BUILD_BUNDLE "/Contents");
        ok = QFile::link(fakeLibraryPath(), contents + QStringLiteral("/MacOS/Brenholt.dylib"))
            && QFile::link(built + QStringLiteral("/Resources"), contents + QStringLiteral("/Resources"))
            && QFile::link(built + QStringLiteral("/Info.plist"), contents + QStringLiteral("/Info.plist"));
        Bundle::setRootPath(dir.filePath(QStringLiteral("Salvane.app")));
    }
    ~TestBundle() { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }

    QTemporaryDir dir;
    bool ok = false;
};

FakeBackupScript *fakeScript()
{
    void *library = dlopen(fakeLibraryPath().toUtf8().constData(), RTLD_LAZY | RTLD_NOLOAD);
    auto script = library ? reinterpret_cast<FakeBackupScriptFunc>(dlsym(library, kFakeBackupScriptSymbol)) : nullptr;
    return script ? script() : nullptr;
}

class BackupListInApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.ok);
        Panels::setResponder([this](const PanelRequest &request) {
            requests.push_back(request);
            return QVariant(0);
        });
        salvane = std::make_unique<SVApplication>();
        page = salvane->mainWindowController.GetiPhoneDiskViewController();
        ASSERT_TRUE(page);
        ASSERT_TRUE(enumerationsEnded(*page));
        script = fakeScript();
        ASSERT_TRUE(script);
    }
    void TearDown() override
    {
        if (salvane) {
            EXPECT_TRUE(serveUntil([this] { return !salvane->appController.hasRunningWorker(); }));
            if (page) {
                EXPECT_TRUE(enumerationsEnded(*page));
            }
        }
        salvane.reset();
        Panels::setResponder(nullptr);
    }
    int rows() const { return page->getDeviceArrayController()->rowCount(); }

    TestBundle bundle;
    std::unique_ptr<SVApplication> salvane;
    SVIphoneDiskViewController *page = nullptr;
    FakeBackupScript *script = nullptr;
    std::vector<PanelRequest> requests;
};

} // namespace

TEST_F(BackupListInApplication, EnteringTheBackupModeListsTheLibrarysBackups)
{
    ASSERT_EQ(rows(), 1);
    const SVIphoneDeviceNodePtr node = page->getDeviceArrayController()->objectAtRow(0);
    EXPECT_EQ(node->strDeviceName(), QStringLiteral("Test Phone"));
    EXPECT_EQ(node->strDeviceSerialNum(), QStringLiteral("SERIAL1"));
    EXPECT_TRUE(node->piPhoneDev());
    EXPECT_EQ(page->getDiskTableView()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(page->scanBtn->isEnabled());
    EXPECT_TRUE(page->pBackupHint->isHidden());
    EXPECT_EQ(page->view()->parentWidget(), salvane->mainWindowController.wordView);
}

TEST_F(BackupListInApplication, EnteringTwiceQuicklyListsEachBackupOnce)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        salvane->mainWindowController.actIPhone();
        salvane->mainWindowController.actIPhone();
        ASSERT_TRUE(enumerationsEnded(*page));
        EXPECT_EQ(rows(), 1) << attempt;
        EXPECT_TRUE(page->scanBtn->isEnabled());
    }
}

TEST_F(BackupListInApplication, ScanStartsWithTheWindowFixedAtTheScanSize)
{
    SVMainWindowController &windowController = salvane->mainWindowController;
    QMainWindow *window = windowController.window();
    QWidget *content = windowController.contentView();
    // Coming back from a larger page: the scan size is taken with the lower-left corner kept.
    content->setFixedSize(900, 610);
    window->layout()->activate();
    window->move(120, 80);
    ASSERT_TRUE(serveUntil([&] { return window->size().width() >= 900; }));
    const QPoint bottomLeft = window->frameGeometry().bottomLeft();
    const int openCalls = script->openCalls;
    const int scans = salvane->appController.nScanTimes();
    const SVIphoneDeviceNodePtr chosen = page->getDeviceArrayController()->objectAtRow(0);

    NotificationCenter::defaultCenter().post(QStringLiteral("MybuttonMouseDown"), objectVariant(page->scanBtn));

    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(content->size(), QSize(896, 583));
    EXPECT_EQ(content->minimumSize(), QSize(896, 583));
    EXPECT_EQ(content->maximumSize(), QSize(896, 583));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(window->frameGeometry().bottomLeft(), bottomLeft);
    EXPECT_TRUE(page->view()->isHidden());
    EXPECT_EQ(page->getScanDeviceNode(), chosen);
    EXPECT_EQ(salvane->appController.nScanTimes(), scans + 1);
    ASSERT_TRUE(serveUntil([this] { return !salvane->appController.hasRunningWorker(); }));
    EXPECT_EQ(script->openCalls, openCalls + 1);

    window->resize(1000, 700);
    serveUntil([] { return true; });
    EXPECT_EQ(content->size(), QSize(896, 583));
}
