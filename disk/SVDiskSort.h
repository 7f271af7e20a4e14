#pragma once

#include "disk/SVDiskInfoNode.h"
#include "disk/SVLostPartitionNode.h"
#include "disk/SVScanInfoListNode.h"

#include <algorithm>
#include <memory>
#include <vector>

// Column sorts of the disk page. One process-wide direction byte per sortable column, 1 at
// start; a click flips it and then sorts: 0 ascending, 1 descending. The results list keeps
// bytes of its own.
namespace SVDiskPageSort {
extern signed char nameacc;
extern signed char sizeacc;
extern signed char typeacc;
extern signed char ssectoracc;
extern signed char esectoracc;
}

// The results list's own bytes, one per sortable column, 1 at start.
namespace SVResultsListSort {
extern signed char nameacc;
extern signed char sizeacc;
extern signed char creatimeacc;
extern signed char modifyacc;
}

// Comparators: negative, 0 or positive in the order the direction byte asks for.
int ClassDel_Sort_name(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction);
int ClassDel_Sort_name(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
int ClassDel_Sort_Type(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction);
int ClassDel_Sort_Type(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
// By the byte counts the size texts show.
int ClassSort_size(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction);
int ClassSort_size(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
// By the number after "Partition", so Partition10 follows Partition9.
int ClassPartition_Sort_name(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
int ClassPartition_Sort_StartSector(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
int ClassPartition_Sort_EndSector(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction);
// Results list entries: the literal name (deleted files), the number the first 8 characters
// of the name start with (raw files), the size texts, and the times the date texts show; a
// date text that cannot be read sorts before every date.
int ClassDel_Sort_name(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction);
int ClassSort_name(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction);
int ClassSort_size(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction);
int ClassSort_CreateTime(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction);
int ClassSort_ModifyTime(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction);

// Flips the byte, then sorts stably with the comparator in the byte's new direction.
template <class Node, class Compare>
void sortByColumn(std::vector<std::shared_ptr<Node>> &rows, signed char &direction, Compare compare)
{
    direction = direction ? 0 : 1;
    const signed char d = direction;
    std::stable_sort(rows.begin(), rows.end(), [&](const std::shared_ptr<Node> &a, const std::shared_ptr<Node> &b) {
        return compare(*a, *b, d) < 0;
    });
}
