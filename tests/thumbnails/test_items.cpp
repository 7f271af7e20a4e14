#include "FakeFoundFile.h"

#include "backup/SVFilmNode.h"
#include "disk/SVScanInfoListNode.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ThumbItems, FoundFileAnswersFromItsEntryAndEngineFile)
{
    SVScanInfoListNode entry;
    entry.setNodeName(QStringLiteral("Holiday.JPG"));
    EXPECT_EQ(entry.thumbName(), QStringLiteral("Holiday.JPG"));
    EXPECT_EQ(entry.thumbSuffix(), QStringLiteral("JPG"));   // as found: the type icons take any case
    EXPECT_EQ(entry.thumbKind(), 14);
    EXPECT_FALSE(entry.hasThumbContent());
    EXPECT_EQ(entry.thumbSize(), 0);
    EXPECT_TRUE(entry.thumbPath().isEmpty());
    EXPECT_FALSE(entry.thumbScanOver());                     // no scan without an application

    FakeFileInfo file;
    file.size = 4321;
    file.fullPath = L"/live/Holiday.JPG";
    entry.setPHandle(&file);
    EXPECT_TRUE(entry.hasThumbContent());
    EXPECT_EQ(entry.thumbSize(), 4321);
    EXPECT_TRUE(entry.thumbPath().isEmpty());                // only a live file has a path
    file.existing = 1;
    EXPECT_EQ(entry.thumbPath(), QStringLiteral("/live/Holiday.JPG"));

    entry.setIsSelected(2);
    EXPECT_EQ(entry.thumbCheckState(), 2);
    entry.setThumbMarked(true);
    EXPECT_TRUE(entry.bMarked());
    EXPECT_TRUE(entry.thumbMarked());
}

TEST(ThumbItems, FoundFileKindsFollowThePreviewTypes)
{
    const struct { const char *name; const char *suffix; int kind; } cases[] = {
        {"a.png", "png", 10}, {"a.PNG", "PNG", 10}, {"clip.mp4", "mp4", 39}, {"notes.rtf", "rtf", 59},
        {"table.plist", "plist", 60}, {"page.html", "html", 18}, {"README", "", -1},
        {"dir.d/file", "", -1},
    };
    for (const auto &c : cases) {
        SVScanInfoListNode entry;
        entry.setNodeName(QString::fromLatin1(c.name));
        EXPECT_EQ(entry.thumbSuffix(), QString::fromLatin1(c.suffix)) << c.name;
        EXPECT_EQ(entry.thumbKind(), c.kind) << c.name;
    }
}

TEST(ThumbItems, MediaRecordAnswersFromItsFields)
{
    SVFilmNode record;
    record.setFilmName(QStringLiteral("IMG_0001.HEIC"));
    record.setFilmPath(QStringLiteral("/backup/0a/0a1b"));
    record.setSize(77);
    record.setIsSelect(2);
    EXPECT_EQ(record.thumbName(), QStringLiteral("IMG_0001.HEIC"));
    EXPECT_EQ(record.thumbSuffix(), QStringLiteral("heic"));
    EXPECT_EQ(record.thumbKind(), -1);
    record.setFilmName(QStringLiteral("IMG_0002.MOV"));
    EXPECT_EQ(record.thumbSuffix(), QStringLiteral("mov"));
    EXPECT_EQ(record.thumbKind(), 38);
    EXPECT_EQ(record.thumbSize(), 77);
    EXPECT_EQ(record.thumbPath(), QStringLiteral("/backup/0a/0a1b"));
    EXPECT_EQ(record.thumbCheckState(), 2);
    EXPECT_TRUE(record.hasThumbContent());
    EXPECT_FALSE(record.thumbScanOver());
    record.setThumbMarked(true);
    EXPECT_EQ(record.bMarked(), 1);
    record.setThumbMarked(false);
    EXPECT_EQ(record.bMarked(), 0);
}

TEST(ThumbItems, MediaRecordBytesAreTheStartOfItsFileZeroFilled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("0a1b"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abcdef");
    file.close();
    SVFilmNode record;
    record.setFilmPath(path);
    record.setSize(4);
    EXPECT_EQ(record.thumbBytes(), QByteArray("abcd"));
    record.setSize(8);
    EXPECT_EQ(record.thumbBytes(), QByteArray("abcdef\0\0", 8));
    record.setFilmPath(dir.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(record.thumbBytes());
}
