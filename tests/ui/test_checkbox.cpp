/*
 * Compares pixels from separate places that draw a check box against one reference drawn by the
 * painter itself, so the bundle images and the styled widget cannot drift from it unnoticed. The
 * painter numbers its states 0 for unchecked, 1 for checked and 2 for partly checked, and the
 * tests pass those numbers along. The cell delegate is tested by geometry and by real mouse events
 * sent to a table's viewport.
 */
#include "EventHelpers.h"

#include "platform/Bundle.h"
#include "ui/SVCheckBoxPainter.h"
#include "ui/SVCheckBoxStyle.h"
#include "ui/SVCheckCell.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyleOption>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The reference picture: the box alone on a transparent square of the painter's own side length,
// in the pixel format the other images are brought to before comparing.
QImage paintedBox(int state)
{
    QImage image(SVCheckBoxPainter::kSide, SVCheckBoxPainter::kSide, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so without the fill the comparisons
    // would depend on leftover memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    SVCheckBoxPainter::paint(painter, QRectF(image.rect()), state);
    return image;
}

} // namespace

// The tree's check images and the lists' check column show the same box in each state.
TEST(SVCheckBoxPainter, TreeImagesCarryTheListBox)
{
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    const std::pair<const char *, int> images[] = {
        {"unselected.png", 0}, {"selected.png", 1}, {"selectedSome.png", 2}, {"un_picture", 0}, {"m_picture", 1}};
    for (const auto &[name, state] : images) {
        SCOPED_TRACE(name);
        // QImage equality also compares the format, hence the conversion; a missing image stays
        // null through it and stops at the assertion below.
        const QImage tree = Bundle::imageNamed(QLatin1String(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(tree.isNull());
        // Just the top left square is compared, so an image may be larger than the box.
        EXPECT_EQ(tree.copy(0, 0, SVCheckBoxPainter::kSide, SVCheckBoxPainter::kSide), paintedBox(state));
    }
    // Guards the loop above: a painter that drew the same box for these states could otherwise
    // still match.
    EXPECT_NE(paintedBox(0), paintedBox(1));
    EXPECT_NE(paintedBox(1), paintedBox(2));
}

TEST(SVCheckCell, BoxSitsInTheMiddleOfItsCell)
{
    // The margins are (24 - 16) / 2 = 4 and (18 - 16) / 2 = 1; the second case adds them to the
    // cell's origin, giving 14 and 37.
    EXPECT_EQ(SVCheckCell::boxRect(QRect(0, 0, 24, 18)), QRect(4, 1, 16, 16));
    EXPECT_EQ(SVCheckCell::boxRect(QRect(10, 36, 24, 18)), QRect(14, 37, 16, 16));
}

// A click on the box toggles the row's check; a click beside it, or on a disabled cell, does not.
TEST(SVCheckCell, ClickOnTheBoxTogglesTheCheck)
{
    QStandardItemModel model(1, 2);
    auto *item = new QStandardItem;
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    model.setItem(0, 0, item);
    QTableView view;
    view.setModel(&model);
    // The view does not take ownership of a delegate, so the delegate is made its child.
    view.setItemDelegateForColumn(0, new SVCheckCell(&view));
    view.setColumnWidth(0, 24);
    view.verticalHeader()->setDefaultSectionSize(18);
    view.resize(200, 100);
    view.show();
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the view.
    const QRect cell = view.visualRect(model.index(0, 0));
    const QPointF centre = SVCheckCell::boxRect(cell).center();
    const auto click = [&](QPointF at) {
        sendMouse(view.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, at);
        sendMouse(view.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    };
    click(centre);
    EXPECT_EQ(item->checkState(), Qt::Checked);
    // One pixel in from the cell's corner lies in the margin left of the box.
    click(QPointF(cell.x() + 1, cell.y() + 1));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    click(centre);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    item->setEnabled(false);
    click(centre);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
}

// A check box widget with the shared style shows the same box as the lists and the trees.
TEST(SVCheckBoxStyle, CheckBoxWidgetsShowTheSameBox)
{
    // Qt's own values differ from the painter's: PartiallyChecked is 1 and Checked is 2 in Qt, so
    // the states are paired by hand and not cast.
    for (const auto &[checkState, state] : {std::pair{Qt::Unchecked, 0}, {Qt::Checked, 1}, {Qt::PartiallyChecked, 2}}) {
        SCOPED_TRACE(state);
        QCheckBox box(QStringLiteral("name.jpg"));
        box.setTristate(true);
        box.setCheckState(checkState);
        box.setStyle(SVCheckBoxStyle::shared());
        box.resize(120, 20);
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        ASSERT_EQ(indicator.size(), QSize(SVCheckBoxPainter::kSide, SVCheckBoxPainter::kSide));
        QImage shown(box.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the widget's background out, leaving
        // transparent pixels around the box as in the reference.
        box.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(shown.copy(indicator), paintedBox(state));
    }
}
