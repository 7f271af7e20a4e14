#include "ui/SVImageAndTextCell.h"
#include "ui/SVTextCell.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {
// Clears the two globals on entry and again on scope exit, so neither an earlier test nor an
// assertion that returns early can pass state on.
struct FlagReset
{
    FlagReset() { imageAndTextFlag = 0, bSelected = false; }
    ~FlagReset() { imageAndTextFlag = 0, bSelected = false; }
};

QPixmap solidPixmap(int w, int h, QColor color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// The first row of view's model painted unselected by cell onto a white canvas of size.
QImage paintFirstRow(const SVImageAndTextCell &cell, const QTreeView &view, const QSize &size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(QPoint(0, 0), size);
    option.state &= ~QStyle::State_Selected;
    {
        QPainter painter(&canvas);
        cell.paint(&painter, option, view.model()->index(0, 0));
    }
    return canvas;
}

// Remembers every check-state hand-over and toggles only when the click hit the image.
class CheckModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Reports success for a check state without storing it; only the counters change. Since
    // bSelected is read here, the cell must have decided the hit before it calls setData.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role == Qt::CheckStateRole) {
            ++handOvers;
            if (bSelected)
                ++toggles;
            return true;
        }
        return QStandardItemModel::setData(index, value, role);
    }
    int handOvers = 0;
    int toggles = 0;
};
}

