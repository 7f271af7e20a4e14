// Results previews on a 1 GiB FAT32 image scanned by the real disk engine: choosing 200 rows
// of mixed files one after another (longest main-thread stall, time to a shown preview of a
// 20 MB JPEG), then the thumbnail pages of a 10,000-photo folder scrolled end to end a row at
// a time (longest stall per page, peak memory). The photos are live files (read from their
// path, as a kept file is): copying 10,000 files into one FAT folder takes hours. An optional
// divisor shrinks the photo folder.
#include "BenchArgs.h"
#include "ResultsHarness.h"
#include "app/SVAppController.h"
#include "common/inc/idevice.h"
#include "common/inc/ifileinfo.h"
#include "platform/CustomParam.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVListPreview.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"
#include "disk/SVThumbPages.h"
#include "platform/Bundle.h"
#include "platform/Panels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Saves into a QBuffer over the byte array, so the result is what image.save would put in a file
// of that format. A quality of -1 leaves the choice to Qt's default for the format.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Random pixels hardly compress, which is how the JPEG made from them gets its large size.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    auto *rng = QRandomGenerator::global();
    for (int y = 0; y < h; ++y) {
        // Each row is fetched through scanLine because rows may be padded. The high byte of a
        // pixel is forced to 0xFF, as Format_RGB32 requires.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = rng->generate() | 0xFF000000u;
    }
    return image;
}

// Flat colour with one ellipse, so it encodes quickly and small. The seed picks the hue in steps
// of 37 degrees: seed 1 gives 37, seed 2 gives 74, seed 9 gives 333.
QImage picture(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 220));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    painter.drawText(10, 20, QString::number(seed));
    return image;
}

// Makes the folder in the image, copies the files in through the host directory and then deletes
// them all there. The scan therefore meets them as deleted entries whose contents still lie in the
// image. Returns false at the first step that fails, so a true result means that every file was
// copied and deleted.
bool writeFiles(const QString &dir, const QString &image, const QString &folder, const QList<QPair<QString, QByteArray>> &files)
{
    if (!runTool(QStringLiteral("/usr/bin/mmd"), {"-i", image, "::/" + folder}))
        return false;
    QStringList batch;
    // An empty batch counts as success, because the call after the loop finds nothing left when
    // the last file has just filled a batch. The host copies are removed whether or not mcopy
    // succeeded, so at most one batch lies in the directory at a time.
    auto flush = [&] {
        if (batch.isEmpty())
            return true;
        QStringList args{"-i", image};
        args << batch << "::/" + folder + "/";
        const bool ok = runTool(QStringLiteral("/usr/bin/mcopy"), args);
        for (const QString &path : batch)
            QFile::remove(path);
        batch.clear();
        return ok;
    };
    for (const auto &[name, bytes] : files) {
        const QString path = dir + "/" + name;
        QFile f(path);
        // A short write, on a full disk for instance, ends the bench here instead of putting a
        // truncated file into the image.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        // Closed before a flush can run, so that mcopy reads the whole file and not just what has
        // left Qt's buffer.
        f.close();
        batch << path;
        // Batches of 400 keep the mcopy command line bounded. The 200 mixed files never reach
        // that, so the flush after the loop copies them all in one call.
        if (batch.size() >= 400 && !flush())
            return false;
    }
    // The && order matters: mdel may run only after the last batch is in the folder, otherwise
    // those files would stay undeleted.
    return flush() && runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, "::/" + folder + "/*"});
}

