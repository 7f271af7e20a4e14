/*
 * Carries check edits from the tree, the list and the thumbnails into the entries and folders of
 * the scan results. Edits from the list and the thumbnails end in tableViewSetObjectValue, which
 * sets the entries' checks, walks up from the folder of the given row and then refreshes the
 * selection line and the views; a folder click goes through SVCheckState::clickFolder instead. The
 * table's highlighted rows decide which entries an edit reaches, so a caller that means a single
 * entry narrows the highlight first. bSelectThumMarked_ switches that choice to the marked entries
 * for the length of one command.
 */
#include "disk/SVScanChecks.h"

#include "disk/SVCheckState.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanViewController.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PageModes.h"
#include "ui/SVAppHelpers.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>


SVScanChecks::SVScanChecks(SVScanViewController *page) : page_(page) {}

// SVScanProgress::pauseScan sets the finish flag during a pause too, so checks can be edited while
// a run is held. Without an app object every edit is refused.
bool SVScanChecks::editsAllowed() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app && app->bScanFinish();
}

void SVScanChecks::setFolderIcon(SVScanInfoTreeNode *folder, int state)
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (window && window->currentScanType() != ScanType::DeletedFiles) {
        page_->ChangeNodeIcon(folder, state);
        return;
    }
    // Reached for deleted-file scans and when there is no main window. Any state other than 0 and
    // 1 takes the partly selected image.
    folder->setNodeIcon(state == 1 ? page_->selectImage() : state == 0 ? page_->unSelectImage() : page_->someSelectImage());
}

bool SVScanChecks::outlineViewSetObjectValue(const QString &columnIdentifier, SVScanInfoTreeNode *folder)
{
    if (!folder || columnIdentifier != QLatin1String("nodeName") || !bSelected || !editsAllowed())
        return false;
    SVCheckState::clickFolder(folder, [this](SVScanInfoTreeNode *node, int state) { setFolderIcon(node, state); });
    bSelected = false;
    updateSelectionLine();
    refreshViews();
    return true;
}

bool SVScanChecks::tableViewSetObjectValue(int value, const QString &columnIdentifier, int row)
{
    if (columnIdentifier != QLatin1String("isSelected") || !editsAllowed())
        return false;
    SVRightTableController *list = page_->rightTableController();
    const char state = value == 1 ? 1 : 0;
    // The marked command always checks, whatever value says, and leaves the highlighted rows out
    // of account.
    if (bSelectThumMarked_) {
        for (const SVScanInfoListNodePtr &entry : list->content())
            if (entry->bMarked())
                entry->setIsSelected(1);
    } else if (QItemSelectionModel *selection = page_->theTableView->selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows())
            if (SVScanInfoListNode *entry = list->entryAt(index.row()))
                entry->setIsSelected(state);
    }
    // Starts from the folder of row, after the entries have their new checks. A row outside the
    // list skips the walk, but the line and the views are still refreshed.
    if (SVScanInfoListNode *entry = list->entryAt(row))
        SVCheckState::walkUp(entry->parent(), true, bSelectThumMarked_ ? 1 : state,
                             [this](SVScanInfoTreeNode *node, int s) { setFolderIcon(node, s); });
    updateSelectionLine();
    refreshViews();
    return true;
}

bool SVScanChecks::clickCheckBox(int row)
{
    SVScanInfoListNode *entry = page_->rightTableController()->entryAt(row);
    if (!entry || !editsAllowed())
        return false;
    const int value = entry->isSelected() == 1 ? 0 : 1;
    // The clicked row need not be highlighted, and tableViewSetObjectValue reaches highlighted
    // rows only, so the entry is set here first. A check of 1 becomes 0 and anything else becomes
    // 1.
    entry->setIsSelected(char(value));
    return tableViewSetObjectValue(value, QStringLiteral("isSelected"), row);
}

// Compares addresses without reading through entry.
int SVScanChecks::rowOf(const SVScanInfoListNode *entry) const
{
    const SVScanInfoListNodeList &content = page_->rightTableController()->content();
    for (size_t row = 0; row < content.size(); ++row)
        if (content[row].get() == entry)
            return int(row);
    return -1;
}

void SVScanChecks::highlightOnly(int row)
{
    QItemSelectionModel *selection = page_->theTableView->selectionModel();
    if (!selection)
        return;
    const QModelIndex index = page_->rightTableController()->index(row, 0);
    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SVScanChecks::thumbnailCheckClicked(const SVScanInfoListNode *entry)
{
    // An entry the list does not hold changes nothing (not the first row).
    const int row = entry ? rowOf(entry) : -1;
    if (row < 0)
        return;
    // Must come before the edit: rows still highlighted from earlier would otherwise take the new
    // check as well.
    highlightOnly(row);
    tableViewSetObjectValue(entry->isSelected() == 1 ? 0 : 1, QStringLiteral("isSelected"), row);
    page_->theTableView->viewport()->update();
}

void SVScanChecks::ThumSelectShowButtonHandle(const Notification &notification)
{
    const SVThumNodeView *cell = notification.sender<SVThumNodeView>();
    if (cell)
        thumbnailCheckClicked(dynamic_cast<const SVScanInfoListNode *>(cell->nodeHandle()));
}

void SVScanChecks::selectMarkedItemHandle(const Notification &)
{
    const SVScanInfoListNodeList &content = page_->rightTableController()->content();
    if (content.empty())
        return;
    // The first marked entry gives the row to highlight. If none is marked, row 0 is highlighted
    // but keeps its check.
    int row = 0;
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i]->bMarked()) {
            row = int(i);
            break;
        }
    bSelectThumMarked_ = true;
    highlightOnly(row);
    tableViewSetObjectValue(1, QStringLiteral("isSelected"), row);
    bSelectThumMarked_ = false;
    page_->theTableView->viewport()->update();
    if (SVThumShowView *thumbnails = page_->thumShowView())
        thumbnails->update();
}

QString SVScanChecks::selectionLine(uint64_t count, uint64_t bytes)
{
    return sizeCountText(L("You select %s in %d files"), bytes, int64_t(count));
}

void SVScanChecks::updateSelectionLine()
{
    const uint64_t count = page_->getAllSelectedItemNum();
    const bool any = count > 0;
    if (page_->selectedFilesInfo) {
        page_->selectedFilesInfo->setText(any ? selectionLine(count, page_->getAllSelectedItemSize()) : QString());
        page_->selectedFilesInfo->update();
    }
    if (page_->recoveryBtn)
        page_->recoveryBtn->setEnabled(any);
    if (reoverySelectMenuItem)
        reoverySelectMenuItem->setEnabled(any);
}

void SVScanChecks::refreshViews()
{
    page_->refreshOutlineView();
    if (page_->theTableView)
        page_->theTableView->viewport()->update();
}
