// Thumbnail grid of the backup browser: a camera roll of 60,000 photos shown, checked and
// scrolled end to end one screen at a time, once offscreen and once on a real X server (an
// Xvfb of its own on a free display when DISPLAY is not set). Reports, for each, the time to
// show the category, to check and uncheck it, the longest main-thread stall of one screen's
// scroll, the cell widgets that exist, and the peak memory of the process.
#include "BenchArgs.h"

#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "platform/NotificationCenter.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The program runs itself twice with --run, first on the offscreen platform and then on xcb, so
// each run has its own QApplication and its own peak memory. A run builds one camera roll
// category, hands it to the page's tree, then selects, checks, unchecks and scrolls it, timing
// each step together with the events it causes. The parent starts an Xvfb when needed, stops it
// afterwards and fails if either run failed. Missed targets do not change the exit code.
constexpr int kPhotos = 60'000;
// Photo i shows file i % 50, so in a full run each JPEG on disk stands behind 1,200 photos.
constexpr int kDistinctFiles = 50;

// Camera-sized photos: 1600 x 1200 JPEGs, like a phone's smaller ones.
QString writePhoto(const QTemporaryDir &dir, int i)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    // Steps of 37 degrees give the 50 files different hues: file 10 gets 370 % 360 = 10. The
    // ellipse also moves right by i pixels, so no two pictures are alike.
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(400 + i, 300, 800, 600));
    painter.end();
    const QString path = dir.filePath(QString::number(i));
    // The format is named because the path, such as "7", has no extension to tell it from.
    image.save(path, "JPG", 85);
    return path;
}

// Lets the window system catch up: events, paints and the flush to the server.
void settle()
{
    // Handling events can post new ones, such as a repaint after a layout change, so one pass
    // would not be enough.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The settling counts as part of the step, so layout and painting are in the result, in whole
// milliseconds.
qint64 timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    settle();
    return timer.elapsed();
}

