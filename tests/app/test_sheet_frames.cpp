// Where the backup recovery sheet and the two-button question put their parts, and where a
// sheet hangs over the main window, at their default sizes.
#include "AppTestSupport.h"
#include "FrameTable.h"

#include "backup/SVBackupRecoverySheet.h"
#include "platform/Bundle.h"
#include "ui/SVAlert.h"
#include "ui/SVProgressView.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(SheetFrames, BackupRecoverySheet)
{
    QWidget window;
    window.resize(896, 583);
    window.show();
    SVBackupRecoverySheet sheet(&window, [] {});
    sheet.showSheet();
    ASSERT_EQ(sheet.size(), QSize(420, 110));
    expectFrames({
        {"recoverProgressor", sheet.recoverProgressor(), {20, 66, 330, 14}},
        {"recoverPrecent", sheet.recoverPrecent(), {360, 62, 44, 22}, 11},
        {"recoverRemainTimeField", sheet.recoverRemainTimeField(), {20, 22, 280, 22}, 11},
        {"stopButton", sheet.stopButton(), {316, 18, 84, 28}, 11},
    });
    EXPECT_GE(sheet.stopButton()->width(), sheet.stopButton()->sizeHint().width());
    sheet.endSheet();
}

// The question's layout follows its texts; what is fixed is its font and that every part shows
// whole: buttons as large as their titles, none over the message, Cancel (the default) last.
TEST(SheetFrames, TwoButtonQuestion)
{
    QWidget window;
    window.resize(896, 583);
    window.show();
    SVAlert alert(QStringLiteral("Go back to the backup list? The records found will be cleared."), QStringLiteral("Cancel"),
                  QStringLiteral("Back "), &window);
    alert.show();
    const QLabel *message = alert.findChild<QLabel *>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->font().pixelSize(), 13);
    EXPECT_TRUE(message->font().bold());
    for (const QPushButton *button : {alert.cancelButton(), alert.stopButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->sizeHint().height());
        EXPECT_TRUE(alert.rect().contains(button->geometry()));
        EXPECT_FALSE(button->geometry().intersects(message->geometry()));
    }
    EXPECT_LT(alert.stopButton()->geometry().right(), alert.cancelButton()->geometry().left());
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    alert.hide();
}

// On the backup browser (page 1) a sheet hangs 61 points below the content's top edge,
// centred across the window.
TEST(SheetFrames, SheetHangsBelowTheBrowsersBar)
{
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    SVAppController app;
    SVMainWindowController controller;
    app.setM_mainWindowController(&controller);
    controller.awakeFromNib();
    controller.window()->show();
    app.setCurrentPage(Page::List);
    SVBackupRecoverySheet sheet(controller.window(), [] {});
    sheet.showSheet();
    const QWidget *window = controller.window();
    const QPoint windowTop = window->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(sheet.pos().y(), windowTop.y() + 61);
    EXPECT_EQ(sheet.pos().x(), windowTop.x() + (window->width() - sheet.width()) / 2);
    sheet.endSheet();
    app.setM_mainWindowController(nullptr);
}
