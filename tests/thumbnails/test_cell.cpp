#include "FakeFoundFile.h"
#include "FakeThumbItem.h"
#include "TestMedia.h"

#include "backup/SVFilmNode.h"
#include "disk/SVScanInfoListNode.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVMovieFrame.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/ThumbnailImages.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The box that thumbnails are fitted into with their proportions kept: 300x200 becomes 80x53 and
// 320x160 becomes 80x40.
const QSize kIconSize(80, 60);

QImage named80x60(const char *name)
{
    return ImageResizeTo::resizeTo(Bundle::imageNamed(QString::fromLatin1(name)), kIconSize);
}

QImage icon(const char *suffix)
{
    return ThumbnailImages::typeIcon(QString::fromLatin1(suffix), kIconSize);
}

class CellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        ASSERT_TRUE(dir.isValid());
    }

    std::unique_ptr<SVThumNodeView> diskCell(SVThumbItem *record)
    {
        auto cell = std::make_unique<SVThumNodeView>();
        cell->setThumType(0);
        cell->setNodeHandle(record);
        cell->initNodeContentbyNode(record);
        return cell;
    }

    // A found file of the given kind whose bytes are the given ones.
    std::unique_ptr<SVThumNodeView> diskCell(const QString &name, int kind, const QByteArray &bytes)
    {
        item = std::make_unique<FakeThumbItem>(name);
        item->kind = kind;
        item->size = bytes.size();
        item->bytes = bytes;
        return diskCell(item.get());
    }

    // A found file named shot.png, handled by file.
    SVScanInfoListNode &foundFile(FakeFileInfo *file)
    {
        entry = std::make_unique<SVScanInfoListNode>();
        entry->setNodeName(QStringLiteral("shot.png"));
        entry->setPHandle(file);
        return *entry;
    }

    std::unique_ptr<FakeThumbItem> item;
    std::unique_ptr<SVScanInfoListNode> entry;
    QTemporaryDir dir;
};

// Preview type numbers of the suffixes below.
constexpr int kJpg = 14, kPng = 10, kNoSuffix = -1, kRtf = 59, kPlist = 60, kDoc = 57, kHtml = 18, kWmf = 26,
              kMp4 = 39;

struct DiskCase
{
    const char *name;
    int kind;
    qint64 size;
    bool expectRead;
    const char *expected;   // "sizeBig", "NoPreview", "icon", "thumbnail", "unchanged"
};
}

TEST_F(CellTest, DiskCellDecisionTable)
{
    const QByteArray jpeg = encodedImage(patternImage(400, 300, Qt::darkCyan), "JPG");
    const DiskCase cases[] = {
        {"photo.JPG", kJpg, 30000000, false, "sizeBig"},
        {"photo.JPG", kJpg, 26214400, false, "sizeBig"},
        {"photo.jpg", kJpg, jpeg.size(), true, "thumbnail"},
        {"README", kNoSuffix, 5000, true, "NoPreview"},
        {"notes.rtf", kRtf, 1000, false, "icon"},
        {"table.plist", kPlist, 1000, false, "icon"},
        {"report.doc", kDoc, 1000000, true, "icon"},
        {"page.html", kHtml, 2000, true, "unchanged"},
        {"sheet.wmf", kWmf, 2000, true, "unchanged"},
        {"photo.JPG", kJpg, 26214399, true, "NoPreview"},
    };
    for (const DiskCase &c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.size));
        FakeThumbItem record(QString::fromLatin1(c.name));
        record.kind = c.kind;
        record.size = c.size;
        record.bytes = QString::fromLatin1(c.name).endsWith(QLatin1String("jpg")) ? jpeg : QByteArray(128, 'x');
        auto cell = diskCell(&record);
        EXPECT_EQ(record.byteRequests > 0, c.expectRead);
        EXPECT_EQ(cell->title(), QString::fromLatin1(c.name));
        const std::string expected = c.expected;
        if (expected == "sizeBig")
            EXPECT_EQ(cell->image(), named80x60("sizeBig"));
        else if (expected == "NoPreview")
            EXPECT_EQ(cell->image(), named80x60("NoPreview"));
        else if (expected == "icon")
            EXPECT_EQ(cell->image(), icon(QFileInfo(QString::fromLatin1(c.name)).suffix().toLatin1().constData()));
        else if (expected == "thumbnail") {
            EXPECT_EQ(cell->image().size(), QSize(80, 60));
            EXPECT_NE(cell->image(), named80x60("NoPreview"));
        } else {
            EXPECT_TRUE(cell->image().isNull());
        }
    }
}

