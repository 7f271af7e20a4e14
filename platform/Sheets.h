#pragma once

#include <QRectF>

class QWidget;

// A window that decides where the sheets shown over it go: given the proposed rectangle in
// its own y-up coordinates (the top edge of its content, as wide as the window, no height),
// it returns the rectangle to use; the sheet hangs from that rectangle's top, centred on it.
class SheetPositioner
{
public:
    virtual QRectF positionSheet(const QRectF &proposed) const = 0;

protected:
    ~SheetPositioner() = default;
};

// Placement of sheets and alerts by the program itself, so that they appear over their window
// also where no window manager places them. Each applies every time the dialog is shown.
namespace Sheets {
// A sheet over its parent's window, where that window's SheetPositioner puts it.
void placeAsSheet(QWidget *sheet);
// An alert centred over window, or over the program's main window when window is null.
void centreOverWindow(QWidget *alert, QWidget *window = nullptr);

// The top-left corner of a sheet of sheetSize over a window whose client area is windowFrame
// (screen coordinates), for the y-up rectangle the window chose.
QPoint sheetOrigin(const QRect &windowFrame, const QRectF &chosen, const QSize &sheetSize);
// The program's main window: the visible top-level main window, else the active window.
QWidget *mainWindow();
}
