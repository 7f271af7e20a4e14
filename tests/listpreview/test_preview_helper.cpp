// The preview helper: started with the results page, observed over a private session bus,
// ended at quit; a bundle without it changes nothing.
#include "ResultsHarness.h"

#include "disk/SVPreview.h"
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A session bus of the test's own; this process uses it from its first bus call on.
class PrivateBus
{
public:
    // --nofork keeps the daemon as the direct child, so the kill in the destructor reaches it. The
    // address is the first line it prints. If the start or that line takes longer than five
    // seconds, the constructor returns with m_address empty, and ok() is how the caller finds out.
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("/usr/bin/dbus-daemon"), {"--session", "--nofork", "--print-address"});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        // Child processes started after this point inherit the variable, so a helper launched
        // later lands on the same bus as the test.
        setenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8().constData(), 1);
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    bool ok() const { return !m_address.isEmpty(); }

private:
    QProcess m_daemon;
    QString m_address;
};

// A killed process that nobody has waited for keeps its /proc entry in state Z, so a zombie counts
// as ended here, as does a missing entry.
bool running(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

TEST(PreviewHelper, StartsWithTheResultsPageAnswersAndEndsAtQuit)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/dbus-daemon")).isExecutable())
        GTEST_SKIP() << "no dbus-daemon";
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    // Built after the bus, so it finds the address in the environment, and destroyed before it, so
    // the daemon outlives the application.
    ResultsApp r(0);
    SVPreview *previewer = r.page->previewer();
    ASSERT_NE(previewer, nullptr);
    ASSERT_NE(previewer->task(), nullptr);
    // Taken now because task() is null after the quit, when the number is still needed to look for
    // the process.
    const qint64 pid = previewer->task()->processId();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(previewer->task()->arguments().isEmpty());
    // The success flag is awaited by processing events, for at most ten seconds; the loop ends
    // early once the flag is set.
    const QDeadlineTimer deadline(10000);
    while (!previewer->bPreviewSuccess() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(previewer->bPreviewSuccess());
    previewer->reverChildMessage();
    EXPECT_TRUE(previewer->bPreviewSuccess());

    const QString shared = previewer->sharedFilePath();
    ASSERT_TRUE(QFileInfo::exists(shared));
    r.app->applicationWillTerminate();
    EXPECT_EQ(previewer->task(), nullptr);
    EXPECT_FALSE(running(pid));
    EXPECT_FALSE(QFileInfo::exists(shared));
}

TEST(PreviewHelper, ABundleWithoutTheHelperStartsNothingAndStillSharesTheFile)
{
    QTemporaryDir bundle;
    // The folder for executables exists but stays empty, so the missing helper is the one thing
    // being tested.
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("Contents/MacOS"))));
    Bundle::setRootPath(bundle.path());
    {
        // The inner scope destroys the previewer while the temporary bundle is still the root.
        SVPreview previewer;
        EXPECT_EQ(previewer.task(), nullptr);
        const QFileInfo shared(previewer.sharedFilePath());
        EXPECT_EQ(shared.size(), SVPreview::kSharedFileSize);
        // The mask keeps just the group and other bits; an empty result means that at most the
        // owner can read or write the file.
        EXPECT_EQ(shared.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        ASSERT_NE(previewer.pmap(), nullptr);
        EXPECT_EQ(static_cast<const char *>(previewer.pmap())[0], 0);
        previewer.killCurrentTask();
        EXPECT_EQ(previewer.task(), nullptr);
        previewer.removeSharedFile();
        EXPECT_FALSE(QFileInfo::exists(shared.filePath()));
    }
    // The root path is shared by the whole process, so later tests need the build's bundle back.
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
}
}
