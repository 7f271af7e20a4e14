/*
 * Runs a whole recovery on real file system images: known files are written, deleted, found by the
 * engine, recovered and compared by hash. Both tests build their image and hand it to
 * recoverEverything, which scans it, fills the page's folder tree with the found entries, checks
 * every top folder and starts the recovery command. The scan must be over before the tree is
 * filled, and the app gets the same scan operator for the recovery. Panels are answered by a
 * responder, so no user is needed. A test skips itself when the tools for its image are missing.
 */
#include "NtfsImage.h"
#include "RecoveryHarness.h"

#include "common/inc/inotifysink.h"
#include "common/inc/irecoverymanagement.h"
#include "common/inc/kssalvanelib.h"
#include "disk/SVCheckState.h"
#include "disk/SVDiskRecovery.h"
#include "disk/SVLeftTreeController.h"
#include "platform/CustomParam.h"
#include "platform/Panels.h"
#include "platform/Workspace.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

bool tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes mtools skip its checks of the disk geometry, which could otherwise turn down a plain
    // image file.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // waitForFinished is false when the program did not start or ran longer than 60 seconds. The
    // exit code is read last because it means something only after a normal exit.
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return ok;
}

QByteArray randomBytes(int size, unsigned seed)
{
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on
    // every run. Each file uses its own seed, so a mix-up of two files shows in the hashes.
    std::mt19937 generator(seed);
    QByteArray out(size, '\0');
    for (char &c : out)
        c = char(generator() & 0xFF);
    return out;
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Collects the engine's found files on the scan thread.
struct Collector final : INotifySink
{
    std::vector<IFileInfo *> files;
    int OnStateChange(Notify n, unsigned long long, unsigned long long, void *p) override
    {
        // The pointer is treated as a file entry for these two notifications only; for others it
        // may be something else, so the cast must stay behind this test.
        if (n == NotifyFoundFile || n == NotifyFoundRawFile)
            files.push_back(static_cast<IFileInfo *>(p));
        return 0;
    }
};

struct Deleted {
    QString tail;        // where it lies on the image: "Sub Folder/Quarterly Report.pdf"
    QByteArray bytes;
};

// Scans the image through the engine as the results page does, checks every folder, recovers
// through the recovery command and compares each deleted file with what was recovered.
void recoverEverything(const QString &image, const std::vector<Deleted> &deleted, const QString &screenshot)
{
    ASSERT_NE(realEngine(), nullptr);
    IDevice *partition = nullptr;
    // Keeps the last device of kind 2, the partition; other kinds in the image's device list are
    // passed over.
    for (IDevice *device : imageDevices(image))
        if (device->GetDeviceKind() == 2)
            partition = device;
    ASSERT_NE(partition, nullptr);
    IFileManager *fileManager = nullptr;
    IScanOperator *scan = nullptr;
    ASSERT_EQ(realEngine()->CreateScanOperator(partition, ScanKindDeletedFiles, &fileManager, &scan), 0);
    Collector found;
    ASSERT_EQ(scan->RunScan(&found), 0);

    RecoveryApp r(0);
    // The partition goes into slot 0, and setScanDeviceIndex(0) below makes that slot the scanned
    // device.
    SVAppControllerTestAccess::setDevice(*r.app, 0, partition);
    SVAppControllerTestAccess::setScanOperator(*r.app, scan);
    r.app->setScanDeviceIndex(0);
    for (IFileInfo *file : found.files)
        r.page->leftTreeController()->addToFolderSystem(fileManager, std::make_shared<CustomParam>(file));
    ASSERT_FALSE(r.page->leftTreeController()->content().empty());
    // A fresh folder is unchecked, so one click checks it with everything below. The null setter
    // leaves the icons alone.
    for (const SVScanInfoTreeNodePtr &top : r.page->leftTreeController()->content())
        SVCheckState::clickFolder(top.get(), nullptr);
    // Equal counts show that no found file was lost on its way into the tree or missed by the
    // check marks.
    EXPECT_EQ(r.page->getAllSelectedItemNum(), found.files.size());

    QTemporaryDir out;
    SVDiskRecovery &recovery = *r.page->recovery();
    std::vector<PanelRequest> alerts;
    // Answers the save panel with the proposed name inside the temporary directory. Other requests
    // are recorded and answered with 0, and are reported once the recovery has ended.
    Panels::setResponder([&](const PanelRequest &request) -> QVariant {
        if (request.kind == PanelRequest::SaveFile)
            return out.path() + u'/' + request.proposedName;
        alerts.push_back(request);
        return 0;
    });
    Workspace::setRecorder([](const QUrl &) {});
    recovery.RecoverSelectFiles();
    // The command returns while the recovery is still going on, so events have to be served below
    // until it ends.
    EXPECT_TRUE(recovery.isRunning());
    if (recovery.saveWindow())
        recovery.saveWindow()->grab().save(screenshot);
    const bool ended = serveUntil([&] { return !recovery.isRunning(); }, 60000);
    // Must come before the ASSERT: that one returns from the function when it fails, and the
    // responder refers to the locals out and alerts.
    Panels::setResponder(nullptr);
    Workspace::setRecorder(nullptr);
    ASSERT_TRUE(ended);
    for (const PanelRequest &alert : alerts)
        ADD_FAILURE() << "alert: " << alert.message.toStdString();
    EXPECT_EQ(recovery.lastResult().end, SVDiskRecoveryResult::Finished);
    EXPECT_TRUE(recovery.lastResult().failures.empty());

    // Every deleted file is in the repeated folder tree, byte for byte.
    std::map<QString, QByteArray> recovered;   // relative path -> sha256
    QDirIterator it(recovery.directoryPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Cuts off the destination and the slash after it, so the keys are relative paths such as
        // Sub Folder/Quarterly Report.pdf with the folders of the tree in front.
        recovered[path.mid(recovery.directoryPath().size() + 1)] = sha256(file.readAll());
    }
    // Compares the end of the path because the tree may put folders above the file. The added
    // slash keeps Old Report.pdf from matching Report.pdf, and the hash must agree as well.
    for (const Deleted &d : deleted) {
        bool matched = false;
        for (const auto &[path, hash] : recovered)
            if ((path == d.tail || path.endsWith(u'/' + d.tail)) && hash == sha256(d.bytes))
                matched = true;
        EXPECT_TRUE(matched) << d.tail.toStdString();
    }
    // Catches lost or extra files, and two entries written to the same path, since these would
    // share one key.
    EXPECT_EQ(recovered.size(), found.files.size());
}

TEST(RecoveryEndToEnd, DeletedFilesOfAFat32ImageComeBackByteIdentical)
{
    const QString mkfs = QStringLiteral("/usr/sbin/mkfs.fat");
    const QString mcopy = QStringLiteral("/usr/bin/mcopy");
    const QString mdel = QStringLiteral("/usr/bin/mdel");
    const QString mmd = QStringLiteral("/usr/bin/mmd");
    for (const QString &program : {mkfs, mcopy, mdel, mmd})
        if (!QFileInfo(program).isExecutable())
            GTEST_SKIP() << "dosfstools or mtools missing";

    QTemporaryDir work;
    const QString image = work.path() + QStringLiteral("/fat32.img");
    // The 40,000 blocks of 1,024 bytes make 80,000 sectors of 512. With one sector per cluster
    // that stays above the 65,525 clusters FAT32 needs; two sectors per cluster would fall below.
    ASSERT_TRUE(tool(mkfs, {"-F", "32", "-s", "1", "-n", "VOL32", "-C", image, "40000"}));
    ASSERT_TRUE(tool(mmd, {"-i", image, "::/Sub Folder"}));
    ASSERT_TRUE(tool(mmd, {"-i", image, "::/Sub Folder/Deeper Down"}));
    // The sizes lie around the chunk of 524,288 bytes. 1,100,000 is two chunks and 51,424 bytes,
    // 524,289 leaves one byte for a second chunk, 524,288 fills one exactly and 700 stays far
    // below.
    const std::vector<Deleted> deleted = {
        {"Holiday Photo.jpg", randomBytes(1100000, 1)},           // three chunks
        {"Sub Folder/Quarterly Report.pdf", randomBytes(524289, 2)},
        {"Sub Folder/Deeper Down/Tiny Notes.txt", randomBytes(700, 3)},
        {"Sub Folder/Exactly One Chunk.bin", randomBytes(524288, 4)},
    };
    int n = 0;
    for (const Deleted &d : deleted) {
        const QString local = work.path() + QStringLiteral("/src%1").arg(n++);
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(d.bytes);
        file.close();
        ASSERT_TRUE(tool(mcopy, {"-i", image, local, "::/" + d.tail}));
    }
    // Deleting starts only after the last copy. Otherwise a later copy could take the freed
    // clusters and overwrite a file that is meant to come back.
    for (const Deleted &d : deleted)
        ASSERT_TRUE(tool(mdel, {"-i", image, "::/" + d.tail}));
    recoverEverything(image, deleted, QStringLiteral("diskrecovery_fat32_sheet.png"));
}

TEST(RecoveryEndToEnd, DeletedFilesOfAnNtfsImageComeBackByteIdentical)
{
    if (!QFileInfo(QStringLiteral("/usr/sbin/mkntfs")).isExecutable())
        GTEST_SKIP() << "mkntfs missing";
    QTemporaryDir work;
    const QString image = work.path() + QStringLiteral("/ntfs.img");
    // Kept.txt is the one file that is not deleted, so it is left out of the list that is compared
    // later.
    const std::vector<NtfsImageFile> files = {
        {QString(), QStringLiteral("Holiday Photo.jpg"), randomBytes(1100000, 5), true},
        {QStringLiteral("Reports"), QStringLiteral("Quarterly Report.pdf"), randomBytes(524289, 6), true},
        {QStringLiteral("Reports"), QStringLiteral("Kept.txt"), randomBytes(5000, 7), false},
        {QStringLiteral("Reports"), QStringLiteral("Resident Note.txt"), randomBytes(300, 9), true},   // inside its record
        {QStringLiteral("Reports"), QStringLiteral("Exactly One Chunk.bin"), randomBytes(524288, 8), true},
    };
    ASSERT_TRUE(makeNtfsImage(image, 16ll * 1024 * 1024, files));
    std::vector<Deleted> deleted;
    // An empty folder means the root, so the tail is the bare name; otherwise it is a path such as
    // Reports/Quarterly Report.pdf.
    for (const NtfsImageFile &f : files)
        if (f.deleted)
            deleted.push_back({f.folder.isEmpty() ? f.name : f.folder + u'/' + f.name, f.bytes});
    recoverEverything(image, deleted, QStringLiteral("diskrecovery_ntfs_sheet.png"));
}

} // namespace