// One run on the platform the environment names.
int runGrid(int argc, char **argv)
{
    const int photos = kPhotos / benchargs::divisorOf(argc, argv);
    QApplication application(argc, argv);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < kDistinctFiles; ++i)
        files << writePhoto(dir, i);

    SVAppController app;
    app.setIScanFinish(true);
    QWidget parent;
    parent.resize(1100, 750);
    SVIphoneScanViewController page;
    page.showView(&parent);
    parent.show();
    // A window is shown asynchronously and has no handle until it is created. This waits up to
    // about 5 seconds for it to be exposed, so that the first real paint does not fall into a
    // timed step, and goes on regardless after that.
    for (int i = 0; i < 500 && !(parent.windowHandle() && parent.windowHandle()->isExposed()); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    settle();

    auto category = std::make_shared<SVIphoneTreeNode>();
    category->setTreeNodeType(kKindCameraRoll);
    category->setNodeName(QStringLiteral("Camera Roll"));
    for (int i = 0; i < photos; ++i) {
        auto film = std::make_shared<SVFilmNode>();
        // The number is padded to five digits, so photo 42 is IMG_00042.JPG and the last of a full
        // run is IMG_59999.JPG.
        film->setFilmName(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        film->setFilmPath(files[i % kDistinctFiles]);
        film->setSize(QFileInfo(files[i % kDistinctFiles]).size());
        // The parent link is a raw pointer, so the category must outlive its use by the films; the
        // local shared pointer keeps it until the run ends.
        film->setPParentNode(category.get());
        category->addFileChildren(film);
    }
    page.getiPhoneTreeController()->addTreeNodeBySearch(category);
    PageAccess::setScanFinish(page, true);

    const qint64 showMs = timed([&] {
        const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category.get());
        PageAccess::treeView(page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    // A peak never falls, so it has to be read before checking and scrolling can raise it.
    const long shownKiB = benchargs::peakKiB();
    // The category's box in the tree, then "Unselect All" of a cell's menu.
    const qint64 checkMs = timed([&] {
        // The new state is not an argument of the call below, so the global is set first.
        bSelected = true;
        page.outlineViewSetObjectValue(category.get(), QStringLiteral("nodeName"));
    });
    // Must be read before the next step unchecks the category again.
    const bool allChecked = category->isSelected() == 2;
    const qint64 uncheckMs = timed([] { NotificationCenter::defaultCenter().post(QStringLiteral("MenuUnSelectedAllArray")); });

    QScrollBar *bar = PageAccess::thumScrollView(page)->verticalScrollBar();
    const int screen = PageAccess::thumScrollView(page)->viewport()->height();
    std::vector<qint64> stalls;
    int widgets = 0;
    // The scroll bar clamps the last step, which ends the loop: with a maximum of 2500 and a
    // screen of 750 the stops are 750, 1500, 2250 and 2500. If everything fits on one screen, no
    // stall is recorded.
    while (bar->value() < bar->maximum()) {
        stalls.push_back(timed([&] { bar->setValue(bar->value() + screen); }));
        // Counted outside the timed step, so the search through the children does not add to the
        // stall.
        widgets = std::max(widgets, int(PageAccess::thumShowView(page)->findChildren<SVPreGroudView *>().size()));
    }
    std::sort(stalls.begin(), stalls.end());
    // Needs the sorted list and rounds the position down: with 200 stalls, 0.5 reads index 99,
    // 0.99 reads 197 and 1 reads 199, the longest. An empty list gives 0.
    const auto percentile = [&stalls](double p) {
        return stalls.empty() ? 0LL : static_cast<long long>(stalls[size_t(double(stalls.size() - 1) * p)]);
    };
    int loaded = 0;
    for (const auto &cell : PageAccess::thumShowView(page)->viewNodes())
        loaded += cell->isload() ? 1 : 0;

    std::printf("thumb_grid on %s: %d photos, %d columns x %d rows per screen\n",
                QGuiApplication::platformName().toUtf8().constData(), photos, PageAccess::THUM_WIDTH_NUM(page),
                PageAccess::THUM_HEIGHT_NUM(page));
    std::printf("  show category: %lld ms (target < 1000 ms)\n", static_cast<long long>(showMs));
    std::printf("  check category: %lld ms%s, uncheck all: %lld ms (target < 1000 ms)\n",
                static_cast<long long>(checkMs), allChecked ? "" : " (NOT CHECKED)",
                static_cast<long long>(uncheckMs));
    std::printf("  scroll end to end: %zu screens, longest main-thread stall %lld ms per screen (target < 50 ms); "
                "median %lld ms, 99th percentile %lld ms\n",
                stalls.size(), percentile(1), percentile(0.5), percentile(0.99));
    std::printf("  cell widgets at most: %d; thumbnails loaded: %d of %d\n", widgets, loaded, photos);
    std::printf("  peak memory: %ld MiB after showing, %ld MiB at the end\n", shownKiB / 1024,
                benchargs::peakKiB() / 1024);
    return 0;
}

// A display number with neither a socket nor a lock file.
int freeDisplay()
{
    for (int n = 90; n < 200; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    }
    return -1;
}

// Returns the child's exit code, or 1 if it did not start or crashed, when its exit code would
// mean nothing. An empty display leaves the inherited DISPLAY as it is, and a null divisor is not
// passed on.
int runChild(const char *self, const QString &platform, const QString &display, const char *divisor)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QStringLiteral("--run")};
    if (divisor)
        arguments << QString::fromLocal8Bit(divisor);
    child.start(QString::fromLocal8Bit(self), arguments);
    if (!child.waitForStarted() || !child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "bench_thumb_grid: the %s run failed\n", platform.toUtf8().constData());
        return 1;
    }
    return child.exitCode();
}
}

int main(int argc, char **argv)
{
    // Handled before the parent's application object exists, because runGrid creates its own and a
    // process can have one at a time. Shifting by one puts the divisor back at argv[1].
    if (argc > 1 && std::strcmp(argv[1], "--run") == 0)
        return runGrid(argc - 1, argv + 1);
    // The value is dropped here; the children get the text of argv[1] and work out the divisor
    // themselves.
    benchargs::divisorOf(argc, argv);
    const char *divisor = argc > 1 ? argv[1] : nullptr;
    // A core application needs no display, so the parent can run before an X server exists.
    QCoreApplication application(argc, argv);

    int failed = runChild(argv[0], QStringLiteral("offscreen"), QString(), divisor);

    QString display = qEnvironmentVariable("DISPLAY");
    // Declared outside the branch because destroying a QProcess kills its process, and the server
    // must last through the xcb run.
    QProcess xvfb;
    if (display.isEmpty()) {
        const int number = freeDisplay();
        display = QStringLiteral(":%1").arg(number);
        xvfb.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // The socket's appearance shows that the server is up; the wait ends after about 5
        // seconds, or sooner if Xvfb is not running.
        for (int i = 0; i < 500 && xvfb.state() != QProcess::NotRunning && !QFileInfo::exists(socket); ++i)
            QThread::msleep(10);
        // A number of -1, when displays 90 to 199 are all taken, also ends here.
        if (number < 0 || !QFileInfo::exists(socket)) {
            std::fprintf(stderr, "bench_thumb_grid: no X server could be started (Xvfb missing?)\n");
            return 1;
        }
    }
    // The xcb run takes place even if the offscreen one failed, and either failure makes the
    // result nonzero.
    failed |= runChild(argv[0], QStringLiteral("xcb"), display, divisor);
    // With DISPLAY set, xvfb was never started and the user's own server is left alone.
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished();
    }
    return failed;
}
