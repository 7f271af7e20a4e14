/*
 * Follows a helper process from its start in the constructor to its end at quit. Shell scripts
 * written into a temporary bundle stand in for the helper, so a test can have one that runs on,
 * one that exits at once or none. The last test runs the built helper instead.
 */
#include "AppTestSupport.h"

#include "app/SVCheckUp.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>

namespace {

// The path comes from the class under test, so both agree on it. A failed open ends only this
// function, not the calling test.
void writeHelper(const TestBundle &bundle, const QByteArray &script)
{
    const QString path = SVCheckUp::helperPath(bundle.root());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST(CheckUp, StartsThePresentHelperAndEndsItAtQuit)
{
    TestBundle bundle;
    // With exec the shell becomes sleep itself, so the process id checked below is the one that
    // has to die.
    writeHelper(bundle, "#!/bin/sh\nexec /bin/sleep 60\n");
    SVCheckUp checkUp(bundle.root());
    ASSERT_NE(checkUp.checkTask(), nullptr);
    EXPECT_EQ(checkUp.checkTask()->state(), QProcess::Running);
    const qint64 pid = checkUp.checkTask()->processId();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(checkUp.checkTask()->arguments().isEmpty());

    checkUp.SenderMessageWhenTerminateNatural();
    EXPECT_EQ(checkUp.checkTask(), nullptr);
    errno = 0;
    // Signal 0 only probes. ESRCH means the child was reaped as well as ended, since a zombie
    // would still be found.
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    checkUp.SenderMessageWhenTerminateNatural();
}

TEST(CheckUp, AbsentHelperStartsNothing)
{
    TestBundle bundle;
    SVCheckUp checkUp(bundle.root());
    ASSERT_NE(checkUp.checkTask(), nullptr);
    EXPECT_EQ(checkUp.checkTask()->state(), QProcess::NotRunning);
    EXPECT_EQ(checkUp.checkTask()->processId(), 0);
    checkUp.killCurrentTask();
    EXPECT_EQ(checkUp.checkTask(), nullptr);
}

TEST(CheckUp, HelperThatEndedByItselfIsSkippedAtQuit)
{
    TestBundle bundle;
    writeHelper(bundle, "#!/bin/sh\nexit 0\n");
    SVCheckUp checkUp(bundle.root());
    ASSERT_NE(checkUp.checkTask(), nullptr);
    // Lets the script exit first, so that quit meets a process that is already over.
    checkUp.checkTask()->waitForFinished(5000);
    checkUp.SenderMessageWhenTerminateNatural();
    EXPECT_EQ(checkUp.checkTask(), nullptr);
}

TEST(CheckUp, OurOwnHelperEndsOnItsSignal)
{
    const QString bundle = QStringLiteral(SALVANE_BUILD_BUNDLE);
    if (!QFileInfo::exists(SVCheckUp::helperPath(bundle)))
        GTEST_SKIP() << "the helper is not built";
    SVCheckUp checkUp(bundle);
    ASSERT_EQ(checkUp.checkTask()->state(), QProcess::Running);
    QProcess *task = checkUp.checkTask();
    // Read before quit, because the task is gone afterwards.
    const qint64 pid = task->processId();
    checkUp.SenderMessageWhenTerminateNatural();
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
}
