/*
 * Checks the small platform helpers one by one, partly on fixed values and partly against the
 * running machine. The geometry and mount-table cases are pure input and output, while the process
 * and volume cases start real programs and look at real mounts. Panels and Workspace are tested
 * through a process-wide hook that takes the place of a dialog or an opened address; each test
 * installs a lambda that writes to its own locals, then clears the hook before those locals go.
 */
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/Panels.h"
#include "platform/Process.h"
#include "platform/SystemVersion.h"
#include "platform/Volume.h"
#include "platform/Workspace.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/sysmacros.h>

// The flipped top is parentHeight - y - height, with x and size unchanged. The bottom strip gives
// 100 - 0 - 20 = 80, and the last case gives 500 - 470 - 32 = -2: a frame that sticks out is not
// clamped. Flipping twice gives the first frame back.
TEST(Geometry, FlipsYUpFramesToTopLeft)
{
    struct Case { QRect frame; int parentHeight; QRect expected; };
    const Case cases[] = {
        {{0, 0, 100, 20}, 100, {0, 80, 100, 20}},    // bottom strip
        {{10, 80, 50, 20}, 100, {10, 0, 50, 20}},    // top strip
        {{5, 30, 10, 40}, 100, {5, 30, 10, 40}},     // centred: symmetric
        {{0, 0, 800, 600}, 600, {0, 0, 800, 600}},   // fills the parent
        {{20, 470, 120, 32}, 500, {20, -2, 120, 32}}, // sticks out above
    };
    for (const Case &c : cases) {
        EXPECT_EQ(flipFrame(c.frame, c.parentHeight), c.expected);
        EXPECT_EQ(flipFrame(QRectF(c.frame), qreal(c.parentHeight)), QRectF(c.expected));
    }
    // The floating-point overload keeps fractions: 10 - 2.25 - 4.5 = 3.25.
    EXPECT_EQ(flipFrame(QRectF(1.5, 2.25, 3, 4.5), 10.0), QRectF(1.5, 3.25, 3, 4.5));
}

