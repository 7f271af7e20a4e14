#include "disk/SVResultsPreviewModes.h"

#include "disk/SVCoverFlow.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVListPreview.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"
#include "disk/SVThumbPages.h"

#include "ui/SVCoverFlowView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>

void SVResultsPreviewModes::outlineViewSelectionDidChange()
{
    if (page_.leftTreeController()->bRefreshTreeFlag())
        return;
    const QModelIndexList rows = page_.outlineView->selectionModel()->selectedRows();
    const SVScanInfoTreeNode *folder = rows.isEmpty() ? nullptr : page_.leftTreeController()->nodeForIndex(rows.first());
    bPreviewFlag_ = true;
    page_.theTableView->clearSelection();
    page_.rightTableController()->setContent(folder ? folder->fileChildren() : SVScanInfoListNodeList());
    if (folder && bThumModel_)
        changeToThumViewAction();
    if (folder && bCoverFlowModel_)
        rebuildCoverFlow(folder);
    if (!folder || !bListModel_)
        return;
    bPreviewFlag_ = false;
    // A remembered row beyond the refilled list falls back to the first row.
    int row = isListViewSwitch_ ? itemIndex_ : 0;
    isListViewSwitch_ = false;
    if (row < 0 || row >= page_.rightTableController()->rowCount())
        row = 0;
    if (page_.rightTableController()->rowCount() > 0)
        page_.theTableView->selectRow(row);
    page_.theTableView->viewport()->update();
}

void SVResultsPreviewModes::changePreViewModel(int segment)
{
    if (segment == 0) {
        changeToThumView();
        changeToThumViewAction();
    } else if (segment == 1) {
        changeToListView();
    } else if (segment == 2) {
        changeToCoverView();
    }
}

void SVResultsPreviewModes::changeToCoverView()
{
    page_.listPreView->show();
    page_.thumScrollView->hide();
    page_.previewArea()->showPane(page_.previewArea()->coverFlowView());
    bThumModel_ = false;
    bListModel_ = false;
    bCoverFlowModel_ = true;
    showSegment(2);
    isCoverViewSwitch_ = true;
    outlineViewSelectionDidChange();
}

void SVResultsPreviewModes::rebuildCoverFlow(const SVScanInfoTreeNode *folder)
{
    page_.coverFlow()->loadNumbyType(SVCoverFlow::batchFolderName(folder));
    page_.coverFlow()->previewLoad(&page_.rightTableController()->content());
    bPreviewFlag_ = false;
    // A remembered row beyond the refilled list falls back to the first row.
    int row = isCoverViewSwitch_ ? listItemFlag_ : 0;
    isCoverViewSwitch_ = false;
    if (row < 0 || row >= page_.rightTableController()->rowCount())
        row = 0;
    if (page_.rightTableController()->rowCount() > 0)
        page_.theTableView->selectRow(row);
}

void SVResultsPreviewModes::imageFlowDidSelectItemAtIndex(int index)
{
    itemIndex_ = index;
    page_.theTableView->selectRow(index);
    page_.theTableView->scrollTo(page_.rightTableController()->index(index, 0));
    if (!bChange_)
        return;
    page_.coverFlow()->itemChosen(index);
    bChange_ = false;
}

void SVResultsPreviewModes::changeToListView()
{
    if (!page_.coverFlow()->browserData().empty())
        page_.coverFlow()->dropItems();
    isListViewSwitch_ = true;
    page_.listPreView->show();
    page_.thumScrollView->hide();
    page_.previewArea()->showPane(page_.previewArea()->showimageView());
    bThumModel_ = false;
    bListModel_ = true;
    bCoverFlowModel_ = false;
    showSegment(1);
    outlineViewSelectionDidChange();
}

void SVResultsPreviewModes::changeToThumView()
{
    page_.listPreView->hide();
    page_.thumScrollView->show();
    bThumModel_ = true;
    bListModel_ = false;
    bCoverFlowModel_ = false;
    showSegment(0);
    page_.thumbPages()->setTmpThumPosition(0);
    if (!page_.coverFlow()->browserData().empty())
        page_.coverFlow()->dropItems();
}

void SVResultsPreviewModes::changeToThumViewAction()
{
    page_.startThumThread();
}

void SVResultsPreviewModes::tableViewSelectionDidChange()
{
    if (page_.bHomeBackFlag())
        return;
    QItemSelectionModel *selection = page_.theTableView->selectionModel();
    const QModelIndexList rows = selection->selectedRows();
    // With no file chosen the preview says so, rather than keep the last file's picture.
    if (rows.isEmpty() && bListModel_)
        page_.previewArea()->showPlaceholder();
    if (rows.isEmpty() || bPreviewFlag_)
        return;
    const QModelIndex current = selection->currentIndex();
    const int row = current.isValid() && selection->isRowSelected(current.row()) ? current.row() : rows.last().row();
    bChange_ = true;
    if (bCoverFlowModel_) {
        itemIndex_ = row;
        page_.previewArea()->coverFlowView()->setSelectedIndex(row);
        return;
    }
    listItemFlag_ = row;
    page_.listPreview()->showEntry(page_.rightTableController()->entryAt(row));
}


void SVResultsPreviewModes::showSegment(int segment)
{
    if (QAbstractButton *button = page_.segmentControl ? page_.segmentControl->button(segment) : nullptr)
        button->setChecked(true);
}
