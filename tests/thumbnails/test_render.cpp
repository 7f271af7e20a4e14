#include "FakeThumbItem.h"
#include "TestMedia.h"

#include "platform/Bundle.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"

#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Renders worth a look by eye go to <build>/thumbnail-renders/.
QString saveRender(const QImage &image, const QString &name)
{
    QDir dir(QStringLiteral(SALVANE_BUILD_BUNDLE));
    dir.cdUp();
    dir.mkpath(QStringLiteral("thumbnail-renders"));
    const QString path = dir.filePath(QStringLiteral("thumbnail-renders/") + name);
    image.save(path);
    return path;
}
}

TEST(GridRender, BackupCategoryWithPhotosAMovieAndIcons)
{
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    const bool scanOver = true;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<FakeThumbItem>> records;
    const struct { const char *name; QColor color; int w; int h; } photos[] = {
        {"IMG_0001.JPG", QColor(0x2E, 0x86, 0xC1), 1600, 1200}, {"IMG_0002.PNG", QColor(0xC0, 0x39, 0x2B), 600, 900},
        {"IMG_0003.JPG", QColor(0x27, 0xAE, 0x60), 2000, 1000}, {"IMG_0004.TIF", QColor(0x8E, 0x44, 0xAD), 800, 800},
    };
    for (const auto &p : photos) {
        auto record = std::make_unique<FakeThumbItem>(QString::fromLatin1(p.name), &scanOver);
        const QString path = dir.filePath(QString::fromLatin1(p.name).section(QLatin1Char('.'), 0, 0));
        ASSERT_TRUE(patternImage(p.w, p.h, p.color).save(path, QString::fromLatin1(p.name).section(QLatin1Char('.'), 1).toLatin1()));
        record->path = path;
        record->size = QFileInfo(path).size();
        records.push_back(std::move(record));
    }
    auto movie = std::make_unique<FakeThumbItem>(QStringLiteral("IMG_0005.MOV"), &scanOver);
    const QString moviePath = dir.filePath(QStringLiteral("movie.mov"));
    ASSERT_TRUE(writeTestMovie(moviePath, 320, 240, 125));
    movie->path = moviePath;
    movie->size = QFileInfo(moviePath).size();
    records.push_back(std::move(movie));
    for (const char *name : {"Memo 12.m4a", "voicemail.amr", "IMG_0009.JPG"}) {
        auto record = std::make_unique<FakeThumbItem>(QString::fromLatin1(name), &scanOver);
        record->path = dir.filePath(QStringLiteral("absent"));
        records.push_back(std::move(record));
    }
    records[1]->checkState = 2;

    QScrollArea area;
    area.resize(660, 340);
    auto *document = new QWidget;
    document->setAutoFillBackground(true);
    document->setPalette(QPalette(Qt::white));
    document->resize(640, 450);
    area.setWidget(document);
    auto *grid = new SVThumShowView(document);
    grid->setGeometry(document->rect());
    std::vector<SVThumbItem *> list;
    for (const auto &r : records)
        list.push_back(r.get());
    grid->showPreivewNodeView(list, 8, 3);
    grid->viewNodes()[1]->setValue(true);
    grid->viewNodes()[4]->setValue(true);
    area.show();
    EXPECT_TRUE(grid->viewNodes()[4]->isload());
    const QString path = saveRender(document->grab().toImage(), QStringLiteral("backup-grid.png"));
    EXPECT_TRUE(QFileInfo::exists(path));
}
