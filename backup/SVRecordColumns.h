// The columns of the browser's seven record tables, by record kind: the column identifier, its
// title key, the sort index of the record sort and the text a row shows. The first two columns
// of every table (check box and row number) are not listed here.
#pragma once

#include "backup/SVRecordNode.h"

#include <QString>

#include <functional>
#include <vector>

struct SVRecordColumn {
    QString identifier;
    QString titleKey;      // empty: the identifier is the title
    int sortIndex = -1;
    std::function<QString(const SVRecordNode &)> text;
};

using SVRecordColumnList = std::vector<SVRecordColumn>;

// Sort indexes 0 to 4 order their columns as dates.
constexpr int kLastDateSortIndex = 4;
inline bool isDateColumn(const SVRecordColumn &column)
{
    return column.sortIndex >= 0 && column.sortIndex <= kLastDateSortIndex;
}

// The named columns of a table kind (5, 6, 8, 9, 10, 11, 14); empty for any other kind.
const SVRecordColumnList &recordColumnsOfKind(int kind);