TEST_F(CellTest, DiskCellWithoutContentShowsTheIconAndReadsNothing)
{
    FakeThumbItem record(QStringLiteral("photo.jpg"));
    record.kind = kJpg;
    record.content = false;
    auto cell = diskCell(&record);
    EXPECT_EQ(record.byteRequests, 0);
    EXPECT_EQ(cell->image(), icon("jpg"));
}

TEST_F(CellTest, DiskCellWhoseBytesCannotBeHadStaysUnchanged)
{
    FakeThumbItem record(QStringLiteral("photo.jpg"));
    record.kind = kJpg;
    record.size = 1000;
    record.path = dir.filePath(QStringLiteral("absent.jpg"));
    auto cell = diskCell(&record);
    EXPECT_EQ(record.byteRequests, 1);
    EXPECT_TRUE(cell->image().isNull());
}

TEST_F(CellTest, DiskCellCheckBoxFollowsTheEntry)
{
    FakeThumbItem record(QStringLiteral("a.rtf"));
    record.kind = kRtf;
    record.checkState = 1;
    SVThumNodeView cell;
    cell.initNodeContentbyNode(&record);
    EXPECT_TRUE(cell.isChecked());
    SVPreGroudView view;
    cell.attachView(&view);
    EXPECT_TRUE(view.titleBox()->isChecked());
    EXPECT_EQ(view.titleBox()->text(), QStringLiteral("a.rtf"));
}

TEST_F(CellTest, EngineReadsGoPieceByPieceAndSurviveAShortRead)
{
    const QByteArray png = encodedImage(patternImage(300, 200, Qt::darkRed), "PNG");
    FakeScanOperator engine;
    FakeFileInfo file;
    file.size = uint64_t(png.size());
    engine.access.data = png;
    ASSERT_GT(png.size(), 1024);
    engine.access.piece = 256;
    engine.access.shortAt = 256;
    const std::optional<QByteArray> bytes = foundFile(&file).thumbBytesThrough(&engine);
    EXPECT_EQ(engine.opens, 1);
    ASSERT_GE(engine.access.offsets.size(), 3);
    EXPECT_EQ(engine.access.offsets[0], 0u);
    EXPECT_EQ(engine.access.offsets[1], 256u);
    EXPECT_EQ(engine.access.offsets[2], 256u + 128u);       // the short read advanced by what it got
    EXPECT_EQ(engine.access.reads, 2 + (png.size() - 384 + 255) / 256);   // none past the end
    ASSERT_EQ(bytes, png);
    EXPECT_EQ(diskCell(QStringLiteral("shot.png"), kPng, *bytes)->image().size(), QSize(80, 53));
}

TEST_F(CellTest, EngineThatStopsDeliveringLeavesZerosAndShowsNoPreview)
{
    const QByteArray png = encodedImage(patternImage(300, 200, Qt::darkRed), "PNG");
    FakeScanOperator engine;
    FakeFileInfo file;
    file.size = uint64_t(png.size()) * 2;
    engine.access.data = png.left(64);
    const std::optional<QByteArray> bytes = foundFile(&file).thumbBytesThrough(&engine);
    EXPECT_EQ(engine.access.reads, 2);    // 64 bytes, then a read that gets nothing
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, png.left(64) + QByteArray(png.size() * 2 - 64, '\0'));
    EXPECT_EQ(diskCell(QStringLiteral("shot.png"), kPng, *bytes)->image(), named80x60("NoPreview"));
}

TEST_F(CellTest, EngineThatCannotOpenReadsNothingAndShowsNoPreview)
{
    FakeScanOperator engine;
    engine.openResult = 3;
    FakeFileInfo file;
    file.size = 1000;
    const std::optional<QByteArray> bytes = foundFile(&file).thumbBytesThrough(&engine);
    EXPECT_EQ(engine.opens, 1);
    EXPECT_EQ(engine.access.reads, 0);
    EXPECT_EQ(bytes, QByteArray(1000, '\0'));
    EXPECT_EQ(foundFile(&file).thumbBytesThrough(nullptr), bytes);
    EXPECT_EQ(diskCell(QStringLiteral("shot.png"), kPng, *bytes)->image(), named80x60("NoPreview"));
}

TEST_F(CellTest, FoundFileWithoutAnEngineShowsNoPreview)
{
    FakeFileInfo file;
    file.size = 1000;
    EXPECT_EQ(diskCell(&foundFile(&file))->image(), named80x60("NoPreview"));
}

