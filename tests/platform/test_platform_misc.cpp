#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/Panels.h"
#include "platform/Process.h"
#include "platform/SystemVersion.h"
#include "platform/Volume.h"
#include "platform/Workspace.h"

#include <QFontDatabase>
#include <QUuid>
#include <gtest/gtest.h>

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
    EXPECT_EQ(flipFrame(QRectF(1.5, 2.25, 3, 4.5), 10.0), QRectF(1.5, 3.25, 3, 4.5));
}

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
    const ProcessResult big = runProcess(QStringLiteral("/usr/bin/seq"), {QStringLiteral("200000")});
    ASSERT_TRUE(big.ok());
    EXPECT_TRUE(big.standardOutput.endsWith("\n199999\n200000\n"));

    const ProcessResult slow = runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, 200);
    EXPECT_TRUE(slow.started);
    EXPECT_EQ(slow.exitCode, -1);
    EXPECT_FALSE(slow.ok());
}

TEST(Panels, ResponderAnswersEveryRequest)
{
    QList<PanelRequest> requests;
    Panels::setResponder([&](const PanelRequest &r) -> QVariant {
        requests.append(r);
        switch (r.kind) {
        case PanelRequest::Alert: return 0;
        case PanelRequest::Question: return 1;
        case PanelRequest::OpenFile: return QStringLiteral("/tmp/scan.res");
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
    question.kind = PanelRequest::Question;
    question.buttons = {QStringLiteral("Stop"), QStringLiteral("Cancel")};
    EXPECT_EQ(Panels::answer(question).toInt(), 1);

    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].kind, PanelRequest::Alert);
    EXPECT_EQ(requests[0].message, QStringLiteral("No drive"));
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
    if (root.device.startsWith(QStringLiteral("/dev/"))) {
        EXPECT_FALSE(root.wholeDisk.isEmpty());
    }

    const VolumeInfo tmp = Volume::forPath(QStringLiteral("/tmp"));
    const QString missing = QStringLiteral("/tmp/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral("/a/b.txt");
    const VolumeInfo nested = Volume::forPath(missing);
    ASSERT_TRUE(nested.valid);
    EXPECT_EQ(nested.mountPoint, tmp.mountPoint);
    EXPECT_EQ(nested.deviceNumber, tmp.deviceNumber);
    EXPECT_EQ(Volume::deviceNumberOf(missing), dev_t(0));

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
    EXPECT_EQ(currentSystemVersionPacked(), 0x1080);
}
