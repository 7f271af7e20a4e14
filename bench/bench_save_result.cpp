// Saving and reopening a scan result of a million found files: the save through the disk
// engine's own store, the reopen through the application's load thread into the results page
// (run in a child process, so that its peak memory is its own), and the result file's size.
#include "BenchArgs.h"
#include "tests/common/PageWindow.h"

#include "app/SVAppController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"

#include "common/inc/engineresult.h"
#include "common/inc/inotifysink.h"
#include "scan_operator.h"
#include "tsk_volume.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The parent process formats a small FAT32 image, invents found files for it in memory and times
// ScanOperator writing them to a result file. It then starts its own program again with --reopen,
// handing over the result file as an argument and the image through the environment. The child
// loads the file into a results page and times that, and its exit code becomes the parent's.
constexpr int kFiles = 1000000;
constexpr int kFolders = 1000;

// Answers 0, which means go on, to every callback; -1 would stop the save.
struct QuietSink final : INotifySink {
    int OnStateChange(Notify, unsigned long long, unsigned long long, void *) override { return 0; }
};

// Succeeds when at least one file reached the tree; the number is printed but not compared with
// the number saved.
int reopen(const QString &result)
{
    SVAppController app;
    if (app.initdll() != 0) {
        std::fprintf(stderr, "the disk engine did not load\n");
        return 1;
    }
    PageWindow window;
    app.setM_mainWindowController(&window);
    window.setCurrentScanType(ScanType::DeletedFiles);
    window.makeDiskPage()->setCurrentNodeStringName(QStringLiteral("BENCHVOL"));
    SVScanViewController *page = window.makeScanPage();
    QWidget parent;
    parent.resize(896, 586);
    // The page is put into its resume state before the load starts and before the clock runs, so
    // this setup is not timed.
    window.setBIsResume(true);
    page->showView(&parent);
    page->initActResumeView();
    QElapsedTimer clock;
    clock.start();
    if (app.startLoadScanResultThread(result) != 0)
        return 1;
    while (app.hasRunningWorker())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // One more pass handles what the worker posted between the loop's last pass and its end, and
    // is still inside the measured time.
    QCoreApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::printf("  reopen to a shown tree: %.2f s for %d files (target under 10 s)\n", seconds,
                page->leftTreeController()->allFindFilesNum());
    std::printf("  peak memory while reopening: %.0f MiB\n", double(benchargs::peakKiB()) / 1024.0);
    return page->leftTreeController()->allFindFilesNum() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    Bundle::setRootPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Salvane.app"));
    // Comes before the divisor is read, because in the child argv[1] is this switch and not a
    // number.
    if (argc == 3 && std::string(argv[1]) == "--reopen")
        return reopen(QString::fromLocal8Bit(argv[2]));
    // A divisor of 10 gives 100,000 files, still spread over 1000 folders, so 100 in each instead
    // of 1000.
    const int files = kFiles / benchargs::divisorOf(argc, argv);

    QTemporaryDir dir;
    const QString image = dir.path() + QStringLiteral("/bench.img");
    // -C creates the image file itself, with the size given in KiB: 40000 is 40,960,000 bytes.
    if (QProcess::execute(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-n", "BENCHVOL", "-C", image, "40000"}) != 0) {
        std::fprintf(stderr, "mkfs.fat failed\n");
        return 1;
    }
    std::unique_ptr<TskVolume> volume;
    if (TskVolume::open(image.toStdString(), 0, &volume) != EngineOk)
        return 1;
    // The volume id is read from the image just made, since a result is refused with
    // EngineSourceChanged when its device is another volume.
    ScanSource source{image.toStdString(), 0, uint64_t(QFileInfo(image).size()), L"BENCHVOL", 1, volume->volumeId()};
    std::vector<FoundFileData> found;
    found.reserve(size_t(files));
    // Files share their folder's string through the pointer, so 1000 paths are held and not one
    // per file.
    std::vector<std::shared_ptr<const std::wstring>> folders;
    for (int i = 0; i < kFolders; ++i)
        folders.push_back(std::make_shared<const std::wstring>(L"/BENCHVOL/folder" + std::to_wstring(i)));
    // Files go round the folders in turn. For i = 1234 the name is IMG_1001234.JPG, the folder
    // /BENCHVOL/folder234 with key 234, the size 1000 + 1234 * 37 = 46658 and the validity 50, as
    // 1234 is not a multiple of 3.
    for (int i = 0; i < files; ++i) {
        FoundFileData f;
        f.name = L"IMG_" + std::to_wstring(1000000 + i) + L".JPG";
        f.folder = folders[size_t(i % kFolders)];
        f.size = 1000 + uint64_t(i % 5000) * 37;
        f.createTime = 1262347200 + uint32_t(i);
        f.modifyTime = 1588334400 + uint32_t(i);
        f.validity = i % 3 == 0 ? 100 : 50;
        f.directoryKey = i % kFolders;
        f.inode = uint64_t(i) + 3;
        found.push_back(std::move(f));
    }
    ScanOperator op(source, nullptr, std::move(found));
    const QString result = dir.path() + QStringLiteral("/Result.res");
    const std::wstring wide = result.toStdWString();
    QuietSink sink;
    QElapsedTimer clock;
    clock.start();
    if (op.SaveScanResult(wide.c_str(), &sink) != EngineOk) {
        std::fprintf(stderr, "the save failed\n");
        return 1;
    }
    const double saveSeconds = double(clock.nsecsElapsed()) / 1e9;
    const double perFile = double(QFileInfo(result).size()) / files;
    std::printf("scan result of %d found files in %d folders\n", files, kFolders);
    std::printf("  save: %.2f s (target under 5 s)\n", saveSeconds);
    std::printf("  result file: %.1f MiB, %.0f bytes per file (target under 200)\n",
                double(QFileInfo(result).size()) / 1048576.0, perFile);
    // The child writes to the same output, so buffered text must go out first to keep the report
    // in order.
    std::fflush(stdout);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SALVANE_DISK_IMAGES"), image);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reopen"), result});
    // Waits without a time limit; the temporary directory with the image and the result must
    // outlast the child.
    child.waitForFinished(-1);
    return child.exitCode();
}