TEST_F(CellTest, LiveFileIsReadByItsPath)
{
    const QString path = dir.filePath(QStringLiteral("still here.bmp"));
    const QImage picture = patternImage(320, 160, Qt::darkGreen);
    ASSERT_TRUE(picture.save(path, "BMP"));
    FakeFileInfo file;
    file.size = uint64_t(QFileInfo(path).size());
    file.existing = 1;
    file.fullPath = path.toStdWString();
    SVScanInfoListNode entry;
    entry.setNodeName(QStringLiteral("still here.bmp"));
    entry.setPHandle(&file);
    EXPECT_EQ(entry.thumbPath(), path);
    EXPECT_EQ(diskCell(&entry)->image().size(), QSize(80, 40));

    FakeFileInfo gone = file;
    gone.fullPath = dir.filePath(QStringLiteral("missing.bmp")).toStdWString();
    SVScanInfoListNode missing;
    missing.setNodeName(QStringLiteral("missing.bmp"));
    missing.setPHandle(&gone);
    EXPECT_FALSE(missing.thumbBytes());
    EXPECT_TRUE(diskCell(&missing)->image().isNull());
}

TEST_F(CellTest, DiskMovieShowsItsFirstFrame)
{
    const QString movie = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(writeTestMovie(movie, 160, 120, 3));
    QFile in(movie);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    auto cell = diskCell(QStringLiteral("clip.MP4"), kMp4, in.readAll());
    EXPECT_EQ(cell->image().size(), QSize(80, 60));
}

// size is what the record claims; the files on disk are small. loaded is the state after both load
// calls, and it can be true while the icon is still shown.
struct BackupCase
{
    const char *name;
    int64_t size;
    bool loaded;
    const char *expected;     // "thumbnail", "icon", "frame"
};

// A picture of 104857600 bytes (100 x 1024 x 1024) is still loaded, and one byte more keeps the
// icon. A movie of 367001600 bytes (350 x 1024 x 1024) already keeps it. Both refused rows count
// as loaded, whereas the sound file does not. A record name without a suffix is treated as a
// picture.
TEST_F(CellTest, BackupCellLimitsAndKinds)
{
    const QString picture = dir.filePath(QStringLiteral("0a1b2c"));   // backup files have no suffix
    ASSERT_TRUE(patternImage(1024, 768, Qt::darkBlue).save(picture, "PNG"));
    const QString movie = dir.filePath(QStringLiteral("9f8e7d"));
    ASSERT_TRUE(writeTestMovie(movie + QStringLiteral(".mp4"), 96, 64, 2));
    // With the suffix gone, the file's own name says nothing about its kind; the suffix has to
    // come from the record's name.
    ASSERT_TRUE(QFile::rename(movie + QStringLiteral(".mp4"), movie));
    const BackupCase cases[] = {
        {"IMG_0001.PNG", 104857600, true, "thumbnail"},
        {"IMG_0001.PNG", 104857601, true, "icon"},
        {"IMG_0002", 2000, true, "thumbnail"},
        {"VID.MOV", 367001600, true, "icon"},
        {"VID.MOV", 10000000, true, "frame"},
        {"memo.m4a", 4000, false, "icon"},
    };
    for (const BackupCase &c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.size));
        SVFilmNode record;
        record.setFilmName(QString::fromLatin1(c.name));
        record.setFilmPath(QString::fromLatin1(c.name).startsWith(QLatin1String("IMG")) ? picture : movie);
        record.setSize(c.size);
        // 2 also has to show as checked, not just 1.
        record.setIsSelect(2);
        SVThumNodeView cell;
        cell.setThumType(1);
        cell.setNodeHandle(&record);
        cell.initiPhoneFileNode(&record);
        const QString extension = SVThumNodeView::lowerExtension(record.filmName());
        const QImage typeIcon = ThumbnailImages::typeIcon(extension, kIconSize);
        // Before any load the cell shows the type icon and touches no picture data that could be
        // seen in its image.
        EXPECT_EQ(cell.image(), typeIcon);
        EXPECT_TRUE(cell.isChecked());
        EXPECT_EQ(cell.toolTip(), record.filmName());
        // Both loaders run on every row, whatever its kind, so the one that does not apply must
        // leave the other's result alone.
        cell.LoadiPhoneFileNode(&record);
        cell.LoadMovieFileNode(&record);
        EXPECT_EQ(cell.isload(), c.loaded);
        const std::string expected = c.expected;
        if (expected == "icon") {
            EXPECT_EQ(cell.image(), typeIcon);
        } else {
            EXPECT_NE(cell.image(), typeIcon);
            EXPECT_FALSE(cell.image().isNull());
        }
    }
}