// A found photo kept on the volume: read from its path.
class LivePhoto final : public IFileInfo
{
public:
    // All photos share one path on disk but differ in name and tree path. Number 0 is "photo
    // 0.jpg" at "/Live/photos/photo 0.jpg". The name is set first, since the tree path is built
    // from it.
    LivePhoto(const std::wstring &path, int n, uint64_t size) : m_size(size), m_path(path)
    {
        m_name = L"photo " + std::to_wstring(n) + L".jpg";
        m_treePath = L"/Live/photos/" + m_name;
    }
    uint64_t GetFileSize() override { return m_size; }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 1500000000; }
    uint32_t GetModifyTime() override { return 1600000000; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    const wchar_t *GetFileName() override { return m_name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return m_placed ? 1 : 0; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 100; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    // One key for all photos, in keeping with the single folder in their tree paths.
    int GetDirectoryKey() override { return 7777; }
    // While the tree places it, the path is the tree's; afterwards the photo's on disk.
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        const std::wstring &path = m_placed ? m_path : m_treePath;
        // The length comes in as the buffer's capacity in wide characters and goes out as the
        // path's length without the terminator. "/Live/photos/photo 0.jpg" has 24 characters, so
        // it needs a capacity of 25. When the buffer is too small, 1 is returned and both
        // arguments stay as they were.
        if (path.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, path.c_str(), path.size() + 1);
        *length = uint32_t(path.size());
        return 0;
    }
    // Main sets this right after addToFolderSystem returns. Set any earlier, the tree would be
    // given the temporary file's path and there would be no "photos" folder to find.
    bool m_placed = false;

private:
    uint64_t m_size;
    std::wstring m_path;
    std::wstring m_treePath;
    std::wstring m_name;
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}
}