// With an image, x is 10 + 3 = 13 for the image and 13 + 16 = 29 for the text, leaving 200 - 19 =
// 181 in width. The flag then sets the vertical shift.
TEST(SVImageAndTextCell, DrawLayoutTable)
{
    FlagReset reset;
    const QRectF frame(10, 100, 200, 40);
    const QSizeF icon(16, 16);
    // Image bottom in the flipped row: 100 + ceil((40 + 16) / 2) = 128, so its top is 112.
    struct Case
    {
        const char *what;
        int flag;
        bool hasImage;
        bool backupList;
        QPointF imageTopLeft;
        QRectF textFrame;
        int flagAfter;
    };
    // Flag 1 lifts the image by one, to 111. Its text moves down by 30 and shrinks to 10 in the
    // backup list, but keeps the full frame in the disk table. Without an image the text takes the
    // full width and the flag is left as it was; drawing an image resets it to 0.
    const Case cases[] = {
        {"flag 0", 0, true, false, {13, 112}, {29, 104, 181, 40}, 0},
        {"device row, backup list", 1, true, true, {13, 111}, {29, 130, 181, 10}, 0},
        {"device row, disk table", 1, true, false, {13, 111}, {29, 100, 181, 40}, 0},
        {"group row", 2, true, false, {13, 112}, {29, 105, 181, 40}, 0},
        {"leaf row", 3, true, false, {13, 112}, {29, 105, 181, 40}, 0},
        {"no image, flag 0", 0, false, false, {}, {10, 130, 200, 10}, 0},
        {"no image, flag 1", 1, false, true, {}, {10, 130, 200, 10}, 1},
        {"no image, flag 3", 3, false, false, {}, {10, 130, 200, 10}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        imageAndTextFlag = c.flag;
        const auto layout = SVImageAndTextCell::layoutForDraw(frame, icon, c.hasImage, c.backupList);
        EXPECT_EQ(layout.drawsImage, c.hasImage);
        if (c.hasImage) {
            EXPECT_EQ(layout.imageTopLeft, c.imageTopLeft);
        }
        EXPECT_EQ(layout.textFrame, c.textFrame);
        EXPECT_EQ(imageAndTextFlag, c.flagAfter);
    }
}

// The image starts at 20 + 3 = 23, and its top is (21 - 16) / 2 = 2.5 rounded up to 3. The title
// takes the rest: 23 + 16 = 39, and 120 - 39 = 81 wide. Without an image both rectangles are null.
TEST(SVImageAndTextCell, ImageAndTitleRects)
{
    const QRectF bounds(20, 0, 100, 21);
    EXPECT_EQ(SVImageAndTextCell::imageRectForBounds(bounds, {16, 16}, true), QRectF(23, 3, 16, 16));
    EXPECT_EQ(SVImageAndTextCell::titleRectForBounds(bounds, {16, 16}, true), QRectF(39, 0, 81, 21));
    EXPECT_TRUE(SVImageAndTextCell::imageRectForBounds(bounds, {16, 16}, false).isNull());
    EXPECT_TRUE(SVImageAndTextCell::titleRectForBounds(bounds, {16, 16}, false).isNull());
}

// Flag 2 hits strictly between 24 and 37 and flag 3 strictly between 86 and 99; the end points
// miss. With flag 0 the limit is inclusive: 28 hits and 28.5 misses, or 20 and 20.5 without an
// image. A hit with flag 2 or 3 resets the flag, and a miss keeps it.
TEST(SVImageAndTextCell, TrackMouseTable)
{
    FlagReset reset;
    const QRectF cell(20, 0, 150, 20);
    struct Case
    {
        int flag;
        qreal x;
        bool hasImage;
        bool selected;
        int flagAfter;
    };
    const Case cases[] = {
        {2, 30, true, true, 0},    {2, 40, true, false, 2},   {2, 24, true, false, 2},  {2, 37, true, false, 2},
        {2, 24.5, true, true, 0},  {2, 36.9, true, true, 0},  {3, 86, true, false, 3},  {3, 99, true, false, 3},
        {3, 87, true, true, 0},    {3, 98.5, true, true, 0},  {3, 30, true, false, 3},  {0, 28, true, true, 0},
        {0, 28.5, true, false, 0}, {1, 10, true, true, 1},    {0, 20, false, true, 0},  {0, 20.5, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " x " << c.x);
        imageAndTextFlag = c.flag;
        // Starts as the opposite of the expected result, so the call must really write it.
        bSelected = !c.selected;
        EXPECT_TRUE(SVImageAndTextCell::trackMouse(c.x, cell, 16, c.hasImage));
        EXPECT_EQ(bSelected, c.selected);
        EXPECT_EQ(imageAndTextFlag, c.flagAfter);
    }
}

// The order matters: the hook sets the flag, tracking turns flag and position into bSelected, and
// only then does the model get the check state.
TEST(SVImageAndTextCell, ViewClicksRunTheHookDecideAndHandOver)
{
    FlagReset reset;
    CheckModel model;
    model.appendRow(new QStandardItem("Pictures"));
    QTreeView view;
    view.setModel(&model);
    view.setRootIsDecorated(false);
    view.resize(300, 100);
    SVImageAndTextCell cell;
    cell.setImage(solidPixmap(13, 13, Qt::black));
    int hooks = 0;
    cell.setShouldTrackCell([&](SVImageAndTextCell &, const QModelIndex &index) {
        ++hooks;
        EXPECT_EQ(index.row(), 0);
        // Selects the 24 to 37 range, so the click at 30 is a hit and the one at 40 a miss.
        imageAndTextFlag = 2;
    });
    view.setItemDelegate(&cell);
    const QModelIndex index = model.index(0, 0);
    const QRect rect = view.visualRect(index);

    const auto click = [&](qreal x, Qt::MouseButton button) {
        const QPointF pos(x, rect.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, pos, view.viewport()->mapToGlobal(pos), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, view.viewport()->mapToGlobal(pos), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &press);
        QCoreApplication::sendEvent(view.viewport(), &release);
    };
    click(30, Qt::LeftButton);
    EXPECT_TRUE(bSelected);
    EXPECT_EQ(imageAndTextFlag, 0);
    EXPECT_EQ(model.toggles, 1);
    EXPECT_TRUE(view.selectionModel()->isSelected(index)) << "the click still selects the row";

    click(40, Qt::LeftButton);
    EXPECT_FALSE(bSelected);
    // The miss leaves the hook's flag in place and still reaches the model, which is why handOvers
    // rises to 2 while toggles stays at 1.
    EXPECT_EQ(imageAndTextFlag, 2);
    EXPECT_EQ(model.handOvers, 2);
    EXPECT_EQ(model.toggles, 1);

    click(30, Qt::RightButton);
    // Still 2 from the left clicks: a right click runs neither the hook nor the hand-over.
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(model.handOvers, 2);
    // The view doesn't own its delegate, and the cell, declared later, is destroyed first, so the
    // view has to let go of it here.
    view.setItemDelegate(nullptr);
}

TEST(SVImageAndTextCell, PaintDrawsTheHookImageAndResetsTheFlag)
{
    FlagReset reset;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("iPhone"));
    QTreeView view;
    view.setModel(&model);
    SVImageAndTextCell cell;
    cell.setInBackupListTable(true);
    cell.setWillDisplayCell([](SVImageAndTextCell &c, const QModelIndex &) {
        c.setImage(solidPixmap(10, 10, Qt::red));
        imageAndTextFlag = 1;
    });

    const QImage canvas = paintFirstRow(cell, view, QSize(200, 60));
    EXPECT_EQ(imageAndTextFlag, 0);
    // Image bottom at ceil((60 + 10) / 2) = 35, one point up for a device row: rows 24..33.
    EXPECT_EQ(canvas.pixelColor(5, 24), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 33), QColor(Qt::red));
    EXPECT_NE(canvas.pixelColor(5, 34), QColor(Qt::red));
    EXPECT_NE(canvas.pixelColor(5, 23), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(2, 28), QColor(Qt::white));
}