TEST_F(CellTest, BackupCellLoadsOnlyOnce)
{
    const QString picture = dir.filePath(QStringLiteral("pic"));
    ASSERT_TRUE(patternImage(200, 100, Qt::darkBlue).save(picture, "JPG"));
    SVFilmNode record;
    record.setFilmName(QStringLiteral("IMG_1.JPG"));
    record.setFilmPath(picture);
    record.setSize(1000);
    SVThumNodeView cell;
    cell.initiPhoneFileNode(&record);
    cell.LoadiPhoneFileNode(&record);
    ASSERT_TRUE(cell.isload());
    const QImage first = cell.image();
    // With the source gone, another read could not produce the picture again. An unchanged image
    // therefore shows that the loaded flag stopped the later calls.
    ASSERT_TRUE(QFile::remove(picture));
    cell.LoadiPhoneFileNode(&record);
    cell.LoadMovieFileNode(&record);
    EXPECT_EQ(cell.image(), first);
}

// A failed read leaves isload false, unlike a file refused for its size. The icon matches the
// lower-case suffix although the record's name has it in capitals.
TEST_F(CellTest, UnreadableBackupImageShowsTheIconAndStaysUnloaded)
{
    SVFilmNode record;
    record.setFilmName(QStringLiteral("IMG_1.JPG"));
    record.setFilmPath(dir.filePath(QStringLiteral("absent")));
    SVThumNodeView cell;
    cell.initiPhoneFileNode(&record);
    cell.LoadiPhoneFileNode(&record);
    cell.LoadMovieFileNode(&record);
    EXPECT_FALSE(cell.isload());
    EXPECT_EQ(cell.image(), icon("jpg"));
}

