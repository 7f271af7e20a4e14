#pragma once

#include "platform/PageModes.h"

class QTableView;
class SVRightTableController;

// The results list's columns: which show in a scan type, their titles and widths. The widths
// of the scan type are where the columns start; a date column is widened to fit a whole date
// and the name column takes the width the others leave.
namespace SVResultsColumns {

void applyForScanType(QTableView *table, SVRightTableController *list, ScanType scanType);
// Widens the name column into the free width of the list; never below its starting width.
void fitNameColumn(QTableView *table);
// Width a date column needs for the widest date text in the list's font.
int dateColumnWidth();

} // namespace SVResultsColumns
