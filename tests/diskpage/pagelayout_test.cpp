// The disk page's placement of its children by y-up frames, as the page's height changes.
#include "disk/SVDiskPageLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(DiskPageLayoutFrames, ChildrenKeepTheirYUpFramesWhenTheParentGrows)
{
    QWidget parent;
    parent.resize(896, 583);
    parent.show();
    auto *page = new QWidget(&parent);
    auto *layout = new SVDiskPageLayout(page);
    layout->fillParent();
    page->show();
    EXPECT_EQ(page->geometry(), QRect(0, 0, 896, 583));

    auto *fixed = new QWidget(page);
    auto *fromTop = new QWidget(page);
    layout->place(fixed, QRect(88, 412, 66, 64));
    layout->place(fromTop, [](const QSize &size) { return QRect(22, size.height() - 60, 852, 30); });
    EXPECT_EQ(fixed->geometry(), QRect(88, 107, 66, 64));
    EXPECT_EQ(fromTop->geometry(), QRect(22, 30, 852, 30));

    parent.resize(896, 586);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 896, 586));
    EXPECT_EQ(fixed->geometry(), QRect(88, 110, 66, 64)) << "the y-up frame holds: 3 points lower";
    EXPECT_EQ(fromTop->geometry(), QRect(22, 30, 852, 30)) << "measured from the top";

    // A later frame replaces the earlier one; a deleted child is forgotten. A hidden page
    // catches up when it is shown again.
    layout->place(fixed, QRect(154, 412, 66, 64));
    delete fromTop;
    page->hide();
    parent.resize(896, 583);
    page->show();
    EXPECT_EQ(fixed->geometry(), QRect(154, 107, 66, 64));
}