// Seconds are value / scale rounded down: 75599 / 600 gives 125, shown as 02:05. Minutes are not
// folded into hours, so 4500 seconds read 75:00, and they may take more than two digits. A scale
// of 0 or below gives 00:00 and must not reach the division.
TEST(MovieFrame, LengthCaptions)
{
    const struct { int64_t value; int64_t scale; const char *text; } cases[] = {
        {125, 1, "02:05"}, {4500, 1, "75:00"}, {59, 1, "00:59"}, {60, 1, "01:00"}, {0, 1, "00:00"},
        {125 * 600 + 599, 600, "02:05"}, {125, 0, "00:00"}, {125, -1, "00:00"}, {6000 * 60, 1, "6000:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVMovieFrame::movieLengthText(c.value, c.scale), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(CellTest, MovieFrameAndDurationOfAGeneratedMovie)
{
    const QString movie = dir.filePath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(writeTestMovie(movie, 320, 240, 3));
    QString length = QStringLiteral("unset");
    const QImage frame = SVThumNodeView::getImageFromMovieData(movie, QStringLiteral("mov"), &length);
    // The frame comes back at full size; fitting it to the icon box is left to the cell. The
    // caption follows from three frames of one second each.
    EXPECT_EQ(frame.size(), QSize(320, 240));
    EXPECT_EQ(length, QStringLiteral("00:03"));

    // When no movie can be opened, the result is a null image and the caller's length text stays
    // as it was.
    QString untouched = QStringLiteral("unset");
    EXPECT_TRUE(SVThumNodeView::getImageFromMovieData(dir.filePath(QStringLiteral("none.mov")), {}, &untouched).isNull());
    EXPECT_EQ(untouched, QStringLiteral("unset"));
    QFile junk(dir.filePath(QStringLiteral("junk.mov")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file exists and can be read but holds no movie, which is a different failure from the
    // missing path above.
    junk.write(QByteArray(5000, '\x17'));
    junk.close();
    EXPECT_TRUE(SVThumNodeView::getImageFromMovieData(junk.fileName(), {}, &untouched).isNull());
}

TEST(MovieFrame, PrivateTemporaryFileNameIsSanitized)
{
    // Dots, slashes and the accented letter are dropped from the suffix, leaving mp4x. The file
    // therefore cannot land outside its directory through the suffix.
    const QString path = SVMovieFrame::writePrivateTempFile("abc", QStringLiteral("../m\xe9p4/x"));
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo info(path);
    EXPECT_EQ(info.fileName(), QStringLiteral("movie.mp4x"));
    // The directory must not be readable by group or others, nor writable by others.
    EXPECT_EQ(QFileInfo(info.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    QFile::remove(path);
}

TEST_F(CellTest, BackupCheckBoxBeforeTheScanEndsStaysOffAndPostsNothing)
{
    int posts = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, NotificationNames::kOperateClickFilmNode,
                                                    [&](const Notification &) { ++posts; });
    bool scanOver = false;
    FakeThumbItem item(QStringLiteral("a.jpg"), &scanOver);
    SVThumNodeView cell;
    cell.setThumType(1);
    cell.setNodeHandle(&item);
    cell.initiPhoneFileNode(&item);
    SVPreGroudView view;
    cell.attachView(&view);
    view.titleBox()->click();
    EXPECT_FALSE(view.titleBox()->isChecked());
    EXPECT_FALSE(cell.isChecked());
    EXPECT_EQ(posts, 0);
    scanOver = true;
    view.titleBox()->click();
    EXPECT_TRUE(view.titleBox()->isChecked());
    EXPECT_TRUE(cell.isChecked());
    EXPECT_EQ(posts, 1);
}

TEST_F(CellTest, MenuCommandsPostTheNamesOfTheCellsKind)
{
    QStringList posted;
    QObject observer;
    const QStringList names = {"recoverySelectedItems", "recoveryIphoneSelectedItems", "recoveryMarkedItems",
                               "recoveryIphoneMarkedItems", "selectMarkedItem", "selectIphoneMarkedItem",
                               "UnSelectedMarkedItem", "UnSelectedIphoneMarkedItem", "MenuSelectedAllArray",
                               "MenuUnSelectedAllArray", "refreshThumShowView", "ThumSelectShowButton"};
    for (const QString &name : names)
        NotificationCenter::defaultCenter().addObserver(&observer, name, [&](const Notification &n) { posted << n.name; });
    for (int type : {0, 1}) {
        SVThumNodeView cell;
        cell.setThumType(type);
        for (QAction *action : cell.thumMenu()->actions())
            action->trigger();
    }
    EXPECT_EQ(posted, (QStringList{"recoverySelectedItems", "recoveryMarkedItems", "selectMarkedItem",
                                   "UnSelectedMarkedItem", "MenuSelectedAllArray", "MenuUnSelectedAllArray",
                                   "recoveryIphoneSelectedItems", "recoveryIphoneMarkedItems",
                                   "selectIphoneMarkedItem", "UnSelectedIphoneMarkedItem", "MenuSelectedAllArray",
                                   "MenuUnSelectedAllArray"}));

    posted.clear();
    bool scanOver = false;
    FakeThumbItem item(QStringLiteral("a.txt"), &scanOver);
    SVThumNodeView disk;
    disk.setNodeHandle(&item);
    disk.menuNeedsUpdate(disk.thumMenu());
    for (QAction *action : disk.thumMenu()->actions())
        EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(posted.isEmpty());
    scanOver = true;
    disk.menuNeedsUpdate(disk.thumMenu());
    for (QAction *action : disk.thumMenu()->actions())
        EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(posted, QStringList{"refreshThumShowView"});
    SVPreGroudView view;
    disk.attachView(&view);
    view.titleBox()->click();
    EXPECT_EQ(posted.last(), QStringLiteral("ThumSelectShowButton"));
}

// The outline covers x 1..141 and y -1..121. Its sides are therefore 1..13 and 129..141, the top
// band is -1..19 and the bottom band 101..121, which is where the points below fall. The middle
// has to be a real hole, or the highlight would cover the image.
TEST(PreGroudView, HighlightFrameBands)
{
    const QPainterPath path = SVPreGroudView::highlightPath();
    // y-up 19..141 becomes Qt -1..121; 12 points at the sides, 20 at top and bottom
    EXPECT_TRUE(path.contains(QPointF(70, 110)));       // bottom band
    EXPECT_TRUE(path.contains(QPointF(70, 10)));        // top band
    EXPECT_TRUE(path.contains(QPointF(5, 60)));
    EXPECT_TRUE(path.contains(QPointF(135, 60)));
    EXPECT_FALSE(path.contains(QPointF(70, 60)));       // the image area
    EXPECT_FALSE(path.contains(QPointF(70, 130)));      // the check box row
    EXPECT_EQ(path.boundingRect(), QRectF(1, -1, 140, 122));
    SVPreGroudView view;
    EXPECT_FALSE(view.Value());
}
