#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;
class QTreeView;
class QWidget;
class SVChangeBtn;

// How the disk page's four lists and the row of controls below each look. A list fills its
// container above that row: single rows, no editing, columns that stay in place, device-row
// height, the lists' font.
namespace SVDiskListViews {
QTableView *makeTable(QWidget *container, QAbstractItemModel *model);
QTreeView *makeOutline(QWidget *container, QAbstractItemModel *model);
// Puts a control into the row below its container's list, x points in from the left.
void placeInControlRow(QWidget *control, int x, int width);
// A Refresh Drives or Filter Options button of the control row with its normal face.
SVChangeBtn *makeChangeButton(QWidget *container, const QString &title, int x);
// The face scaled to 111 x 25 points; the button takes that size, or its title's when wider.
void setChangeButtonImage(SVChangeBtn *button, const QString &imageName);
}
