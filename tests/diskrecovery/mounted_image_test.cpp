// The destination check against an image file that is really mounted: through a loop device
// and by a user-space file system, of the file itself and of its loop device.
#include "NtfsImage.h"
#include "RecoveryHarness.h"

#include "common/inc/irecoverymanagement.h"
#include "common/inc/kssalvanelib.h"
#include "disk/SVRecoveryDestination.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

namespace {

namespace D = SVRecoveryDestination;

// Fixed paths, so the search path of the test's environment plays no part. SetUp checks that each
// of the three is executable before a test uses it.
const QString kNtfs3g = QStringLiteral("/usr/bin/ntfs-3g");
const QString kFusermount = QStringLiteral("/usr/bin/fusermount");
const QString kLosetup = QStringLiteral("/usr/sbin/losetup");

// Standard output of the tool, none when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    // A tool that cannot start, runs longer than 30 seconds, crashes or exits with a code other
    // than 0 gives nullopt. Success without output gives an empty string instead, so callers can
    // test has_value() for tools that print nothing.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Holds a mount for the length of a scope. A failed mount leaves mounted false, and then the
// destructor runs no unmount.
struct FuseMount {
    QString point;
    bool mounted = false;
    FuseMount(const QString &source, const QString &at) : point(at)
    {
        QDir().mkpath(at);
        mounted = run(kNtfs3g, {source, at}).has_value();
    }
    ~FuseMount()
    {
        if (mounted)
            run(kFusermount, {QStringLiteral("-u"), point});
    }
};

// Attaches the image to a free loop device and detaches it at the end of the scope. With --show
// losetup prints the node it chose, and run() trims the newline, so node can be passed on as a
// path. An empty node means that nothing was attached.
struct LoopDevice {
    QString node;
    explicit LoopDevice(const QString &image)
        : node(run(kLosetup, {QStringLiteral("-f"), QStringLiteral("--show"), image}).value_or(QString())) {}
    ~LoopDevice()
    {
        if (!node.isEmpty())
            run(kLosetup, {QStringLiteral("-d"), node});
    }
};

class MountedImage : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can use
    // both device pointers unchecked.
    void SetUp() override
    {
        if (geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/dev/fuse")))
            GTEST_SKIP() << "mounting needs root and /dev/fuse";
        for (const QString &tool : {kNtfs3g, kFusermount, kLosetup, QStringLiteral("/usr/sbin/mkntfs")})
            if (!QFileInfo(tool).isExecutable())
                GTEST_SKIP() << tool.toStdString() << " missing";
        image = work.filePath(QStringLiteral("card.img"));
        ASSERT_TRUE(makeNtfsImage(image, 16ll * 1024 * 1024, {{QString(), QStringLiteral("Gone.jpg"), "x", true}}));
        ASSERT_NE(realEngine(), nullptr);
        devices = imageDevices(image);
        // Kind 2 is taken as the partition and any other kind as the drive. The two assertions
        // below fail the setup if either is absent.
        for (IDevice *device : devices)
            (device->GetDeviceKind() == 2 ? partition : drive) = device;
        ASSERT_NE(partition, nullptr);
        ASSERT_NE(drive, nullptr);
    }

    // The refusal of a recovery into folder, for a scan of the image's partition and of the image as a drive.
    std::pair<QString, QString> refusals(const QString &folder) const
    {
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        // Unknown facts are therefore reported and the comparison still goes on.
        const SVDestinationFacts facts = D::factsOf(folder);
        EXPECT_TRUE(facts.known) << folder.toStdString();
        return {D::refusal(1, facts, D::sourceOf(partition, false, devices), 4000),
                D::refusal(1, facts, D::sourceOf(drive, true, devices), 4000)};
    }

    // A fixture member outlives the locals of a test body, so the mount is undone before this
    // directory, which holds the mount point, is removed.
    QTemporaryDir work;
    QString image;
    IDevice *drive = nullptr;
    IDevice *partition = nullptr;
    std::vector<IDevice *> devices;
};

TEST_F(MountedImage, UserSpaceMountOfTheFileIsTheSamePartition)
{
    const FuseMount mount(image, work.filePath(QStringLiteral("mnt")));
    if (!mount.mounted)
        GTEST_SKIP() << "ntfs-3g could not mount here";
    const auto [asPartition, asDrive] = refusals(mount.point + QStringLiteral("/Recovered"));
    EXPECT_EQ(asPartition, QStringLiteral("same partition"));
    EXPECT_EQ(asDrive, QStringLiteral("same partition"));
    // Beside the image, on the file system that holds it, is another place.
    EXPECT_TRUE(refusals(work.filePath(QStringLiteral("Recovered"))).first.isNull());
}

TEST_F(MountedImage, MountOfItsLoopDeviceIsTheSamePartition)
{
    const LoopDevice loop(image);
    if (loop.node.isEmpty())
        GTEST_SKIP() << "no loop device here";
    // Declared after loop and so destroyed before it: the file system is unmounted first, and the
    // loop device is then free to be detached.
    const FuseMount mount(loop.node, work.filePath(QStringLiteral("mnt")));
    if (!mount.mounted)
        GTEST_SKIP() << "ntfs-3g could not mount " << loop.node.toStdString();
    const auto [asPartition, asDrive] = refusals(mount.point + QStringLiteral("/Recovered"));
    EXPECT_EQ(asPartition, QStringLiteral("same partition"));
    EXPECT_EQ(asDrive, QStringLiteral("same partition"));
}

} // namespace
