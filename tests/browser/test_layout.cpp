// The browser page's frames and fonts in its window: at the home size the window has while a
// scan runs, and after the scan at the larger sizes the window may then take. Frames are y-up,
// each in its parent's points.
#include "BrowserPage.h"
#include "FrameTable.h"
#include "SVIphoneScanViewControllerTestAccess.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Geometry.h"
#include "platform/Localization.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVProgressView.h"
#include "ui/SVSpliteView.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <cmath>

namespace {


constexpr int kBand = 46;
constexpr int kTree = 280;
constexpr int kPane = 262;
constexpr int kStrip = 37;
constexpr int kInfoHeight = 264;

class BrowserLayout : public BrowserPage
{
protected:
    void resizeWindow(const QSize &size)
    {
        resizeWindowContent(browser->window->window(), browser->window->contentView(), size);
        QApplication::processEvents();
        ASSERT_EQ(page->view()->size(), size);
    }

    // The page, its lower band and the tree, at the page's size.
    void expectPageFrames()
    {
        const int w = page->view()->width();
        const int h = page->view()->height();
        const int paneWidth = w - 20 - kTree;
        const QSize face = PageAccess::homeBtn(*page)->icon().availableSizes().value(0);
        const int recoverX = w - 10 - face.width();
        const int homeX = recoverX - 8 - face.width();
        const int searchX = homeX - 8 - 40 - 6 - 180;
        expectFrames({
            {"blackGroundImageView", PageAccess::blackGroundImageView(*page), {0, 0, w, h}},
            {"bgImgView", PageAccess::bgImgView(*page), {0, 0, w, kBand}},
            {"splitView", PageAccess::splitView(*page), {10, kBand + 10, w - 20, h - kBand - 20}},
            {"treeView", PageAccess::treeView(*page), {0, 0, kTree, h - kBand - 20}, 11},
            {"rightPane", PageAccess::rightPane(*page), {kTree, 0, paneWidth, h - kBand - 20}},
            {"IphontSelectedFilesInfo", PageAccess::IphontSelectedFilesInfo(*page), {20, 13, searchX - 28, 20}, 11},
            {"homeBtn", PageAccess::homeBtn(*page), {homeX, 7, face.width(), face.height()}},
            {"recoveryBtn", PageAccess::recoveryBtn(*page), {recoverX, 7, face.width(), face.height()}},
        });
    }

    // The information panel beside the device picture, caption above value on each line.
    void expectInfoFrames(int listTop)
    {
        const int pw = PageAccess::rightPane(*page)->width();
        const int ph = PageAccess::rightPane(*page)->height();
        const int x = int(std::ceil(pw * 290.0 / 480.0)) + 20;
        expectFrames({
            {"listFileView", PageAccess::listFileView(*page), {0, 0, pw, ph - listTop}},
            {"iTunesInfoPanel", PageAccess::iTunesInfoPanel(*page),
             {x, ph - listTop - 60 - kInfoHeight, pw - x - 20, kInfoHeight}},
        });
        const SVIphoneScanViewController &p = *page;
        const QLabel *captions[] = {PageAccess::iTunesInfoFileName1(p), PageAccess::iTunesInfoUpdateDate1(p),
                                    PageAccess::iTunesInfoiOSVersion1(p), PageAccess::iTunesInfoSerialNumber1(p),
                                    PageAccess::iTunesInfoDeviceType1(p), PageAccess::iTunesInfoBackupVersion1(p)};
        const QLabel *values[] = {PageAccess::iTunesInfoFileName2(p), PageAccess::iTunesInfoUpdateDate2(p),
                                  PageAccess::iTunesInfoiOSVersion2(p), PageAccess::iTunesInfoSerialNumber2(p),
                                  PageAccess::iTunesInfoDeviceType2(p), PageAccess::iTunesInfoBackupVersion2(p)};
        const int width = pw - x - 20;
        int y = 0;
        for (int line = 0; line < 6; ++line) {
            SCOPED_TRACE(line);
            const int height = line == 0 ? 22 : 18;
            const int pixels = line == 0 ? 14 : 11;
            expectFrames({
                {"caption", captions[line], {0, kInfoHeight - y - height, width, height}, pixels},
                {"value", values[line], {0, kInfoHeight - y - 2 * height, width, height}, pixels},
            });
            y += 2 * height + 8;
        }
    }

