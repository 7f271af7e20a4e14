/*
 * Checks where sheets, alerts and file panels appear relative to their window. A window that
 * implements SheetPositioner may shift the proposed rectangle, given in coordinates whose y grows
 * upwards, and the sheet then hangs centred from the top edge of the result. The first test checks
 * that arithmetic alone; the others show real widgets and compare global positions.
 */
#include "platform/Panels.h"
#include "platform/Sheets.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A main window that lowers its sheets as a page of the program does.
class LoweringWindow : public QMainWindow, public SheetPositioner
{
public:
    // The last test expects this default as the panel's offset.
    qreal lowered = 61;
    // Since y grows upwards here, subtracting moves the sheet down on the screen.
    QRectF positionSheet(const QRectF &proposed) const override { return proposed.translated(0, -lowered); }
};

// A main window placed off the screen's centre, so that centring on the screen is told apart.
struct Shown {
    LoweringWindow window;
    Shown()
    {
        window.resize(600, 400);
        window.move(window.screen()->availableGeometry().topLeft() + QPoint(30, 40));
        window.show();
    }
    // Mapped from the widget's own origin, so a title bar or frame is not counted.
    QRect client() const { return QRect(window.mapToGlobal(QPoint(0, 0)), window.size()); }
};

// x is 100 + (896 - 420) / 2 = 338. Lowered by 61, y is 50 + (583 - 522) = 111. The narrower
// rectangle starts 100 further in and is as wide as the sheet, so x is 100 + 100 + 0 = 200.
TEST(Sheets, OriginHangsFromTheChosenRectangleCentredOnIt)
{
    const QRect window(100, 50, 896, 583);
    const struct
    {
        const char *what;
        QRectF chosen;
        QPoint expected;
    } cases[] = {
        {"the proposed top edge", QRectF(0, 583, 896, 0), QPoint(338, 50)},
        {"lowered by 61", QRectF(0, 522, 896, 0), QPoint(338, 111)},
        {"lowered by 4", QRectF(0, 579, 896, 0), QPoint(338, 54)},
        {"a narrower rectangle", QRectF(100, 583, 420, 0), QPoint(200, 50)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sheets::sheetOrigin(window, c.chosen, QSize(420, 130)), c.expected) << c.what;
}

TEST(Sheets, SheetAppearsWhereItsWindowPutsItEveryTimeItIsShown)
{
    Shown main;
    QDialog sheet(&main.window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.setFixedSize(420, 130);
    Sheets::placeAsSheet(&sheet);
    // placeAsSheet() is called once but the offset changes before each show, so the position must
    // be worked out anew every time.
    for (qreal lowered : {61.0, 57.0, 4.0}) {
        main.window.lowered = lowered;
        sheet.show();
        EXPECT_EQ(sheet.frameGeometry().topLeft(),
                  main.client().topLeft() + QPoint((600 - 420) / 2, int(lowered)))
            << lowered;
        sheet.hide();
    }
}

TEST(Sheets, AlertIsCentredOverTheMainWindowWithOrWithoutAParent)
{
    Shown main;
    // With no parent, the box has to find the main window by itself.
    for (QWidget *parent : {static_cast<QWidget *>(&main.window), static_cast<QWidget *>(nullptr)}) {
        QMessageBox box(parent);
        box.setText(QStringLiteral("The scan could not start."));
        Sheets::centreOverWindow(&box, parent);
        box.show();
        // Within a few pixels: a message box settles its size while it is shown.
        const QPoint offset = box.frameGeometry().center() - main.client().center();
        EXPECT_LE(offset.manhattanLength(), 4) << (parent ? "with" : "without") << " a parent";
        box.hide();
    }
}

TEST(Sheets, FilePanelOpensAsASheetOfItsWindow)
{
    Shown main;
    QPoint at;
    // chooseFolder() blocks in its own event loop, so the timer is set first and fires inside it.
    // Rejecting the dialog is what lets the call return. If no dialog is found, at stays (0, 0)
    // and the check below fails.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            at = dialog->frameGeometry().topLeft() - main.client().topLeft();
            dialog->reject();
        }
    });
    Panels::chooseFolder(&main.window, QStringLiteral("Choose"), QStringLiteral("/"));
    EXPECT_EQ(at.y(), 61);
}

} // namespace
