// Thumbnail grid of the backup browser: a camera roll of 10,000 photos shown offscreen and
// scrolled end to end one screen at a time. Reports the time to show the category, the longest
// main-thread stall of one screen's scroll, and the peak memory of the process.
#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kPhotos = 10'000;
constexpr int kDistinctFiles = 50;

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Camera-sized photos: 1600 x 1200 JPEGs, like a phone's smaller ones.
QString writePhoto(const QTemporaryDir &dir, int i)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(400 + i, 300, 800, 600));
    painter.end();
    const QString path = dir.filePath(QString::number(i));
    image.save(path, "JPG", 85);
    return path;
}
}

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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

    auto category = std::make_shared<SVIphoneTreeNode>();
    category->setTreeNodeType(kKindCameraRoll);
    category->setNodeName(QStringLiteral("Camera Roll"));
    for (int i = 0; i < kPhotos; ++i) {
        auto film = std::make_shared<SVFilmNode>();
        film->setFilmName(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        film->setFilmPath(files[i % kDistinctFiles]);
        film->setSize(QFileInfo(files[i % kDistinctFiles]).size());
        film->setPParentNode(category.get());
        category->addFileChildren(film);
    }
    page.getiPhoneTreeController()->addTreeNodeBySearch(category);

    QElapsedTimer timer;
    timer.start();
    const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category.get());
    page.treeView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    const qint64 showMs = timer.elapsed();
    const long shownKiB = peakKiB();

    QScrollBar *bar = page.thumScrollView->verticalScrollBar();
    const int screen = page.thumScrollView->viewport()->height();
    qint64 longest = 0;
    int screens = 0;
    while (bar->value() < bar->maximum()) {
        timer.restart();
        bar->setValue(bar->value() + screen);
        QApplication::processEvents();
        longest = std::max(longest, timer.elapsed());
        ++screens;
    }
    int loaded = 0;
    for (const auto &cell : page.thumShowView->viewNodes())
        loaded += cell->isload() ? 1 : 0;

    std::printf("thumb_grid: %d photos, %d columns x %d rows per screen\n", kPhotos, page.THUM_WIDTH_NUM,
                page.THUM_HEIGHT_NUM);
    std::printf("  show category: %lld ms (cells for every record, thumbnails of the first screen)\n",
                static_cast<long long>(showMs));
    std::printf("  scroll end to end: %d screens, longest main-thread stall %lld ms per screen (target < 50 ms)\n",
                screens, static_cast<long long>(longest));
    std::printf("  thumbnails loaded: %d of %d\n", loaded, kPhotos);
    std::printf("  peak memory: %ld MiB after showing, %ld MiB at the end (target < 300 MiB)\n", shownKiB / 1024,
                peakKiB() / 1024);
    return 0;
}
