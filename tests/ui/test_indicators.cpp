/*
 * Tests the two progress indicators both through their state and through rendered pixels. The
 * progress bar is checked first as pure geometry from barRect and then as painted output, so a
 * wrong pixel can be told from a wrong rectangle. The busy animation is checked through its
 * animation object: what runs after construction, what replaces it, and how showing and hiding the
 * view affect it.
 */
#include "RenderOutput.h"

#include "platform/Bundle.h"
#include "ui/FlashView.h"
#include "ui/SVProgressView.h"

#include <QCoreApplication>
#include <QImage>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>

namespace {
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first. The empty render flags leave
    // out child widgets and the window background.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool isBarBlue(QColor c)
{
    return c.blue() > 240 && c.red() < 120 && c.green() > 140 && c.green() < 170;
}
}

TEST(SVProgressView, BarWidths)
{
    struct Case
    {
        float value;
        qreal width;   // 0: trough only
    };
    // The widths match 200 * value - 4 with a minimum of 2: 0.5 gives 96, while 0.02 would give 0
    // and becomes 2. Zero and values above 1 give no bar, but a negative value gives the minimum.
    const Case cases[] = {{0, 0}, {0.01f, 2}, {0.5f, 96}, {1, 196}, {1.5f, 0}, {-0.2f, 2}, {0.02f, 2}, {0.03f, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QRectF bar = SVProgressView::barRect(c.value, 200, 20);
        if (c.width == 0) {
            EXPECT_TRUE(bar.isNull());
            continue;
        }
        EXPECT_NEAR(bar.width(), c.width, 1e-4);
        EXPECT_EQ(bar.x(), 2);
        EXPECT_EQ(bar.y(), 1);
        EXPECT_EQ(bar.height(), 16.5);
    }
    EXPECT_NEAR(SVProgressView::barRect(0.05f, 200, 20).width(), 6, 1e-4);
}

TEST(SVProgressView, RenderShowsTroughAndBarByPixel)
{
    SVProgressView view;
    view.resize(200, 20);
    EXPECT_EQ(view.progressValue(), 0);
    view.setProgressValue(0.5f);
    EXPECT_EQ(view.progressValue(), 0.5f);
    const QImage half = render(view);
    saveRender(half, "progress-half.png");
    EXPECT_TRUE(isBarBlue(half.pixelColor(50, 10))) << half.pixelColor(50, 10).name().toStdString();
    // At 0.5 the bar runs from x 2 to 98, so 95 lies just inside it and 110 in the bare trough.
    EXPECT_TRUE(isBarBlue(half.pixelColor(95, 10)));
    EXPECT_EQ(half.pixelColor(110, 10), QColor(168, 168, 168));
    EXPECT_EQ(half.pixelColor(150, 10), QColor(168, 168, 168));

    view.setProgressValue(1.5f);
    const QImage over = render(view);
    EXPECT_EQ(over.pixelColor(50, 10), QColor(168, 168, 168));
}

TEST(FlashView, OneRotationAtATimeAndRender)
{
    // The view loads its pixmaps in its constructor, so the bundle path has to be set before.
    Bundle::setRootPath(SALVANE_BUILD_BUNDLE);
    FlashView view;
    view.resize(view.sizeHint());
    QVariantAnimation *first = view.rotationAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->state(), QAbstractAnimation::Running);
    // 864000 turns of 100 ms last 24 hours.
    EXPECT_EQ(first->loopCount(), 864000);
    EXPECT_EQ(first->duration(), 100);
    EXPECT_DOUBLE_EQ(first->endValue().toDouble(), 2 * M_PI);

    // Each call deletes the animation before it, so first dangles from here on and must not be
    // used again.
    view.startFlash();
    view.startFlash();
    EXPECT_EQ(view.findChildren<QVariantAnimation *>().size(), 1);
    QVariantAnimation *current = view.rotationAnimation();
    EXPECT_EQ(current->state(), QAbstractAnimation::Running);
    EXPECT_EQ(current->loopCount(), -1);
    // There and back: a full turn, then reversed.
    EXPECT_DOUBLE_EQ(current->keyValueAt(0.5).toDouble(), 2 * M_PI);
    EXPECT_DOUBLE_EQ(current->endValue().toDouble(), 0);

    saveRender(render(view), "busy-animation.png");

    // The animation already runs before the first show, which therefore changes nothing; only
    // hiding pauses it.
    view.show();
    view.hide();
    EXPECT_EQ(current->state(), QAbstractAnimation::Paused);
    view.show();
    EXPECT_EQ(current->state(), QAbstractAnimation::Running);
}
