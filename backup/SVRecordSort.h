// The record tables' column sort: the process-wide flag and direction bytes, the comparison of
// two records by the flagged column, and the page's header click and column-move rule.
#pragma once

#include "backup/SVRecordNode.h"

#include <QString>

#include <cstdint>

class ListInfoTableView;
class SVIphoneScanViewController;

inline constexpr int kSortColumnCount = 30;

// SortFlag[i] is 1 only while the records are sorted by column i; SortColumArray[i] is that
// column's direction (1 ascending), flipped by each click and never reset.
extern uint8_t SortFlag[kSortColumnCount];
extern uint8_t SortColumArray[kSortColumnCount];

// "yyyy-MM-dd HH:mm" from a display date "MM-dd-yyyy HH:mm"; null for a text shorter than 16.
QString ConvertDateTome(const QString &text);

// -1 when a goes before b, 1 when after, 0 when equal, by the flagged column and its direction.
// A strict weak ordering: date texts shorter than 16 characters order before every full date.
int sortObjectsByDateTime(const SVRecordNode &a, const SVRecordNode &b);

// Sorts records in place by sort index i in its current direction; equal keys keep their order.
void sortRecordsByColumn(SVRecordNodeList &records, int index);

// The browser page's header handling, made once its tables exist.
class SVRecordSort
{
public:
    explicit SVRecordSort(SVIphoneScanViewController &page);

    // A click on the header of column (the model's column number) of a record table.
    void didClickTableColumn(ListInfoTableView *table, int column);
    // The first two columns stay in place and nothing moves in front of them.
    static bool shouldReorderColumn(int column, int newIndex);

private:
    void watch(ListInfoTableView *table);

    SVIphoneScanViewController &m_page;
    bool m_undoingMove = false;
};
