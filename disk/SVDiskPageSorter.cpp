#include "disk/SVDiskPageSorter.h"

#include "disk/SVDiskInfoController.h"
#include "disk/SVDiskSort.h"
#include "disk/SVLostPartitionController.h"

using namespace SVDiskPageSort;

bool SVDiskPageSorter::sortPartitionList(SVDiskInfoController &list, const QString &columnId)
{
    SVDiskInfoController::Rows rows = list.rows();
    if (columnId == QLatin1String("Name"))
        sortByColumn(rows, nameacc, [](const auto &a, const auto &b, signed char d) { return ClassDel_Sort_name(a, b, d); });
    else if (columnId == QLatin1String("Size"))
        sortByColumn(rows, sizeacc, [](const auto &a, const auto &b, signed char d) { return ClassSort_size(a, b, d); });
    else if (columnId == QLatin1String("Type"))
        sortByColumn(rows, typeacc, [](const auto &a, const auto &b, signed char d) { return ClassDel_Sort_Type(a, b, d); });
    else
        return false;
    list.setRows(std::move(rows));
    return true;
}

bool SVDiskPageSorter::sortLostPartitionList(SVLostPartitionController &list, const QString &columnId)
{
    SVLostPartitionController::Rows rows = list.rows();
    if (columnId == QLatin1String("Name"))
        sortByColumn(rows, nameacc, [](const auto &a, const auto &b, signed char d) { return ClassPartition_Sort_name(a, b, d); });
    else if (columnId == QLatin1String("Size"))
        sortByColumn(rows, sizeacc, [](const auto &a, const auto &b, signed char d) { return ClassSort_size(a, b, d); });
    else if (columnId == QLatin1String("Type"))
        sortByColumn(rows, typeacc, [](const auto &a, const auto &b, signed char d) { return ClassDel_Sort_Type(a, b, d); });
    else if (columnId == QLatin1String("SSector"))
        sortByColumn(rows, ssectoracc,
                     [](const auto &a, const auto &b, signed char d) { return ClassPartition_Sort_StartSector(a, b, d); });
    else if (columnId == QLatin1String("ESector"))
        sortByColumn(rows, esectoracc,
                     [](const auto &a, const auto &b, signed char d) { return ClassPartition_Sort_EndSector(a, b, d); });
    else
        return false;
    list.setRows(std::move(rows));
    return true;
}
