#include "disk/SVResultsSorter.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVDiskSort.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanViewController.h"


#include <QItemSelectionModel>
#include <QTableView>

QString SVResultsSorter::columnIdentifier(int column)
{
    switch (column) {
    case SVRightTableController::CheckColumn:
        return QStringLiteral("isSelected");
    case SVRightTableController::NameColumn:
        return QStringLiteral("nodeName");
    case SVRightTableController::SizeColumn:
        return QStringLiteral("nodeSizeString");
    case SVRightTableController::CreatedColumn:
        return QStringLiteral("CreateTime");
    case SVRightTableController::ModifiedColumn:
        return QStringLiteral("Modified Date");
    default:
        return QStringLiteral("validaty");
    }
}

void SVResultsSorter::mouseDownInHeaderOfTableColumn(const QString &identifier)
{
    ++click_;
    if (click_ == 1) {
        headerString_ = identifier;
        return;
    }
    // Pressing the same header again changes nothing here. Press name, then size: the name byte
    // flips and size is remembered. The flip must come before the assignment, because
    // saveHeaderState reads headerString_ to find its byte.
    if (identifier != headerString_) {
        saveHeaderState();
        headerString_ = identifier;
    }
}

void SVResultsSorter::saveHeaderState()
{
    using namespace SVResultsListSort;
    signed char *byte = headerString_ == QLatin1String("nodeName")         ? &nameacc
                        : headerString_ == QLatin1String("nodeSizeString") ? &sizeacc
                        : headerString_ == QLatin1String("CreateTime")     ? &creatimeacc
                        : headerString_ == QLatin1String("Modified Date")  ? &modifyacc
                                                                           : nullptr;
    // Identifiers without a direction, such as isSelected or validaty, leave the pointer null and
    // flip nothing.
    if (byte)
        *byte = *byte ? 0 : 1;
}

template <class Compare>
void SVResultsSorter::sortRows(signed char &direction, Compare compare)
{
    SVRightTableController *list = page_->rightTableController();
    // This is a copy of the list but holds the same shared entries, so checks and marks survive
    // the sort.
    SVScanInfoListNodeList rows = list->content();
    sortByColumn(rows, direction, compare);
    list->setContent(rows);
    if (QTableView *table = page_->theTableView) {
        table->clearSelection();
        if (!rows.empty())
            table->selectionModel()->select(list->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void SVResultsSorter::didClickTableColumn(const QString &identifier, const QString &headerTitle)
{
    using namespace SVResultsListSort;
    using Compare = int (*)(const SVScanInfoListNode &, const SVScanInfoListNode &, signed char);
    if (identifier == QLatin1String("isSelected"))
        return;
    if (identifier == QLatin1String("nodeName")) {
        const ScanType mode = SVDiskPageState::currentScanType();
        if (isRawScan(mode))
            sortRows(nameacc, Compare(ClassSort_name));
        else if (mode == ScanType::DeletedFiles)
            sortRows(nameacc, Compare(ClassDel_Sort_name));
        else
            nameacc = nameacc ? 0 : 1;
    } else if (identifier == QLatin1String("nodeSizeString")) {
        sortRows(sizeacc, Compare(ClassSort_size));
    } else if (identifier == QLatin1String("CreateTime")) {
        sortRows(creatimeacc, Compare(ClassSort_CreateTime));
    }
    if (headerTitle == QLatin1String("Modified Date"))
        sortRows(modifyacc, Compare(ClassSort_ModifyTime));
    if (page_->theTableView)
        page_->theTableView->viewport()->update();
}
