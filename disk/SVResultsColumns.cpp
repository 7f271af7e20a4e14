/*
 * Sets up which columns the results list shows for a scan type, with their titles and widths.
 * applyForScanType sets the fixed widths first and then calls fitNameColumn, which gives the name
 * column what the others leave over. fitNameColumn can be called again alone when the list changes
 * its width.
 */
#include "disk/SVResultsColumns.h"

#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoListNode.h"

#include "platform/Fonts.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace SVResultsColumns {

namespace {

using C = SVRightTableController;
// Starting width of the name column and also its lower limit in fitNameColumn.
constexpr int kNameWidth = 132;
// Used for both name and size, the two columns set up for a raw scan.
constexpr int kRawWidth = 295;
// The cell's text margins on both sides and a little air.
constexpr int kTextRoom = 12;

} // namespace

int dateColumnWidth()
{
    // Every weekday of every month, late in the evening: the widest names and digits.
    const QFontMetrics metrics(uiFont(11));
    int widest = 0;
    // The days 22 to 28 exist in every month and cover each weekday once, so 12 * 7 = 84 texts are
    // measured. Measuring is needed because in a proportional font the longest text is not always
    // the widest.
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day) {
            const qint64 seconds = QDateTime(QDate(2000, month, day), QTime(20, 58, 58)).toSecsSinceEpoch();
            widest = std::max(widest, metrics.horizontalAdvance(SVScanInfoListNode::asctimeText(uint32_t(seconds)).trimmed()));
        }
    return widest + kTextRoom;
}

void applyForScanType(QTableView *table, SVRightTableController *list, ScanType scanType)
{
    const bool raw = isRawScan(scanType);
    // Hiding also serves as a mark: fitNameColumn recognises a raw scan by the hidden Created
    // column, so this must happen before it is called.
    for (int column : {C::CreatedColumn, C::ModifiedColumn, C::ValidityColumn})
        table->setColumnHidden(column, raw);
    list->setHeaderTitle(C::NameColumn, QStringLiteral("Name"));
    list->setHeaderTitle(C::SizeColumn, QStringLiteral("Size"));
    list->setHeaderTitle(C::ValidityColumn, QStringLiteral("Validity"));
    if (raw) {
        table->setColumnWidth(C::NameColumn, kRawWidth);
        table->setColumnWidth(C::SizeColumn, kRawWidth);
        list->setHeaderTitle(C::CreatedColumn, QString());
        list->setHeaderTitle(C::ModifiedColumn, QString());
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    // At least 150, and more where the font needs it.
    const int date = std::max(150, dateColumnWidth());
    table->setColumnWidth(C::ValidityColumn, 84);
    table->setColumnWidth(C::NameColumn, kNameWidth);
    table->setColumnWidth(C::SizeColumn, 100);
    table->setColumnWidth(C::CreatedColumn, date);
    table->setColumnWidth(C::ModifiedColumn, date);
    list->setHeaderTitle(C::CreatedColumn, QStringLiteral("Created Date"));
    list->setHeaderTitle(C::ModifiedColumn, QStringLiteral("Modified Date"));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must come last, since it adds up the widths set above.
    fitNameColumn(table);
}

void fitNameColumn(QTableView *table)
{
    // The raw scans' two columns keep their widths: they hold their names already.
    if (table->isColumnHidden(C::CreatedColumn))
        return;
    const QHeaderView *header = table->horizontalHeader();
    int others = 0;
    for (int column = 0; column < header->count(); ++column)
        if (column != C::NameColumn && !table->isColumnHidden(column))
            others += table->columnWidth(column);
    // With 84 for validity, 100 for size and 150 for each date, the others take 484. A viewport of
    // 700 leaves 216 for the name; one of 500 would leave 16, so the name keeps 132 and the list
    // scrolls sideways.
    table->setColumnWidth(C::NameColumn, std::max(kNameWidth, table->viewport()->width() - others));
}

} // namespace SVResultsColumns