// A frame is moved but never resized. Past the right edge, x becomes 1280 - 896 = 384; past the
// bottom, y becomes 900 - 586 = 314. For the oversized frame those sums are negative (1280 - 1400
// = -120), so the left and top edges must win, which gives (0, 0).
TEST(Geometry, KeepsAFrameOnItsScreenWithAsLittleMoveAsNeeded)
{
    const QRect screen(0, 0, 1280, 900);
    const struct
    {
        const char *what;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"inside", QRect(100, 200, 896, 586), QPoint(100, 200)},
        {"past the right edge", QRect(500, 200, 896, 586), QPoint(384, 200)},
        {"past the bottom", QRect(100, 400, 896, 586), QPoint(100, 314)},
        {"left of and above the screen", QRect(-75, -63, 896, 586), QPoint(0, 0)},
        {"larger than the screen keeps its title bar on it", QRect(300, 300, 1400, 1000), QPoint(0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keptOnScreen(c.frame, screen), QRect(c.expected, c.frame.size())) << c.what;
    // The limits are the screen's own edges, not zero: a frame at x = 0 moves to 1280, where this
    // screen begins.
    EXPECT_EQ(keptOnScreen(QRect(0, 0, 10, 10), QRect(1280, 0, 1920, 1080)).topLeft(), QPoint(1280, 0))
        << "a second screen";
}

TEST(Volume, ReadsDeviceNumbersAndMountTables)
{
    // The text may end in a newline, as the kernel's device files do.
    EXPECT_EQ(Volume::deviceNumberFromText("259:3\n"), makedev(259, 3));
    // Anything other than exactly two numbers around one colon gives 0, the value for "no device".
    for (const char *bad : {"", "8", "8:", ":1", "a:b", "8:1:2"})
        EXPECT_EQ(Volume::deviceNumberFromText(bad), dev_t(0)) << bad;
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("mountinfo")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // The third field is the device number and the fifth the mount point; the type and source
    // follow the lone "-". The first line has an optional field before that dash and the second
    // has none, so the dash must be searched for, not counted to. \040 is an octal escape for a
    // space, used in both mount points and sources. The broken line is dropped, which leaves two
    // entries.
    table.write("36 25 8:1 / /media/my\\040disk rw,relatime shared:1 - ext4 /dev/sdb1 rw\n"
                "37 25 0:99 / /mnt/f rw - fuse /tmp/a\\040b.img rw\n"
                "broken line\n");
    table.close();
    const QList<MountEntry> entries = Volume::mountTable(table.fileName());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].device, makedev(8, 1));
    EXPECT_EQ(entries[0].mountPoint, QStringLiteral("/media/my disk"));
    EXPECT_EQ(entries[0].fileSystemType, QStringLiteral("ext4"));
    EXPECT_EQ(entries[0].source, QStringLiteral("/dev/sdb1"));
    EXPECT_EQ(entries[1].device, makedev(0, 99));
    EXPECT_EQ(entries[1].source, QStringLiteral("/tmp/a b.img"));
    EXPECT_TRUE(Volume::mountTable(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Arguments reach the program as a list with no shell between, so "$HOME; ls *" is printed as it
// stands instead of being expanded or run. A program that cannot be started reports -1, whereas
// /bin/false does start and reports its own 1; neither is ok().
TEST(Process, RunsProgramsWithArgumentLists)
{
    struct Case { QString program; QStringList arguments; bool started; int exitCode; QByteArray out; };
    const Case cases[] = {
        {QStringLiteral("/bin/echo"), {QStringLiteral("hello"), QStringLiteral("$HOME; ls *")}, true, 0,
         "hello $HOME; ls *\n"},
        {QStringLiteral("/bin/false"), {}, true, 1, ""},
        {QStringLiteral("/nonexistent/tool"), {}, false, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const ProcessResult r = runProcess(c.program, c.arguments);
        EXPECT_EQ(r.started, c.started);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.standardOutput, c.out);
        EXPECT_EQ(r.ok(), c.started && c.exitCode == 0);
    }
}

TEST(Process, ReadsLargeOutputToTheEndAndKillsOnTimeout)
{
    // The output is about 1.3 MB, far more than a pipe holds. Waiting for the exit before reading
    // would leave seq blocked on a full pipe.
    const ProcessResult big = runProcess(QStringLiteral("/usr/bin/seq"), {QStringLiteral("200000")});
    ASSERT_TRUE(big.ok());
    EXPECT_TRUE(big.standardOutput.endsWith("\n199999\n200000\n"));

    // The limit of 200 runs out long before the 30 seconds of sleep. The exit code is -1 as for a
    // program that never started, so started is what tells the two apart.
    const ProcessResult slow = runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, 200);
    EXPECT_TRUE(slow.started);
    EXPECT_EQ(slow.exitCode, -1);
    EXPECT_FALSE(slow.ok());
}

TEST(Panels, ResponderAnswersEveryRequest)
{
    QList<PanelRequest> requests;
    // The return type is spelled out because the branches give an int or a QString, which a lambda
    // could not deduce as one type.
    Panels::setResponder([&](const PanelRequest &r) -> QVariant {
        requests.append(r);
        switch (r.kind) {
        case PanelRequest::Alert: return 0;
        case PanelRequest::Question: return 1;
        case PanelRequest::OpenFile: return QStringLiteral("/tmp/scan.res");
        // Built from the request's own name, so the path returned by saveFile() shows that the
        // proposed name got through.
        case PanelRequest::SaveFile: return QStringLiteral("/tmp/out/") + r.proposedName;
        case PanelRequest::ChooseFolder: return QString();
        case PanelRequest::Window: return 0;
        }
        return {};
    });
    ASSERT_TRUE(Panels::hasResponder());

    Panels::showAlert(nullptr, QStringLiteral("No drive"));
    EXPECT_EQ(Panels::openFile(nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"),
                               {QStringLiteral("Scan result (*.res)")}),
              QStringLiteral("/tmp/scan.res"));
    EXPECT_EQ(Panels::saveFile(nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"), QStringLiteral("Recovered")),
              QStringLiteral("/tmp/out/Recovered"));
    EXPECT_TRUE(Panels::chooseFolder(nullptr, QStringLiteral("Folder"), QStringLiteral("/tmp")).isEmpty());
    PanelRequest question;
    // A request filled in by hand and passed to answer() takes the same route to the responder as
    // the helpers above.
    question.kind = PanelRequest::Question;
    question.buttons = {QStringLiteral("Stop"), QStringLiteral("Cancel")};
    EXPECT_EQ(Panels::answer(question).toInt(), 1);

    // Requests are recorded in call order, so the indexes below follow the five calls above.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].kind, PanelRequest::Alert);
    EXPECT_EQ(requests[0].message, QStringLiteral("No drive"));
    // showAlert() was given no buttons; it supplies the single "Ok" itself.
    EXPECT_EQ(requests[0].buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(requests[1].kind, PanelRequest::OpenFile);
    EXPECT_EQ(requests[1].nameFilters, QStringList{QStringLiteral("Scan result (*.res)")});
    EXPECT_EQ(requests[2].kind, PanelRequest::SaveFile);
    EXPECT_EQ(requests[2].directory, QStringLiteral("/tmp"));
    EXPECT_EQ(requests[3].kind, PanelRequest::ChooseFolder);
    EXPECT_EQ(requests[4].buttons.size(), 2);

    Panels::setResponder(nullptr);
    EXPECT_FALSE(Panels::hasResponder());
}

// With a recorder set, both calls report success and hand over a URL. A folder arrives as a file
// URL, so a space in its path has to survive that conversion.
TEST(Workspace, RecorderSeesTheAddress)
{
    QList<QUrl> opened;
    Workspace::setRecorder([&](const QUrl &url) { opened.append(url); });
    EXPECT_TRUE(Workspace::openUrl(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_TRUE(Workspace::openFolder(QStringLiteral("/tmp/Recovered Files")));
    Workspace::setRecorder(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QStringLiteral("/tmp/Recovered Files")));
}

TEST(Volume, DescribesTheVolumeHoldingAPath)
{
    const VolumeInfo root = Volume::forPath(QStringLiteral("/"));
    ASSERT_TRUE(root.valid);
    EXPECT_EQ(root.mountPoint, QStringLiteral("/"));
    EXPECT_GT(root.freeBytes, 0);
    EXPECT_GE(root.totalBytes, root.freeBytes);
    EXPECT_FALSE(root.name.isEmpty());
    EXPECT_EQ(root.deviceNumber, Volume::deviceNumberOf(QStringLiteral("/")));
    // The root may be mounted from something that is not a device node, as in a container, and
    // then there is no whole disk to name.
    if (root.device.startsWith(QStringLiteral("/dev/"))) {
        EXPECT_FALSE(root.wholeDisk.isEmpty());
    }

    const VolumeInfo tmp = Volume::forPath(QStringLiteral("/tmp"));
    // A random name ensures that nothing exists below /tmp at this path. forPath() still describes
    // the volume that would hold it, while deviceNumberOf() needs a real file and gives 0.
    const QString missing = QStringLiteral("/tmp/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral("/a/b.txt");
    const VolumeInfo nested = Volume::forPath(missing);
    ASSERT_TRUE(nested.valid);
    EXPECT_EQ(nested.mountPoint, tmp.mountPoint);
    EXPECT_EQ(nested.deviceNumber, tmp.deviceNumber);
    EXPECT_EQ(Volume::deviceNumberOf(missing), dev_t(0));

    // Which volumes are mounted depends on the machine, so only rules that hold for every entry
    // are checked, among them that proc and tmpfs are left out.
    for (const VolumeInfo &v : Volume::mounted()) {
        EXPECT_TRUE(v.valid);
        EXPECT_FALSE(v.mountPoint.isEmpty());
        EXPECT_NE(v.fileSystemType, QStringLiteral("proc"));
        EXPECT_NE(v.fileSystemType, QStringLiteral("tmpfs"));
    }
    EXPECT_TRUE(Volume::wholeDiskOf(QStringLiteral("/dev/no-such-disk")).isEmpty());
}

TEST(Fonts, PointsArePixelsWithAnInstalledFamily)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Lucida Grande"), QStringLiteral("Tahoma")}) {
        // The requested family may not be installed, so the test asks only that the result names
        // one that is. pixelSize() would be -1 had the size been set in points.
        const QFont font = uiFont(family, 13, true);
        EXPECT_EQ(font.pixelSize(), 13);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(families.contains(font.family(), Qt::CaseInsensitive)) << font.family().toStdString();
    }
    EXPECT_EQ(uiFont().pixelSize(), 11);
    EXPECT_FALSE(uiFont().bold());
}

TEST(SystemVersion, IsTenEight)
{
    const SystemVersion v = currentSystemVersion();
    EXPECT_EQ(v.major, 10);
    EXPECT_EQ(v.minor, 8);
    EXPECT_EQ(v.bugFix, 0);
    // The decimal parts are written as hex digits: 10, then 8, then 0 gives 0x1080.
    EXPECT_EQ(currentSystemVersionPacked(), 0x1080);
}
