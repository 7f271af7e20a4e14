/*
 * Positions dialogs over their window each time they are shown. Both placement functions attach a
 * ShowWatcher, which lets the dialog process its show event and then runs a callback that works
 * out the origin. The callbacks look up the target window at show time, not at attachment, and
 * finish in moveOnScreen(), which fits the dialog to the available screen area.
 */
#include "Sheets.h"

#include "Geometry.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

// Runs place on every show of the watched dialog, after the dialog has taken its size for the
// show (a message box sizes itself then) and before it reaches the screen.
class ShowWatcher : public QObject
{
public:
    // The dialog becomes the QObject parent and so owns the watcher, which is why callers keep no
    // pointer to it.
    ShowWatcher(QWidget *dialog, std::function<void(QWidget *)> place)
        : QObject(dialog), m_place(std::move(place))
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || m_delivering)
            return false;
        // Sending the event again passes through this same filter; the flag lets that inner pass
        // reach the dialog instead of recursing.
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        m_place(static_cast<QWidget *>(watched));
        // The dialog has already handled the event, so it is stopped here to avoid a second
        // delivery.
        return true;
    }

private:
    std::function<void(QWidget *)> m_place;
    bool m_delivering = false;
};

QRect clientFrame(const QWidget *window)
{
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

void moveOnScreen(QWidget *dialog, const QPoint &origin, const QWidget *over)
{
    const QScreen *screen = over ? over->screen() : dialog->screen();
    // Uses the size with window decorations, because move() places the frame's corner, not the
    // client area's.
    const QRect frame(origin, dialog->frameGeometry().size());
    dialog->move(screen ? keptOnScreen(frame, screen->availableGeometry()).topLeft() : origin);
}

} // namespace

namespace Sheets {

QPoint sheetOrigin(const QRect &windowFrame, const QRectF &chosen, const QSize &sheetSize)
{
    const QRectF flipped = flipFrame(chosen, windowFrame.height());
    // A flipped rectangle at x 0, 800 wide, with a 400 wide sheet gives left 200; a wider sheet
    // gives a negative left and overhangs both sides equally.
    const qreal left = flipped.x() + (flipped.width() - sheetSize.width()) / 2;
    return windowFrame.topLeft() + QPoint(qRound(left), qRound(flipped.y()));
}

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && qobject_cast<QMainWindow *>(widget))
            return widget;
    return QApplication::activeWindow();
}

void placeAsSheet(QWidget *sheet)
{
    new ShowWatcher(sheet, [](QWidget *dialog) {
        QWidget *window = dialog->parentWidget() ? dialog->parentWidget()->window() : mainWindow();
        if (!window)
            return;
        const QRectF proposed(0, window->height(), window->width(), 0);
        const auto *positioner = dynamic_cast<const SheetPositioner *>(window);
        const QRectF chosen = positioner ? positioner->positionSheet(proposed) : proposed;
        moveOnScreen(dialog, sheetOrigin(clientFrame(window), chosen, dialog->size()), window);
    });
}

void centreOverWindow(QWidget *alert, QWidget *window)
{
    // The guarded pointer turns null if the window is destroyed before a later show, and the main
    // window is then used instead.
    new ShowWatcher(alert, [window = QPointer<QWidget>(window)](QWidget *dialog) {
        QWidget *over = window ? window->window() : mainWindow();
        // mainWindow() can fall back to the active window, which may be the alert itself.
        if (!over || over == dialog)
            return;
        const QPoint origin = clientFrame(over).center() - QPoint(dialog->width() / 2, dialog->height() / 2);
        moveOnScreen(dialog, origin, over);
    });
}

} // namespace Sheets
