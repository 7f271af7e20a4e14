/*
 * Tests the small custom views by sending them synthetic input and by rendering them into images.
 * Keyboard tests read posted notifications from a log, drawing tests sample pixels inside and
 * outside the expected shapes, and menu tests count the visible popup menus after right clicks.
 * The helpers below are shared by these tests and keep no state between them.
 */
#include "EventHelpers.h"
#include "NotificationLog.h"
#include "RenderOutput.h"

#include "ui/SVDrawBoundView.h"
#include "ui/SVMovView.h"
#include "ui/SVPDFView.h"
#include "ui/SVScanView.h"
#include "ui/SVSpliteView.h"
#include "ui/SVTextView.h"
#include "ui/SVThumImgView.h"
#include "ui/SVWhriteView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QVideoWidget>

#include <gtest/gtest.h>

namespace {
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent pixels lets the tests tell painted areas from untouched ones by
    // their alpha.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// An open QMenu is a top-level widget of its own, so it is looked for in the application's list
// and not among a view's children.
int openMenus()
{
    int menus = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        menus += qobject_cast<QMenu *>(w) && w->isVisible();
    return menus;
}

void rightClick(QWidget *w)
{
    sendMouse(w, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton);
    // A mouse event delivered straight to a widget does not bring a context menu event with it, so
    // one is sent here. This way both a press handler and a context menu handler would be noticed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(w, &menu);
}
}

TEST(SelectAllViews, CtrlAPostsOnceOtherKeysNothing)
{
    SVDrawBoundView bound;
    SVThumImgView thumb;
    for (QWidget *view : {static_cast<QWidget *>(&bound), static_cast<QWidget *>(&thumb)}) {
        SCOPED_TRACE(view->metaObject()->className());
        EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
        // A new log for each view keeps the first view's entry out of the second view's count.
        NotificationLog log({"MenuSelectedAllArray"});
        typeKey(view, Qt::Key_A, Qt::NoModifier, "a");
        typeKey(view, Qt::Key_B, Qt::ControlModifier, QString(QChar(2)));
        // Ctrl+Shift+A carries the same control character as Ctrl+A, so a view that looked only at
        // the text would wrongly post here. The two keys before it rule out a match on the letter
        // or on Ctrl alone.
        typeKey(view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(1)));
        EXPECT_TRUE(log.entries.empty());
        typeKey(view, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
        // The assertion stops the test here if nothing was posted, since front() on an empty log
        // is undefined.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_FALSE(log.entries.front().hasObject);
    }
}

TEST(SVDrawBoundView, OuterAndInnerFrame)
{
    SVDrawBoundView view;
    view.resize(200, 100);
    const QImage image = render(view);
    saveRender(image, "draw-bound-view.png");
    const auto inked = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    EXPECT_TRUE(inked(100, 0));
    EXPECT_TRUE(inked(0, 50));
    EXPECT_TRUE(inked(199, 50));
    // Either of two neighbouring pixels may carry the inner line, so the check does not depend on
    // how the edge is rounded.
    EXPECT_TRUE(inked(100, 6) || inked(100, 5));
    EXPECT_TRUE(inked(194, 50) || inked(193, 50));
    EXPECT_FALSE(inked(100, 50));
    // x 3 lies in the gap between the outer frame at 0 and the inner one about 6 pixels in.
    EXPECT_FALSE(inked(3, 50));
}

TEST(SVThumImgView, SecondImageReplacesTheFirstAlsoWhenTransparent)
{
    SVThumImgView view;
    view.resize(108, 66);
    EXPECT_EQ(SVThumImgView::imageFrame(66), QRectF(4, 1, 100, 64));
    QImage red(50, 32, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage clear(50, 32, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    {
        QPainter p(&clear);
        // The 50x32 image is shown at twice its size from x 4, so its blue half covers 4 to 54 and
        // its clear half 54 to 104. Hence 20 must be blue, and 90 must show nothing, not even the
        // earlier red.
        p.fillRect(0, 0, 25, 32, Qt::blue);
    }
    view.setImage(red);
    EXPECT_EQ(render(view).pixelColor(54, 33), QColor(Qt::red));
    view.setImage(clear);
    const QImage shown = render(view);
    EXPECT_EQ(shown.pixelColor(20, 33), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(shown.pixel(90, 33)), 0) << "the first image still shows";
    // x 2 is in the margin left of the frame, which starts at 4.
    EXPECT_EQ(qAlpha(shown.pixel(2, 33)), 0);
}

TEST(PlainViews, BackgroundsAndDivider)
{
    SVScanView black;
    black.resize(20, 20);
    // QColor compares alpha too, so the view must have painted this pixel opaque.
    EXPECT_EQ(render(black).pixelColor(10, 10), QColor(Qt::black));
    SVWhriteView white;
    white.resize(20, 20);
    EXPECT_EQ(render(white).pixelColor(10, 10), QColor(Qt::white));
    SVSpliteView split(Qt::Vertical);
    EXPECT_EQ(split.handleWidth(), 0);
    EXPECT_EQ(split.orientation(), Qt::Vertical);
}

TEST(SVTextView, ShowsPlainTextThatCannotBeSelectedEditedOrMenued)
{
    SVTextView view;
    view.resize(300, 200);
    view.setPlainText("<b>bold?</b>\nsecond line");
    EXPECT_EQ(view.toPlainText(), "<b>bold?</b>\nsecond line");
    // Double click, drag and Ctrl+A are three separate ways to select text. Mouse events go to the
    // viewport, where a scroll area receives them, and keys go to the view itself.
    sendMouse(view.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(view.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    // A move has no button that caused it; the held left button is passed as state, which makes it
    // a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, 40), view.viewport()->mapToGlobal(QPointF(200, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drag);
    sendMouse(view.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, {200, 40});
    typeKey(&view, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    typeKey(&view, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_EQ(view.toPlainText(), "<b>bold?</b>\nsecond line");
    rightClick(view.viewport());
    EXPECT_EQ(openMenus(), 0);
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(PreviewViews, RightClicksOpenNoMenu)
{
    SVPDFView pdf;
    pdf.resize(200, 200);
    rightClick(pdf.viewport());
    EXPECT_EQ(pdf.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(pdf.openFile("/nonexistent/file.pdf"));

    SVMovView movie;
    movie.resize(320, 240);
    movie.setMovie("/nonexistent/clip.mov");
    // The path is kept even though no such file exists.
    EXPECT_EQ(movie.movie(), "/nonexistent/clip.mov");
    for (QWidget *w : movie.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        rightClick(w);
        EXPECT_EQ(w->contextMenuPolicy(), Qt::NoContextMenu) << w->metaObject()->className();
    }
    // Counted once at the end, this covers the clicks on the PDF view and on the movie view's
    // children.
    EXPECT_EQ(openMenus(), 0);
}
