#pragma once

#include <QString>

class SVDiskInfoController;
class SVLostPartitionController;

// The column sorts of the disk page's partition list and lost-partition list: a click on a
// sortable column flips its direction byte (SVDiskPageSort) and puts the sorted rows in the
// list. Each answers whether the column sorts; the other lists do not sort.
namespace SVDiskPageSorter {
bool sortPartitionList(SVDiskInfoController &list, const QString &columnId);
bool sortLostPartitionList(SVLostPartitionController &list, const QString &columnId);
}
