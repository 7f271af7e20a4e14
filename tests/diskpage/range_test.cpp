// The sector range of the scan-options window: its rules as tables, the bar's handles, and
// the window's fields and bar kept in step.
#include "disk/CDragButton.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVSectorRange.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The bar limits are set before the length, because the sectors per pixel are worked out from the
// bar's width when the length arrives.
SVSectorRange rangeOf(int64_t count, float maxRightX = 500)
{
    SVSectorRange range;
    range.setBarLimits(0, maxRightX);
    range.setPartitionLength(count);
    return range;
}

TEST(SectorRange, APartitionGetsWholeSectorsPerPixelAndAtLeastOne)
{
    struct Case {
        int64_t count;
        float maxRightX;
        int64_t perPixel;
    };
    // The step is the count divided by the width, cut to a whole number and at least 1. For
    // 1,000,999 sectors over 500 pixels that is 2001.998, so 2001. The floor of 1 keeps later
    // divisions by the step valid for an empty partition.
    const Case cases[] = {
        {1'000'000, 500, 2000},
        {1'000'999, 500, 2001},        // truncated toward zero
        {3'000'000'000, 500, 6'000'000},
        {100, 500, 1},                 // smaller than the bar
        {0, 500, 1},
        {1'000, 0, 1'000},             // a bar without width divides by one
    };
    for (const Case &c : cases) {
        SVSectorRange range = rangeOf(c.count, c.maxRightX);
        EXPECT_EQ(range.sectorsPerPixel, c.perPixel) << c.count;
        // Setting a length also selects the whole partition, from 0 up to the count, which is the
        // exclusive end.
        EXPECT_EQ(range.startScanSector, 0);
        EXPECT_EQ(range.endScanSector, c.count);
        EXPECT_EQ(range.partitionLength, c.count);
    }
}

TEST(SectorRange, HandlesGiveSectorsOfWholePixels)
{
    // start and end are the sectors expected from the handles; barLeft and barRight are the
    // positions handed back after the limits are applied.
    struct Case {
        int64_t count;
        float left, right;
        int64_t start, end;
        float barLeft, barRight;
    };
    // A sector is the whole part of the position times the step: 10.7 gives pixel 10, and 10 *
    // 2000 is 20,000, while the bar keeps 10.7. For 1,000,999 sectors, 499.9 gives 499 * 2001 =
    // 998,499. Pixel 500 would give 1,000,500, short of the count, so the right edge stands for
    // the count itself.
    const Case cases[] = {
        {1'000'000, 0, 250, 0, 500'000, 0, 250},
        {1'000'000, 0, 500, 0, 1'000'000, 0, 500},
        {1'000'000, 10.7f, 500, 20'000, 1'000'000, 10.7f, 500},
        {1'000'000, -4, 620, 0, 1'000'000, 0, 500},        // held at the limits
        {1'000'999, 0, 499.9f, 0, 998'499, 0, 499.9f},      // the end only at the right edge
        {1'000'999, 0, 500, 0, 1'000'999, 0, 500},
        {3'000'000'000, 400, 499, 2'400'000'000, 2'994'000'000, 400, 499},
        {100, 250, 300, 100, 100, 250, 300},                // one sector per pixel, held to the partition
    };
    for (const Case &c : cases) {
        // A fresh range for each case, so no selection carries over from the one before.
        SVSectorRange range = rangeOf(c.count);
        const SVSectorRange::BarSelection bar = range.handlesMoved(c.left, c.right);
        EXPECT_EQ(range.startScanSector, c.start) << c.count << " " << c.left;
        EXPECT_EQ(range.endScanSector, c.end) << c.count << " " << c.right;
        EXPECT_FLOAT_EQ(bar.left, c.barLeft);
        EXPECT_FLOAT_EQ(bar.right, c.barRight);
    }
}

TEST(SectorRange, TypedSectorsFollowTheFieldRules)
{
    // tag 0 types into the start field and tag 1 into the end field. shown is the text that must
    // replace what was typed; when it is empty the field keeps the user's text.
    struct Case {
        const char *name;
        int64_t count;
        std::optional<int64_t> startBefore;   // typed first, when given
        int tag;
        const char *text;
        std::optional<QString> shown;
        int64_t start, end;
        float barLeft, barRight;
    };
    const std::optional<QString> none;
    // A start that is empty, negative or not below the end falls back to 0; an end that is empty,
    // above the count or not above the start falls back to the count. The bar is the sector
    // divided by the step, 2000 for the first cases, with at least 22 pixels between the handles.
    // Start 999,000 gives 499.5 and is held at 478. End 990,010 gives 495.005, so the right side
    // is pushed to 495 + 22 = 517, past the bar.
    const Case cases[] = {
        {"start inside", 1'000'000, {}, 0, "500000", none, 500'000, 1'000'000, 250, 500},
        {"start with a fraction", 1'000'000, {}, 0, "12.9", none, 12, 1'000'000, 0.006f, 500},
        {"start emptied", 1'000'000, {}, 0, "", QStringLiteral("0"), 0, 1'000'000, 0, 500},
        {"start equal to the end", 1'000'000, {}, 0, "1000000", QStringLiteral("0"), 0, 1'000'000, 0, 500},
        {"start above the end", 1'000'000, {}, 0, "1200000", QStringLiteral("0"), 0, 1'000'000, 0, 500},
        {"start below zero", 1'000'000, {}, 0, "-5", QStringLiteral("0"), 0, 1'000'000, 0, 500},
        {"start near the end keeps the bar inside", 1'000'000, {}, 0, "999000", none, 999'000, 1'000'000, 478, 500},
        {"end inside", 1'000'000, 500'000, 1, "750000", none, 500'000, 750'000, 250, 375},
        {"end emptied", 1'000'000, {}, 1, "", QStringLiteral("1000000"), 0, 1'000'000, 0, 500},
        {"end above the count", 1'000'000, {}, 1, "1000001", QStringLiteral("1000000"), 0, 1'000'000, 0, 500},
        {"end equal to the start", 1'000'000, 500'000, 1, "500000", QStringLiteral("1000000"), 500'000, 1'000'000, 250, 500},
        {"end just above a start near the end", 1'000'000, 990'000, 1, "990010", none, 990'000, 990'010, 495, 517},
        {"end close to a start at zero", 1'000'000, {}, 1, "3000", none, 0, 3'000, 0, 22},
        {"start above 2^31", 3'000'000'000, {}, 0, "2147483648", none, 2'147'483'648, 3'000'000'000, 357.913941f, 500},
        {"end above 2^31", 3'000'000'000, 2'147'483'648, 1, "2999999999", none, 2'147'483'648, 2'999'999'999, 357, 499.99999f},
        {"end one above the count", 3'000'000'000, {}, 1, "3000000001", QStringLiteral("3000000000"), 0, 3'000'000'000, 0, 500},
    };
    for (const Case &c : cases) {
        SVSectorRange range = rangeOf(c.count);
        // The earlier start goes in through startTyped() as a user would enter it, so the end is
        // judged against a start that passed the same rules.
        if (c.startBefore)
            range.startTyped(QString::number(*c.startBefore));
        const SVSectorRange::Typed typed =
            c.tag == 0 ? range.startTyped(QString::fromLatin1(c.text)) : range.endTyped(QString::fromLatin1(c.text));
        // An optional comparison: no replacement text and an empty replacement text would count as
        // different results.
        EXPECT_EQ(typed.shown, c.shown) << c.name;
        EXPECT_EQ(range.startScanSector, c.start) << c.name;
        EXPECT_EQ(range.endScanSector, c.end) << c.name;
        // The positions are rounded quotients, hence a tolerance. At 0.001 it still tells the
        // 0.006 of start 12 from 0.
        EXPECT_NEAR(typed.bar.left, c.barLeft, 0.001) << c.name;
        EXPECT_NEAR(typed.bar.right, c.barRight, 0.001) << c.name;
    }
}

TEST(SectorRange, FieldNumbersAreReadWholeAndExact)
{
    // The largest 64-bit value must come back unchanged, which a detour through double would not
    // manage.
    EXPECT_EQ(SVSectorRange::sectorValue(QStringLiteral("9223372036854775807")), INT64_MAX);
    // A number too large for 64 bits is held at the maximum instead of wrapping to a negative
    // sector.
    EXPECT_EQ(SVSectorRange::sectorValue(QStringLiteral("99999999999999999999")), INT64_MAX);
    EXPECT_EQ(SVSectorRange::sectorValue(QStringLiteral(" 4294967297 ")), 4'294'967'297);
    // The fraction is cut off, not rounded, and text without a number counts as 0.
    EXPECT_EQ(SVSectorRange::sectorValue(QStringLiteral("12.9")), 12);
    EXPECT_EQ(SVSectorRange::sectorValue(QStringLiteral("abc")), 0);
}

// The notifications of "MoveViewControl" a bar posted.
struct Moves {
    // One pair of left and right positions for each notification, in the order posted.
    std::vector<std::pair<float, float>> posted;
    QObject observer;
    Moves()
    {
        // The callback captures this and writes to posted, so a Moves object must not be copied or
        // moved once it is made.
        NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("MoveViewControl"), [this](const Notification &n) {
            posted.emplace_back(n.userInfo.value(QStringLiteral("LeftX")).toFloat(), n.userInfo.value(QStringLiteral("RightX")).toFloat());
        });
    }
};

TEST(DragButton, HandlesStopAtTheLimitsAndTwentyTwoPixelsApart)
{
    // hoverX chooses the handle and dragTo moves it. They use different coordinates because the
    // view itself shifts and shrinks during a drag in the window, while the parent stays put.
    struct Case {
        const char *name;
        float hoverX;              // in the view, y 8
        float leftX, rightX;       // the selection before the drag
        float dragTo;              // in the parent
        bool posts;
        float left, right;
    };
    // The 22 pixel gap gives the odd results: the left handle stops at 500 - 22 = 478 and the
    // right one at 0 + 22. The hit areas lie at the ends of the view, not at the selection, so a
    // hover at 3 takes the left handle even when leftX is 100. 493 is the first position of the
    // right area, and 7.5 is just past the left one.
    const Case cases[] = {
        {"left handle to 250", 3, 0, 500, 250, true, 250, 500},
        {"left handle past the right one", 3, 0, 500, 495, true, 478, 500},
        {"left handle left of zero", 3, 100, 500, -30, true, 0, 500},
        {"right handle to 250", 497, 0, 500, 250, true, 0, 250},
        {"right handle past the left one", 497, 0, 500, 5, true, 0, 22},
        {"right handle past the end", 497, 0, 300, 640, true, 0, 500},
        {"right handle on its left edge", 493, 0, 500, 400, true, 0, 400},
        {"the middle of the bar", 250, 0, 500, 100, false, 0, 500},
        {"just right of the left hit area", 7.5f, 0, 500, 100, false, 0, 500},
    };
    for (const Case &c : cases) {
        QWidget box;
        box.resize(502, CDragButton::g_dragHight);
        CDragButton bar(QRectF(0, 0, 500, CDragButton::g_dragHight), &box);
        // Setting the fields directly changes the selection but not the view, which stays 500
        // pixels wide at x 0.
        bar.m_leftX = c.leftX;
        bar.m_rightX = c.rightX;
        // Made after the bar is set up, so what it records comes from the hover and the drag
        // below.
        Moves moves;
        // The move without a button decides which handle is held. A drag that follows a hover
        // outside both areas changes nothing and posts nothing.
        bar.mouseMoved(QPointF(c.hoverX, 8));
        bar.mouseDragged(QPointF(c.dragTo, 8));
        // This has to be an assertion that stops the test, since posted[0] is read below.
        ASSERT_EQ(moves.posted.size(), c.posts ? 1u : 0u) << c.name;
        EXPECT_FLOAT_EQ(bar.m_leftX, c.left) << c.name;
        EXPECT_FLOAT_EQ(bar.m_rightX, c.right) << c.name;
        if (c.posts) {
            EXPECT_FLOAT_EQ(moves.posted[0].first, c.left) << c.name;
            EXPECT_FLOAT_EQ(moves.posted[0].second, c.right) << c.name;
        }
    }
}

TEST(DragButton, TheTrackNeverDragsAndHitAreasCountTheirEdges)
{
    QWidget box;
    box.resize(502, CDragButton::g_dragHight);
    CDragButton track(QRectF(0, 0, 500, CDragButton::g_dragHight), &box);
    // With this off the hover does not pick a handle, although 3 lies inside the left area, and so
    // the drag has nothing to move.
    track.bNeedDrag = false;
    Moves moves;
    track.mouseMoved(QPointF(3, 8));
    track.mouseDragged(QPointF(250, 8));
    EXPECT_FALSE(track.leftDragFlag());
    EXPECT_TRUE(moves.posted.empty());

    EXPECT_EQ(track.leftDragRect(), QRectF(0, 0, 7, 17));
    // The right area is as wide as the left one and ends at the view's edge: 500 - 7 = 493.
    EXPECT_EQ(track.rightDragRect(), QRectF(493, 0, 7, 17));
    // Points on the right and bottom edges count as inside, while 7.01 is already out.
    EXPECT_TRUE(CDragButton::rectContainPt(QRectF(0, 0, 7, 17), QPointF(7, 17)));
    EXPECT_TRUE(CDragButton::rectContainPt(QRectF(0, 0, 7, 17), QPointF(0, 0)));
    EXPECT_FALSE(CDragButton::rectContainPt(QRectF(0, 0, 7, 17), QPointF(7.01, 3)));
}

// The window as the user meets it: its fields, the bar moved by real mouse events, typing.
class RangeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle root is in place before the window is first shown, and TearDown clears it so
        // that it does not reach other tests.
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        window.showWindow();
    }
    void TearDown() override { Bundle::setRootPath({}); }

    // Qt emits textEdited for user input but not for setText(), so both steps are needed for the
    // window to react as it does to typing.
    void type(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        emit field->textEdited(text);
    }
    // at is in the target's own coordinates and the global point is worked out at the time of the
    // call, so it follows the bar after it has moved. A move event names no button of its own; the
    // held ones are passed in buttons.
    void mouse(QWidget *target, QEvent::Type kind, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(kind, at, target->mapToGlobal(at), kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // As a member it is constructed before SetUp sets the bundle root and destroyed after TearDown
    // has cleared it.
    SVFilterOptWindowController window;
};

TEST_F(RangeWindow, OpeningSelectsTheWholePartition)
{
    window.setPartitionLength(1'000'000);
    EXPECT_FLOAT_EQ(window.m_maxRightX, 500);
    // 1,000,000 sectors over the 500 pixel bar; the drag test below uses this step of 2000
    // throughout.
    EXPECT_EQ(window.sectorsPerPixel, 2000);
    EXPECT_EQ(window.startSectorText->text(), QStringLiteral("0"));
    EXPECT_EQ(window.endSectorText->text(), QStringLiteral("1000000"));
    // With everything selected the draggable bar covers the track behind it exactly.
    EXPECT_EQ(window.dragButton->geometry(), QRect(0, 0, 500, 17));
    EXPECT_EQ(window.bgButton->geometry(), QRect(0, 0, 500, 17));
    EXPECT_FALSE(window.scanParamFlag);
}

TEST_F(RangeWindow, DraggingAHandleWithTheMouseMovesTheFieldsAndTheSelection)
{
    window.setPartitionLength(1'000'000);
    CDragButton *bar = window.dragButton;
    // The move without a button comes first because it picks the handle; 497 lies in the right
    // area, which spans 493 to 500.
    mouse(bar, QEvent::MouseMove, QPointF(497, 8), Qt::NoButton);
    mouse(bar, QEvent::MouseButtonPress, QPointF(497, 8), Qt::LeftButton);
    // Pixel 250 times 2000 gives sector 500,000, and the bar's view shrinks to the selection, 250
    // pixels wide.
    mouse(bar, QEvent::MouseMove, QPointF(250, 8), Qt::LeftButton);
    EXPECT_EQ(window.endScanSector, 500'000);
    EXPECT_EQ(window.endSectorText->text(), QStringLiteral("500000"));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 250, 17));
    mouse(bar, QEvent::MouseMove, QPointF(245, 8), Qt::LeftButton);   // the view has moved under the pointer
    // The bar still starts at x 0, so 245 in the bar is also 245 in the parent: 245 * 2000 =
    // 490,000.
    EXPECT_EQ(window.endScanSector, 490'000);
    mouse(bar, QEvent::MouseButtonRelease, QPointF(245, 8), Qt::NoButton);

    // The release ended the first drag, so a new hover is needed to switch to the left handle.
    mouse(bar, QEvent::MouseMove, QPointF(2, 8), Qt::NoButton);
    mouse(bar, QEvent::MouseButtonPress, QPointF(2, 8), Qt::LeftButton);
    // The sector comes from whole pixel 10, giving 20,000, and the view is placed at x 10 as well.
    mouse(bar, QEvent::MouseMove, QPointF(10.7, 8), Qt::LeftButton);
    EXPECT_EQ(window.startScanSector, 20'000);
    EXPECT_EQ(window.startSectorText->text(), QStringLiteral("20000"));
    EXPECT_EQ(bar->geometry().x(), 10);
    mouse(bar, QEvent::MouseMove, QPointF(600, 8), Qt::LeftButton);
    EXPECT_FLOAT_EQ(bar->m_leftX, 245 - 22) << "stops 22 pixels before the right handle";
    // The right handle is still at 245 from the first drag, so the left one stops at 223, which is
    // sector 446,000.
    EXPECT_EQ(window.startScanSector, 223 * 2000);
}

TEST_F(RangeWindow, TypedSectorsAboveTwoToTheThirtyOneStayExact)
{
    window.setPartitionLength(3'000'000'000);
    EXPECT_EQ(window.endSectorText->text(), QStringLiteral("3000000000"));
    // At 6,000,000 sectors per pixel this start lies at 499.99, too close to the right edge for a
    // bar 22 pixels wide. The view is drawn from 478, but the sector itself stays as typed.
    type(window.startSectorText, QStringLiteral("2999999990"));
    EXPECT_EQ(window.startScanSector, 2'999'999'990);
    EXPECT_EQ(window.startSectorText->text(), QStringLiteral("2999999990"));
    EXPECT_EQ(window.dragButton->geometry(), QRect(478, 0, 22, 17)) << "kept inside the bar";
    type(window.endSectorText, QStringLiteral("2999999999"));
    EXPECT_EQ(window.endScanSector, 2'999'999'999);
    // Typing the end places the left side anew from the start sector, at whole pixel 499 instead
    // of the 478 used above.
    EXPECT_EQ(window.dragButton->geometry(), QRect(499, 0, 22, 17)) << "g_minWidth wide from the start, past the bar";
    // This equals the start, which would leave an empty range, so the end goes back to the full
    // count and the field shows it.
    type(window.endSectorText, QStringLiteral("2999999990"));
    EXPECT_EQ(window.endSectorText->text(), QStringLiteral("3000000000"));
    EXPECT_EQ(window.endScanSector, 3'000'000'000);
    // An emptied start field is filled with 0 again, so the field and the range do not drift
    // apart.
    type(window.startSectorText, QString());
    EXPECT_EQ(window.startSectorText->text(), QStringLiteral("0"));
    EXPECT_EQ(window.startScanSector, 0);
}

} // namespace
