// Where the start page, the backup list in it, the preferences window and the about view put
// their widgets at the default size, in y-up points.
#include "AppTestSupport.h"
#include "FrameTable.h"

#include "app/SVAbout.h"
#include "platform/Bundle.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

struct SVAboutTestAccess
{
    static QLabel *titleInfo(const SVAbout &about) { return about.titleInfo; }
    static QLabel *copyRight(const SVAbout &about) { return about.copyRight; }
    static QLabel *imgView1(const SVAbout &about) { return about.imgView1; }
    static QLabel *imgView2(const SVAbout &about) { return about.imgView2; }
};

namespace {

// Serves the main thread until every enumeration of backups has ended.
bool serveUntilEnumerated(const SVIphoneDiskViewController &page)
{
    const QDeadlineTimer deadline(20000);
    while ((page.isFindingDevices() || SVIphoneDiskViewController::runningEnumerations() > 0) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !page.isFindingDevices();
}

class StartWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.setM_mainWindowController(&controller);
        controller.awakeFromNib();
        app.awakeFromNib();
        controller.window()->show();
        list = controller.GetiPhoneDiskViewController();
    }
    void TearDown() override { app.setM_mainWindowController(nullptr); }

    // The build's bundle, with its images and engines, before the controller loads them.
    struct BuildBundle
    {
        BuildBundle() { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
    } bundle;
    SVAppController app;
    SVMainWindowController controller;
    SVIphoneDiskViewController *list = nullptr;

    // Also without a window manager a window of its own opens over the main window's middle
    // (each half rounded down: a point off on either axis).
    void expectCentredOverMainWindow(const QWidget *window) const
    {
        const QWidget *main = controller.window();
        const QPoint middle = main->mapToGlobal(QPoint(main->width() / 2, main->height() / 2));
        const QPoint own = window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
        EXPECT_LE((own - middle).manhattanLength(), 2) << window->objectName().toStdString();
    }
};

} // namespace

TEST_F(StartWindow, ModeButtonsLinksAndTextArea)
{
    ASSERT_EQ(controller.contentView()->size(), QSize(896, 583));
    expectFrames({
        {"bgImgView", controller.bgImgView, {0, 0, 896, 583}},
        {"btnDel", controller.btnDel, {24, 447, 150, 120}},
        {"btnDeep", controller.btnDeep, {198, 447, 150, 120}},
        {"btnLostPart", controller.btnLostPart, {372, 447, 150, 120}},
        {"btnIPhone", controller.btnIPhone, {546, 447, 150, 120}},
        {"btnResume", controller.btnResume, {720, 447, 150, 120}},
        {"lineBox", controller.lineBox, {24, 435, 848, 2}},
        {"delFontView", controller.delFontView, {24, 36, 848, 391}},
        {"wordView", controller.wordView, {0, 0, 848, 391}},
        {"facebook", controller.facebook, {584, 8, 90, 20}, 11},
        {"twitter", controller.twitter, {680, 8, 90, 20}, 11},
        {"feedback", controller.feedback, {776, 8, 90, 20}, 11},
    });
}

TEST_F(StartWindow, BackupListWithItsHint)
{
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(serveUntilEnumerated(*list));
    expectFrames({
        {"DiskTop", list->DiskTop, {0, 365, 848, 26}, 18},
        {"DiskBottom", list->DiskBottom, {0, 329, 848, 34}, 11},
        {"deviceTableView", list->getDiskTableView(), {0, 0, 682, 325}},
        {"scanBtn", list->scanBtn, {698, 0, 150, 120}},
        {"pBackupHint", list->pBackupHint, {0, 0, 682, 325}},
        {"pBackupHintStr", list->pBackupHintStr, {0, 0, 682, 325}, 18},
    });
    // The password window is never shown; only its labels' font is fixed.
    EXPECT_EQ(list->PasswrodLable1->font().pixelSize(), 12);
    EXPECT_EQ(list->PasswrodLable2->font().pixelSize(), 12);
    // The header's titles fit their columns (none squeezed or cut), and the columns the table.
    EXPECT_LE(list->getDiskTableView()->horizontalHeader()->length(), list->getDiskTableView()->viewport()->width());
    const QHeaderView *header = list->getDiskTableView()->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < header->count(); ++column) {
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(metrics.horizontalAdvance(title) + 12, header->sectionSize(column)) << title.toStdString();
    }
}

TEST_F(StartWindow, PreferencesWindow)
{
    app.clickShowPreferenceWindow();
    ASSERT_EQ(app.preferencesWindow->size(), QSize(440, 270));
    expectFrames({
        {"preferencesImageView", app.preferencesImageView, {20, 186, 64, 64}},
        {"interfaceTitle", app.interfaceTitle, {100, 236, 320, 18}, 11},
        {"interfaceTextField", app.interfaceTextField, {116, 208, 90, 22}, 11},
        {"languageBox", app.languageBox, {210, 208, 160, 22}, 11},
        {"settingTitle", app.settingTitle, {100, 176, 320, 18}, 11},
        {"selcetedRawScanTypeBtn", app.selcetedRawScanTypeBtn, {116, 152, 310, 20}, 11},
        {"selcetedOpenFolderBtn", app.selcetedOpenFolderBtn, {116, 128, 310, 20}, 11},
        {"updateTitle", app.updateTitle, {100, 96, 320, 18}, 11},
        {"updateText", app.updateText, {116, 74, 310, 18}, 11},
        {"cancelBtn", app.cancelBtn, {240, 18, 84, 26}},
        {"okBtn", app.okBtn, {336, 18, 84, 26}},
    });
    EXPECT_FALSE(app.preferencesImageView->pixmap().isNull());
    expectCentredOverMainWindow(app.preferencesWindow);
    app.clickPreferenceCancel();
}

TEST_F(StartWindow, AboutViewAtItsStart)
{
    app.clickAbout();
    const SVAbout &about = *app.aboutView;
    ASSERT_EQ(about.size(), QSize(360, 300));
    const QSize top = Bundle::pixmapNamed(QStringLiteral("View1")).size();
    const QSize bottom = Bundle::pixmapNamed(QStringLiteral("View2")).size();
    ASSERT_FALSE(top.isEmpty());
    ASSERT_FALSE(bottom.isEmpty());
    expectFrames({
        {"titleInfo", SVAboutTestAccess::titleInfo(about), {0, 65, 360, 103}, 11},
        {"link", about.homeLink(), {0, 50, 7 * 17, 15}, 11},
        {"link2", about.productLink(), {0, 30, 7 * 16, 15}, 11},
        {"copyRight", SVAboutTestAccess::copyRight(about), {0, 0, 360, 30}, 11},
        {"imgView1", SVAboutTestAccess::imgView1(about), {0, 300 - top.height(), top.width(), top.height()}},
        {"imgView2", SVAboutTestAccess::imgView2(about), {0, 0, bottom.width(), bottom.height()}},
    });
    EXPECT_EQ(about.creditsField()->font().pixelSize(), 11);
    expectCentredOverMainWindow(app.aboutWindow);
    app.aboutWindow->hide();
}