    BrowserLayout() = default;
};

int faceWidth(const SVChangeBtn *face, std::initializer_list<const char *> titles)
{
    int width = 70;
    for (const char *title : titles)
        width = std::max(width, face->fontMetrics().horizontalAdvance(L(title)) + 24);
    return width;
}

TEST_F(BrowserLayout, DuringTheScanAtTheHomeSize)
{
    browser->window->window()->show();
    QApplication::processEvents();
    ASSERT_EQ(page->view()->size(), QSize(896, 583));
    expectPageFrames();
    expectInfoFrames(kStrip - 2);

    // The strip: the faces from the right, then the texts, the bar in what is left.
    SVIphoneScanViewController &p = *page;
    QWidget *strip = PageAccess::progressStrip(p);
    const int pw = PageAccess::rightPane(*page)->width();
    SVChangeBtn *stop = PageAccess::stopBtn(p);
    SVChangeBtn *pause = PageAccess::pauseBtn(p);
    const int stopWidth = faceWidth(stop, {"Stop"});
    const int pauseWidth = faceWidth(pause, {"Pause", "Continue"});
    const int stopX = pw - 10 - stopWidth;
    const int pauseX = stopX - 6 - pauseWidth;
    QLabel *remaining = PageAccess::remainTimeField(p);
    QLabel *caption = PageAccess::ScanRemainTimeField(p);
    QLabel *percent = PageAccess::scanPrecentField(p);
    expectFrames({
        {"progressViewCase", strip, {0, PageAccess::rightPane(*page)->height() - kStrip, pw, kStrip}},
        {"stopBtn", stop, {stopX, 6, stopWidth, 24}, 11},
        {"pauseBtn", pause, {pauseX, 6, pauseWidth, 24}, 11},
        {"remainTimeField", remaining, {pauseX - 6 - remaining->width(), 9, remaining->width(), 18}, 11},
        {"ScanRemainTimeField", caption, {remaining->x() - 6 - caption->width(), 9, caption->width(), 18}, 11},
        {"scanPrecentField", percent, {caption->x() - 6 - percent->width(), 9, percent->width(), 18}, 11},
        {"scanProgressor", PageAccess::scanProgressor(p), {10, 10, percent->x() - 16, 16}},
    });
    // Every text of the strip is whole.
    for (const QLabel *label : {remaining, caption, percent})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_GE(remaining->width(), remaining->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")));
    EXPECT_GE(PageAccess::scanProgressor(p)->width(), 60);

    // Contacts: the table and the open detail pane share the list area.
    contact(L"Ann");
    select(category(kKindContacts));
    const int lw = PageAccess::listFileView(*page)->width();
    const int lh = PageAccess::listFileView(*page)->height();
    expectFrames({
        {"contactView", PageAccess::contactView(*page), {0, 0, lw, lh}},
        {"contactTableView", PageAccess::contactTableView(*page), {0, 0, lw - kPane, lh}, 11},
        {"contactInfoView", PageAccess::contactInfoView(*page), {lw - kPane, 0, kPane, lh}},
    });
}

TEST_F(BrowserLayout, AfterTheScanAtTheHomeSizeAndLarger)
{
    browser->window->window()->show();
    contact(L"Ann");
    finish();
    for (const QSize size : {QSize(896, 583), QSize(1100, 750), QSize(1280, 800)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resizeWindow(size);
        select(tree->getRootNode().get());
        expectPageFrames();
        expectInfoFrames(0);
        const int w = page->view()->width();
        const int h = page->view()->height();
        const int searchX = PageAccess::homeBtn(*page)->x() - 8 - 40 - 6 - 180;
        // The root page's links, one above the other under the information panel (60 points below
        // the list's top, 264 high), in the page's points.
        const int linkX = 10 + kTree + PageAccess::iTunesInfoPanel(*page)->x();
        const int linkY = h - (10 + 60 + kInfoHeight + 16) - 20;
        expectFrames({
            {"searchBtn", PageAccess::searchBtn(*page), {searchX, 12, 180, 22}, 11},
            {"facebook", PageAccess::facebook(*page), {linkX, linkY, 80, 20}, 11},
            {"twitter", PageAccess::twitter(*page), {linkX, linkY - 22, 80, 20}, 11},
            {"feedback", PageAccess::feedback(*page), {linkX, linkY - 44, 80, 20}, 11},
        });
        const QRect list(PageAccess::listFileView(*page)->mapTo(page->view(), QPoint()), PageAccess::listFileView(*page)->size());
        for (const QWidget *link : {PageAccess::facebook(*page), PageAccess::twitter(*page), PageAccess::feedback(*page)})
            EXPECT_TRUE(list.contains(link->geometry())) << "links stay on the root page's list area";
        EXPECT_LE(PageAccess::recoveryBtn(*page)->geometry().right(), w - 10);

        select(category(kKindContacts));
        const int lw = PageAccess::listFileView(*page)->width();
        const int lh = PageAccess::listFileView(*page)->height();
        expectFrames({
            {"contactTableView", PageAccess::contactTableView(*page), {0, 0, lw - kPane, lh}, 11},
            {"contactInfoView", PageAccess::contactInfoView(*page), {lw - kPane, 0, kPane, lh}},
        });
    }
}

// The information never lies over the device picture of the root page's background, which is
// stretched over the list area with the device between 190 and 290 of its 480 points.
TEST_F(BrowserLayout, BackupInformationStandsBesideTheDevicePicture)
{
    browser->window->window()->show();
    finish();
    for (const QSize size : {QSize(896, 583), QSize(1280, 800)}) {
        resizeWindow(size);
        select(tree->getRootNode().get());
        const QRect list = PageAccess::listFileView(*page)->geometry();
        const double deviceRight = list.x() + list.width() * 290.0 / 480.0;
        const QRect panel = PageAccess::iTunesInfoPanel(*page)->geometry();
        EXPECT_GE(panel.x(), deviceRight) << size.width();
        EXPECT_TRUE(list.contains(panel)) << size.width();
        for (const QLabel *label : PageAccess::iTunesInfoPanel(*page)->findChildren<QLabel *>())
            EXPECT_TRUE(PageAccess::iTunesInfoPanel(*page)->rect().contains(label->geometry()));
    }
}

// The category names are whole in the tree at the home size, the longest with a two-digit count.
TEST_F(BrowserLayout, CategoryNamesFitTheTree)
{
    browser->window->window()->show();
    for (int i = 0; i < 12; ++i)
        mediaFile(kRecordAttachment, 10);
    file_(record(kRecordBookmark));
    finish();
    QTreeView *tree = PageAccess::treeView(*page);
    tree->expandAll();
    QApplication::processEvents();
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    int rows = 0;
    for (QModelIndex index = tree->model()->index(0, 0); index.isValid(); index = tree->indexBelow(index), ++rows) {
        const int right = tree->visualRect(index).x() + tree->itemDelegate()->sizeHint(option, index).width();
        EXPECT_LE(right, tree->viewport()->width()) << index.data().toString().toStdString();
    }
    EXPECT_EQ(rows, 3);
}

// A date column of a record table holds a full date at the home size.
TEST_F(BrowserLayout, DateColumnsFitAFullDate)
{
    browser->window->window()->show();
    file_(record(kRecordCall).text(kAttrDate, L"12-19-2026 07:59:02"));
    select(category(kKindCallHistory));
    ListInfoTableView *table = PageAccess::callHistoryTableView(*page);
    const SVRecordColumnList &columns = PageAccess::callHistoryController(*page)->columns();
    int dates = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!isDateColumn(columns[i]))
            continue;
        ++dates;
        const int column = SVRecordTableModel::kFirstNamedColumn + int(i);
        EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(QStringLiteral("12-19-2026 07:59:02")) + 8);
        EXPECT_EQ(table->model()->data(table->model()->index(0, column)).toString(), QStringLiteral("12-19-2026 07:59:02"));
    }
    EXPECT_EQ(dates, 1);
}

} // namespace