// Top and bottom rows holding dark pixels in the columns [left, right), or (-1, -1).
std::pair<int, int> inkRows(const QImage &image, int left, int right)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(SVImageAndTextCell, DeviceRowTextIsCentredOnItsIconOutsideTheBackupList)
{
    FlagReset reset;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("Data"));
    QTreeView view;
    view.setModel(&model);
    struct Case { const char *what; bool backupList; bool centred; };
    const Case cases[] = {{"disk list", false, true}, {"backup list", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SVImageAndTextCell cell;
        cell.setInBackupListTable(c.backupList);
        cell.setWillDisplayCell([](SVImageAndTextCell &cell, const QModelIndex &) {
            cell.setImage(solidPixmap(32, 32, Qt::black));
            imageAndTextFlag = 1;
        });
        const QImage canvas = paintFirstRow(cell, view, QSize(200, 72));
        const auto [iconTop, iconBottom] = inkRows(canvas, 3, 35);
        const auto [textTop, textBottom] = inkRows(canvas, 36, 200);
        ASSERT_GE(iconTop, 0);
        ASSERT_GE(textTop, 0);
        const int offset = (textTop + textBottom) - (iconTop + iconBottom);
        if (c.centred)
            EXPECT_LE(std::abs(offset), 4) << "text " << textTop << ".." << textBottom;
        else
            EXPECT_GE(textTop, 30) << "the backup list's text stays 30 points down";
    }
}

TEST(SVImageAndTextCell, SizeHintMakesRoomForTheImage)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("Contacts"));
    QStyleOptionViewItem option;
    SVImageAndTextCell plain;
    SVImageAndTextCell withImage;
    withImage.setImage(solidPixmap(16, 16, Qt::blue));
    const int base = plain.sizeHint(option, model.index(0, 0)).width();
    // The hint grows by exactly the image's width; the 3-pixel margin before the image is not
    // added.
    EXPECT_EQ(withImage.sizeHint(option, model.index(0, 0)).width(), base + 16);
}

TEST(SVTextCell, DrawsSevenPointsIn)
{
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The item has no text, so its background colour alone marks where drawing begins: column 6
    // stays white and column 7 is the first black one.
    item->setData(QColor(Qt::black), Qt::BackgroundRole);
    model.appendRow(item);
    SVTextCell cell;
    QImage canvas(60, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 20);
    {
        QPainter painter(&canvas);
        cell.paint(&painter, option, model.index(0, 0));
    }
    EXPECT_EQ(canvas.pixelColor(6, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(7, 10), QColor(Qt::black));
}
