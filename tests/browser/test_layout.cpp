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

#include <cmath>

namespace {

using Access = SVIphoneScanViewControllerTestAccess;

constexpr int kBand = 70;
constexpr int kTree = 220;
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
        const QSize face = page->homeBtn->icon().availableSizes().value(0);
        const int recoverX = w - 10 - face.width();
        const int homeX = recoverX - 8 - face.width();
        const int searchX = homeX - 8 - 40 - 6 - 180;
        expectFrames({
            {"blackGroundImageView", page->blackGroundImageView, {0, 0, w, h}},
            {"bgImgView", page->bgImgView, {0, 0, w, kBand}},
            {"splitView", page->splitView, {10, kBand + 10, w - 20, h - kBand - 20}},
            {"treeView", page->treeView, {0, 0, kTree, h - kBand - 20}, 11},
            {"rightPane", page->rightPane, {kTree, 0, paneWidth, h - kBand - 20}},
            {"IphontSelectedFilesInfo", page->IphontSelectedFilesInfo, {20, 37, searchX - 28, 20}, 11},
            {"homeBtn", page->homeBtn, {homeX, 31, face.width(), face.height()}},
            {"recoveryBtn", page->recoveryBtn, {recoverX, 31, face.width(), face.height()}},
        });
    }

    // The information panel beside the device picture, caption above value on each line.
    void expectInfoFrames(int listTop)
    {
        const int pw = page->rightPane->width();
        const int ph = page->rightPane->height();
        const int x = int(std::ceil(pw * 290.0 / 480.0)) + 20;
        expectFrames({
            {"listFileView", page->listFileView, {0, 0, pw, ph - listTop}},
            {"iTunesInfoPanel", page->iTunesInfoPanel, {x, ph - listTop - 60 - kInfoHeight, pw - x - 20, kInfoHeight}},
        });
        const QLabel *captions[] = {page->iTunesInfoFileName1, page->iTunesInfoUpdateDate1, page->iTunesInfoiOSVersion1,
                                    page->iTunesInfoSerialNumber1, page->iTunesInfoDeviceType1, page->iTunesInfoBackupVersion1};
        const QLabel *values[] = {page->iTunesInfoFileName2, page->iTunesInfoUpdateDate2, page->iTunesInfoiOSVersion2,
                                  page->iTunesInfoSerialNumber2, page->iTunesInfoDeviceType2, page->iTunesInfoBackupVersion2};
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
    QWidget *strip = Access::progressStrip(p);
    const int pw = page->rightPane->width();
    SVChangeBtn *stop = Access::stopBtn(p);
    SVChangeBtn *pause = Access::pauseBtn(p);
    const int stopWidth = faceWidth(stop, {"Stop"});
    const int pauseWidth = faceWidth(pause, {"Pause", "Continue"});
    const int stopX = pw - 10 - stopWidth;
    const int pauseX = stopX - 6 - pauseWidth;
    QLabel *remaining = Access::remainTimeField(p);
    QLabel *caption = Access::ScanRemainTimeField(p);
    QLabel *percent = Access::scanPrecentField(p);
    expectFrames({
        {"progressViewCase", strip, {0, page->rightPane->height() - kStrip, pw, kStrip}},
        {"stopBtn", stop, {stopX, 6, stopWidth, 24}, 11},
        {"pauseBtn", pause, {pauseX, 6, pauseWidth, 24}, 11},
        {"remainTimeField", remaining, {pauseX - 6 - remaining->width(), 9, remaining->width(), 18}, 11},
        {"ScanRemainTimeField", caption, {remaining->x() - 6 - caption->width(), 9, caption->width(), 18}, 11},
        {"scanPrecentField", percent, {caption->x() - 6 - percent->width(), 9, percent->width(), 18}, 11},
        {"scanProgressor", Access::scanProgressor(p), {10, 10, percent->x() - 16, 16}},
    });
    // Every text of the strip is whole.
    for (const QLabel *label : {remaining, caption, percent})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_GE(remaining->width(), remaining->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")));
    EXPECT_GE(Access::scanProgressor(p)->width(), 60);

    // Contacts: the table and the open detail pane share the list area.
    contact(L"Ann");
    select(category(kKindContacts));
    const int lw = page->listFileView->width();
    const int lh = page->listFileView->height();
    expectFrames({
        {"contactView", page->contactView, {0, 0, lw, lh}},
        {"contactTableView", page->contactTableView, {0, 0, lw - kPane, lh}, 11},
        {"contactInfoView", page->contactInfoView, {lw - kPane, 0, kPane, lh}},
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
        const int searchX = page->homeBtn->x() - 8 - 40 - 6 - 180;
        expectFrames({
            {"searchBtn", page->searchBtn, {searchX, 36, 180, 22}, 11},
            {"facebook", page->facebook, {20, 10, 80, 20}, 11},
            {"twitter", page->twitter, {104, 10, 80, 20}, 11},
            {"feedback", page->feedback, {188, 10, 80, 20}, 11},
        });
        EXPECT_LT(page->feedback->geometry().right(), page->IphontSelectedFilesInfo->x() + page->IphontSelectedFilesInfo->width());
        EXPECT_LE(page->recoveryBtn->geometry().right(), w - 10);

        select(category(kKindContacts));
        const int lw = page->listFileView->width();
        const int lh = page->listFileView->height();
        expectFrames({
            {"contactTableView", page->contactTableView, {0, 0, lw - kPane, lh}, 11},
            {"contactInfoView", page->contactInfoView, {lw - kPane, 0, kPane, lh}},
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
        const QRect list = page->listFileView->geometry();
        const double deviceRight = list.x() + list.width() * 290.0 / 480.0;
        const QRect panel = page->iTunesInfoPanel->geometry();
        EXPECT_GE(panel.x(), deviceRight) << size.width();
        EXPECT_TRUE(list.contains(panel)) << size.width();
        for (const QLabel *label : page->iTunesInfoPanel->findChildren<QLabel *>())
            EXPECT_TRUE(page->iTunesInfoPanel->rect().contains(label->geometry()));
    }
}

// A date column of a record table holds a full date at the home size.
TEST_F(BrowserLayout, DateColumnsFitAFullDate)
{
    browser->window->window()->show();
    file_(record(kRecordCall).text(kAttrDate, L"12-19-2026 07:59:02"));
    select(category(kKindCallHistory));
    ListInfoTableView *table = page->callHistoryTableView;
    const SVRecordColumnList &columns = page->callHistoryController->columns();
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
