#include "AppTestSupport.h"

#include "app/SVAbout.h"
#include "app/SVApplication.h"
#include "app/SVCheckUp.h"
#include "app/SVUpdater.h"
#include "platform/Localization.h"
#include "platform/Panels.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Answers each panel request with an empty QVariant and records it in requests, so no test waits
// for a user.
class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests close windows, and closing the last one must not make the shared application quit.
        qApp->setQuitOnLastWindowClosed(false);
        Panels::setResponder([this](const PanelRequest &request) {
            requests.append(request);
            return QVariant();
        });
    }
    // The responder captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { Panels::setResponder(nullptr); }

    TestBundle bundle;
    QList<PanelRequest> requests;
};

} // namespace

TEST_F(Startup, OpensInTheBackupModeOnPageZero)
{
    SVApplication salvane;
    QCoreApplication::processEvents();
    QMainWindow *window = salvane.mainWindowController.window();
    EXPECT_EQ(SVAppController::GetAppControllor(), &salvane.appController);
    EXPECT_EQ(salvane.mainWindowController.currentScanType(), ScanType::Raw);
    EXPECT_EQ(salvane.appController.currentPage(), Page::Start);
    EXPECT_EQ(window->windowTitle(), L("iTunes Recovery"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(salvane.mainWindowController.zoomButton());
    EXPECT_EQ(salvane.mainWindowController.contentView()->size(), QSize(896, 583));
    ASSERT_NE(salvane.mainWindowController.GetiPhoneDiskViewController(), nullptr);
    ASSERT_NE(salvane.mainWindowController.GetiPhoneScanViewController(), nullptr);
    QWidget *list = salvane.mainWindowController.GetiPhoneDiskViewController()->view();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), salvane.mainWindowController.wordView);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(salvane.mainWindowController.GetDiskViewController(), nullptr);
    EXPECT_EQ(salvane.mainWindowController.GetScanViewController(), nullptr);
    EXPECT_TRUE(salvane.appController.checkUper()->checkTask()->processId() == 0);
    EXPECT_EQ(salvane.appController.updater()->delegate(), &salvane.appController);
    EXPECT_TRUE(salvane.appController.updater()->automaticallyChecksForUpdates());
    EXPECT_EQ(salvane.appController.updater()->updateCheckInterval(), 2'592'000.0);

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(Startup, MissingDiskEngineSaysSoOnStandardOutput)
{
    testing::internal::CaptureStdout();
    SVApplication salvane;
    // Ends the capture before the first check, so failure messages reach the real output.
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the start, which makes this a prefix test. The text
    // after the prefix may vary and is printed on failure.
    EXPECT_EQ(out.rfind("Can't open kssalvanelib.dylib ", 0), 0u) << out;
    EXPECT_EQ(salvane.appController.deviceNum(), 0);
    EXPECT_EQ(salvane.appController.GetPiPhoneLibInterface(), nullptr);
    EXPECT_EQ(salvane.appController.GetRecoveryManagement(), nullptr);
}

TEST_F(Startup, DiskEngineWithoutItsEntryPoint)
{
    // A real library without InitKsSalvaneLib gets past loading and fails at the symbol lookup.
    // The test needs this file at exactly this path.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"),
                            bundle.macosPath(QStringLiteral("kssalvanelib.dylib"))));
    testing::internal::CaptureStdout();
    SVAppController app;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Can't find the symbol:InitKsSalvaneLib ", 0), 0u) << out;
    EXPECT_EQ(out.find("Can't open"), std::string::npos);
}

// The helper is null after termination, unlike the idle process object present after a start.
TEST_F(Startup, QuitEndsTheHelperAndStopsNothingElse)
{
    SVApplication salvane;
    salvane.appController.applicationWillTerminate();
    EXPECT_EQ(salvane.appController.checkUper()->checkTask(), nullptr);
    EXPECT_EQ(salvane.appController.pcSleepTime(), -1);
}

TEST(HomePath, FirstArgumentCutTo511Bytes)
{
    char program[] = "Salvane";
    char *none[] = {program, nullptr};
    // Fills the whole buffer and leaves no terminator, so the empty string below must have been
    // written by the call.
    std::memset(gHomePath, 'x', sizeof gHomePath);
    storeHomePath(1, none);
    EXPECT_STREQ(gHomePath, "");

    // Of the 600 bytes 511 are kept, and strlen proves that a terminator follows them.
    std::string longArgument(600, 'h');
    char *withArgument[] = {program, longArgument.data(), nullptr};
    storeHomePath(2, withArgument);
    EXPECT_EQ(std::strlen(gHomePath), 511u);
    EXPECT_EQ(std::string(gHomePath), std::string(511, 'h'));

    char shortArgument[] = "/home/user";
    char *withShort[] = {program, shortArgument, nullptr};
    // The buffer still holds 511 letters, so the short path must bring its own terminator.
    storeHomePath(2, withShort);
    EXPECT_STREQ(gHomePath, "/home/user");
}

// The result is neither the UTF-8 byte count nor the character count. Two characters of three
// bytes each give 4, while the two-byte character after "a" counts once and gives 2.
TEST_F(Startup, StringLengthCountsWideCharactersTwice)
{
    SVAppController app;
    EXPECT_EQ(app.GetStringLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(app.GetStringLength(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")), 4);
    EXPECT_EQ(app.GetStringLength(QString::fromUtf8("a\xC3\xA9")), 2);
    EXPECT_EQ(app.GetStringLength(QString()), 0);
}

TEST_F(Startup, AboutCommandDoesNotRestartAnOpenWindow)
{
    SVAppController app;
    app.awakeFromNib();
    app.clickAbout();
    ASSERT_TRUE(app.aboutWindow->isVisible());
    EXPECT_TRUE(app.aboutView->timerActive());
    const QRectF start = app.aboutView->fieldOneFrame();
    // Ten steps made by hand move the field down by 10 in total. The second click must keep that
    // position, and only a click after closing starts again from the first frame.
    for (int i = 0; i < 10; ++i)
        app.aboutView->mytimer_hander();
    app.clickAbout();
    EXPECT_EQ(app.aboutView->fieldOneFrame(), start.translated(0, 10));
    app.aboutWindow->close();
    app.clickAbout();
    EXPECT_EQ(app.aboutView->fieldOneFrame(), start);
}