int main(int argc, char **argv)
{
    const int divisor = benchargs::divisorOf(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    Bundle::setRootPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Salvane.app"));
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("bench.img"));
    if (!runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-n", "BENCHVOL", "-C", image, "1048576"})) {
        std::fprintf(stderr, "mkfs.fat failed\n");
        return 1;
    }
    QList<QPair<QString, QByteArray>> mixed;
    const QByteArray bigJpeg = encoded(noise(5000, 3900), "JPEG", 92);
    mixed.append({QStringLiteral("big photo.jpg"), bigJpeg});
    mixed.append({QStringLiteral("minified page.html"), QByteArray("<html>") + QByteArray(200000, 'm') + "</html>"});
    const QByteArray photo = encoded(picture(2400, 1600, 1), "JPEG");
    const QByteArray png = encoded(picture(800, 600, 2), "PNG");
    QByteArray html("<html><body>\n");
    for (int line = 0; line < 250; ++line)
        html += "<p>Found text of a recovered page, line " + QByteArray::number(line) + ", with some words.</p>\n";
    html += "</body></html>\n";
    for (int i = 0; mixed.size() < 200; ++i) {
        const int kind = i % 4;
        const QString name = QStringLiteral("mixed file %1.%2").arg(i).arg(kind == 0 ? "jpg" : kind == 1 ? "png" : kind == 2 ? "html" : "bin");
        mixed.append({name, kind == 0 ? photo : kind == 1 ? png : kind == 2 ? html : QByteArray(50000, 'b')});
    }
    const int photos = 10000 / divisor;
    if (!writeFiles(dir.path(), image, QStringLiteral("mixed"), mixed)) {
        std::fprintf(stderr, "writing the image failed\n");
        return 1;
    }
    std::printf("20 MB JPEG: %.1f MB; %d photos\n", bigJpeg.size() / 1e6, photos);

    setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
    Panels::setResponder([](const PanelRequest &) { return QVariant(0); });
    SVAppController app;
    PageWindow window;
    app.setM_mainWindowController(&window);
    window.setCurrentScanType(ScanType::DeletedFiles);
    window.makeDiskPage()->setCurrentNodeStringName(QStringLiteral("BENCHVOL"));
    SVScanViewController *page = window.makeScanPage();
    QWidget parent;
    parent.resize(896, 586);
    page->showView(&parent);
    app.setBScanFinish(false);
    int device = -1;
    for (int i = 0; i < app.deviceNum(); ++i)
        if (IDevice *d = app.GetPDeviceEnt(i); d && d->GetDeviceKind() == 2)
            device = i;
    if (device < 0 || app.startScanThread(device) != 0) {
        std::fprintf(stderr, "scan did not start\n");
        return 1;
    }
    while (app.hasRunningWorker())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    page->changeToFindView();
    parent.show();
    QCoreApplication::processEvents();

    // Every stretch the main thread spends away from its event loop.
    qint64 longest = 0;
    auto timed = [&](auto &&work) {
        QElapsedTimer t;
        t.start();
        work();
        longest = std::max(longest, t.nsecsElapsed());
    };
    auto settle = [&] {
        while (page->listPreview()->isDecoding())
            timed([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
        timed([] { QCoreApplication::processEvents(); });
    };
    const SVScanInfoTreeNode *mixedFolder = findFolder(page->leftTreeController()->content(), QStringLiteral("mixed"));
    if (!mixedFolder) {
        std::fprintf(stderr, "mixed folder not found\n");
        return 1;
    }
    page->outlineView->setCurrentIndex(page->leftTreeController()->indexForNode(mixedFolder));
    settle();
    const SVScanInfoListNodeList &list = page->rightTableController()->content();
    int bigRow = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->nodeName() == QLatin1String("big photo.jpg"))
            bigRow = int(i);
    longest = 0;
    int slowestRow = -1;
    qint64 slowest = 0;
    for (int row = 0; row < int(list.size()); ++row) {
        timed([&] { page->theTableView->selectRow(row); });
        settle();
        if (longest > slowest) {
            slowest = longest;
            slowestRow = row;
        }
    }
    const double rowsStall = ms(longest);
    std::printf("slowest row: %s\n", qPrintable(list[size_t(slowestRow)]->nodeName()));
    page->theTableView->selectRow(bigRow == 0 ? 1 : 0);
    settle();
    QElapsedTimer shown;
    shown.start();
    page->theTableView->selectRow(bigRow);
    while (page->listPreview()->isDecoding())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double bigShown = ms(shown.nsecsElapsed());
    std::printf("list preview, %zu rows: longest main-thread stall %.1f ms (target < 50)\n", list.size(), rowsStall);
    std::printf("20 MB JPEG shown after %.1f ms (target < 300), image %dx%d\n", bigShown,
                page->listPreview()->shown().image.width(), page->listPreview()->shown().image.height());

    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    QFile photoFile(photoPath);
    const QByteArray photoBytes = encoded(picture(1600, 1200, 9), "JPEG");
    if (!photoFile.open(QIODevice::WriteOnly) || photoFile.write(photoBytes) != photoBytes.size())
        return 1;
    photoFile.close();
    std::vector<std::unique_ptr<LivePhoto>> live;
    for (int i = 0; i < photos; ++i) {
        live.push_back(std::make_unique<LivePhoto>(photoPath.toStdWString(), i, uint64_t(photoBytes.size())));
        page->leftTreeController()->addToFolderSystem(nullptr, std::make_shared<CustomParam>(live.back().get()));
        live.back()->m_placed = true;
    }
    const SVScanInfoTreeNode *photoFolder = findFolder(page->leftTreeController()->content(), QStringLiteral("photos"));
    if (!photoFolder) {
        std::fprintf(stderr, "photo folder not found\n");
        return 1;
    }
    page->outlineView->setCurrentIndex(page->leftTreeController()->indexForNode(photoFolder));
    settle();
    longest = 0;
    timed([&] { page->segmentControl->button(0)->click(); });
    QScrollBar *scroller = static_cast<QScrollArea *>(page->thumScrollView)->verticalScrollBar();
    int pages = 0;
    for (int value = 0; value <= scroller->maximum(); value += SVThumbPages::kRowPitch) {
        timed([&] { scroller->setValue(value); });
        // Cells of a dropped page go by deferred deletion, which only a running event loop
        // (the application's) does by itself.
        timed([] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        ++pages;
    }
    std::printf("thumbnail pages of %zu photos, %d positions: longest stall per page %.1f ms (target < 50)\n",
                page->rightTableController()->content().size(), pages, ms(longest));
    std::printf("peak memory %.1f MB (target < 300)\n", benchargs::peakKiB() / 1024.0);
    Panels::setResponder(nullptr);
    return 0;
}
