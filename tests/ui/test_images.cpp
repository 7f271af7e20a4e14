/*
 * Checks the thumbnail helpers on small solid-colour images by comparing single pixels on both
 * sides of each expected edge. The caption table fixes the layout numbers first, and the drawing
 * tests then rely on the same numbers to know where the band begins. Several tests also look at
 * the source image afterwards, because the helpers must return a new image and leave their
 * argument unchanged. The last test covers the browser item's ids and accessors.
 */
#include "RenderOutput.h"

#include "ui/IKBBrowserItem.h"
#include "ui/ImageResizeTo.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {
QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// 0.41 gray in 8 bits.
const QColor kBand(105, 105, 105);
}

TEST(ImageResizeTo, CaptionLayoutTable)
{
    struct Case
    {
        int w, h, band, font, x, y;
    };
    // In these rows the band is a fifth of the height and textY a quarter of the band, rounded
    // down: 90 gives 18 and 4. textX is two thirds of the width for wide images, half for 100x100
    // and 100x150, and 0.4 of it for 90x160.
    const Case cases[] = {
        {160, 90, 18, 16, 106, 4},
        {90, 160, 32, 20, 36, 8},
        {100, 100, 20, 12, 50, 5},
        {100, 150, 30, 18, 50, 7},   // exactly 1.5 w: not above it
        {80, 60, 12, 8, 53, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto layout = ImageResizeTo::captionLayout(c.w, c.h);
        EXPECT_EQ(layout.bandHeight, c.band);
        EXPECT_EQ(layout.fontSize, c.font);
        EXPECT_EQ(layout.textX, c.x);
        EXPECT_EQ(layout.textY, c.y);
    }
}

TEST(ImageResizeTo, AddTextDrawsTheBandAlongTheBottomAndLeavesTheSourceAlone)
{
    const QImage source = filled(160, 90, Qt::darkGreen);
    const QImage captioned = ImageResizeTo::addText(source, "01:25");
    saveRender(captioned, "captioned-thumbnail.png");
    ASSERT_EQ(captioned.size(), QSize(160, 90));
    EXPECT_EQ(source.pixelColor(5, 85), QColor(Qt::darkGreen));
    // An 18-pixel band in a 90-pixel image covers rows 72 to 89, so row 71 must still show the
    // picture.
    EXPECT_EQ(captioned.pixelColor(5, 89), kBand);
    EXPECT_EQ(captioned.pixelColor(5, 72), kBand);
    EXPECT_EQ(captioned.pixelColor(5, 71), QColor(Qt::darkGreen));
    // White text only right of x 106, on or above the band.
    int white = 0;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 160; ++x) {
            const QColor c = captioned.pixelColor(x, y);
            // The threshold of 200 excludes the gray band (105) and the green picture, and skips
            // text edges blended darker.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                ++white;
                EXPECT_GE(x, 106);
            }
        }
    }
    // Without this count the loop would also pass if no text were drawn.
    EXPECT_GT(white, 10);
    EXPECT_TRUE(ImageResizeTo::addText(QImage(), "00:01").isNull());
    // The portrait band is 32 high and starts at 160 - 32 = 128, so row 127 is the last one of the
    // picture.
    EXPECT_EQ(ImageResizeTo::addText(filled(90, 160, Qt::black), "00:01").pixelColor(1, 128), kBand);
    EXPECT_EQ(ImageResizeTo::addText(filled(90, 160, Qt::black), "00:01").pixelColor(1, 127), QColor(Qt::black));
}

TEST(ImageResizeTo, AddTextWorksOffTheMainThread)
{
    QImage result;
    std::thread worker([&] { result = ImageResizeTo::addText(filled(100, 100, Qt::blue), "12:34"); });
    // The worker writes result by reference, so it may be read only after the join.
    worker.join();
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result.pixelColor(1, 99), kBand);
    EXPECT_EQ(result.pixelColor(1, 79), QColor(Qt::blue));
}

TEST(ImageResizeTo, ResizeDrawsTheWholeImage)
{
    QImage source = filled(40, 20, Qt::red);
    {
        QPainter p(&source);
        p.fillRect(20, 0, 20, 20, Qt::blue);
    }
    const QImage resized = ImageResizeTo::resizeTo(source, QSize(80, 60));
    ASSERT_EQ(resized.size(), QSize(80, 60));
    EXPECT_EQ(resized.pixelColor(5, 30), QColor(Qt::red));
    EXPECT_EQ(resized.pixelColor(75, 30), QColor(Qt::blue));
    // Fitting 40x20 into 80x60 with its proportions kept would give 80x40 and leave ten empty rows
    // above and below. Colour in rows 1 and 58 shows that the image is stretched instead.
    EXPECT_EQ(resized.pixelColor(5, 1), QColor(Qt::red));
    EXPECT_EQ(resized.pixelColor(75, 58), QColor(Qt::blue));
    EXPECT_EQ(source.size(), QSize(40, 20));
}

TEST(ImageResizeTo, ReverseMovesTheLeftmostColumnToTheRightEdge)
{
    QImage source = filled(40, 20, Qt::white);
    {
        QPainter p(&source);
        p.fillRect(0, 0, 1, 20, Qt::red);
        // A second coloured column proves that the order is reversed, 0 to 39 and 1 to 38, and not
        // just one edge moved.
        p.fillRect(1, 0, 1, 20, Qt::green);
    }
    const QImage mirrored = ImageResizeTo::reverseImage(source);
    ASSERT_EQ(mirrored.size(), QSize(40, 20));
    for (int y : {0, 10, 19}) {
        EXPECT_EQ(mirrored.pixelColor(39, y), QColor(Qt::red));
        EXPECT_EQ(mirrored.pixelColor(38, y), QColor(Qt::green));
        EXPECT_EQ(mirrored.pixelColor(0, y), QColor(Qt::white));
    }
    EXPECT_EQ(source.pixelColor(0, 0), QColor(Qt::red));
}

TEST(IKBBrowserItem, IdsCountUpAndTheTextIsThePath)
{
    const IKBBrowserItem first(filled(4, 4, Qt::red), "/Volumes/Lost/DCIM/IMG_0001.JPG", false);
    const IKBBrowserItem second(QImage(), "/tmp/b.png", true);
    // Each test runs in a process of its own: these are the first two items.
    EXPECT_EQ(first.imageID(), "-1");
    EXPECT_EQ(second.imageID(), "-2");
    EXPECT_EQ(first.imageUID(), first.imageID());
    EXPECT_EQ(first.imageTitle(), "/Volumes/Lost/DCIM/IMG_0001.JPG");
    EXPECT_EQ(first.fullImagePath(), "/Volumes/Lost/DCIM/IMG_0001.JPG");
    EXPECT_FALSE(first.isIcon());
    EXPECT_TRUE(second.isIcon());
    EXPECT_EQ(first.imageRepresentation().pixelColor(0, 0), QColor(Qt::red));
}
