#include "disk/SVResultsMenu.h"

#include "disk/SVDiskRecovery.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanChecks.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanViewController.h"

#include "common/inc/ifileaccess.h"
#include "common/inc/iscanoperator.h"
#include "platform/Localization.h"
#include "platform/Panels.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

namespace {

// One menu line; its position in kItems is also its position among the menu's actions. A null
// command marks a separator.
struct Item {
    const char *oneRow;      // null: hidden for one row
    const char *severalRows;
    void (SVResultsMenu::*command)();
};

// Index 2, 5 and 8 are separators; titles are the menu's own, not localized.
const Item kItems[] = {
    {"Recover the item", "Recover Select items", &SVResultsMenu::RecoverMarkedItems},
    {nullptr, "Recover Checked items", &SVResultsMenu::RecoverSelctedItems},
    {nullptr, nullptr, nullptr},
    {"Select the item", "Select marked items", &SVResultsMenu::SelcteMarkedItems},
    {nullptr, "UnSelect marked items", &SVResultsMenu::UnSelcteMarkedItems},
    {nullptr, nullptr, nullptr},
    {"UnSelect the item", "Select All", &SVResultsMenu::SelctedAllItems},
    {nullptr, "UnSelect All", &SVResultsMenu::UnSelctedAllItems},
    {nullptr, nullptr, nullptr},
    {"Earse the item", "Secure erase selected items", &SVResultsMenu::EraseSelctedItems},
    {nullptr, "Secure erase marked items", &SVResultsMenu::EraseMarkedItems},
};

} // namespace

SVResultsMenu::SVResultsMenu(SVScanViewController *page) : page_(page), rightDownMenu_(new QMenu)
{
    for (const Item &item : kItems) {
        if (!item.command) {
            rightDownMenu_->addSeparator();
            continue;
        }
        // One action per table entry, separators included, because menuNeedsUpdate pairs actions
        // and entries by index.
        QAction *action = rightDownMenu_->addAction(QLatin1String(item.severalRows));
        connect(action, &QAction::triggered, this, [this, command = item.command] { (this->*command)(); });
    }
}

SVResultsMenu::~SVResultsMenu()
{
    // The menu was created without a parent, so nothing else deletes it.
    delete rightDownMenu_;
}

void SVResultsMenu::menuNeedsUpdate(int clickedRow)
{
    clickedRow_ = clickedRow;
    const QItemSelectionModel *selection = page_->theTableView ? page_->theTableView->selectionModel() : nullptr;
    clickedOnMultipleItems_ = selection && clickedRow >= 0 && selection->isRowSelected(clickedRow, QModelIndex())
        && selection->selectedRows().size() > 1;
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const bool enabled = app && app->bScanFinish();
    const QList<QAction *> actions = rightDownMenu_->actions();
    for (int i = 0; i < actions.size() && i < int(std::size(kItems)); ++i) {
        QAction *action = actions[i];
        action->setEnabled(enabled);
        const Item &item = kItems[i];
        if (!item.command)
            continue;
        const char *title = clickedOnMultipleItems_ ? item.severalRows : item.oneRow;
        action->setVisible(title != nullptr);
        if (title)
            action->setText(QLatin1String(title));
    }
}

std::vector<SVScanInfoListNode *> SVResultsMenu::highlightedEntries() const
{
    std::vector<SVScanInfoListNode *> entries;
    const SVRightTableController *list = page_->rightTableController();
    const QItemSelectionModel *selection = page_->theTableView ? page_->theTableView->selectionModel() : nullptr;
    // Goes from top to bottom, so the first entry is the topmost one; firstHighlightedRow builds
    // on this order. Without a table the result is empty.
    for (int row = 0; selection && row < list->rowCount(); ++row)
        if (selection->isRowSelected(row, QModelIndex()))
            entries.push_back(list->entryAt(row));
    return entries;
}

// The list's check edit for row with value, as a click on its check cell would run it.
void SVResultsMenu::checkRow(int row, int value)
{
    SVScanInfoListNode *entry = page_->rightTableController()->entryAt(row);
    const SVAppServices *app = SVAppServices::GetAppControllor();
    if (!entry || !app || !app->bScanFinish())
        return;
    entry->setIsSelected(char(value));
    page_->checks()->tableViewSetObjectValue(value, QStringLiteral("isSelected"), row);
    if (page_->theTableView)
        page_->theTableView->viewport()->update();
}

void SVResultsMenu::RecoverSelctedItems()
{
    page_->recovery()->RecoverSelectFiles();
}

void SVResultsMenu::RecoverMarkedItems()
{
    SVDiskRecovery *recovery = page_->recovery();
    // These settings tell the recovery which rows the click meant, so they come before
    // RecoverSelectFiles. RecoverSelctedItems starts the same call without setting any of them.
    recovery->setIsRightMouseRecovery(true);
    recovery->setClickedOnMultipleItems(clickedOnMultipleItems_);
    recovery->setClickedRow(clickedRow_);
    recovery->setThumbnailMode(false);
    recovery->RecoverSelectFiles();
}

// The lowest highlighted row, -1 without one.
int SVResultsMenu::firstHighlightedRow() const
{
    const std::vector<SVScanInfoListNode *> entries = highlightedEntries();
    const SVScanInfoListNodeList &rows = page_->rightTableController()->content();
    // Finds the row by comparing entry pointers, as highlightedEntries returns entries and not row
    // numbers.
    for (size_t row = 0; !entries.empty() && row < rows.size(); ++row)
        if (rows[row].get() == entries.front())
            return int(row);
    return -1;
}

void SVResultsMenu::SelcteMarkedItems()
{
    const int row = clickedOnMultipleItems_ ? firstHighlightedRow() : clickedRow_;
    // -1 stands for no highlighted row or a click outside the rows; nothing is checked then.
    if (row >= 0)
        checkRow(row, 1);
}

void SVResultsMenu::UnSelcteMarkedItems()
{
    if (const int row = firstHighlightedRow(); row >= 0)
        checkRow(row, 0);
}

void SVResultsMenu::SelctedAllItems()
{
    // For one row this line is titled "UnSelect the item", so it clears that row's check mark. For
    // several it highlights the whole list and leaves the check marks alone.
    if (!clickedOnMultipleItems_) {
        if (clickedRow_ >= 0)
            checkRow(clickedRow_, 0);
        return;
    }
    // The table needs no test here: clickedOnMultipleItems_ becomes true only when menuNeedsUpdate
    // found one.
    page_->theTableView->selectAll();
}

void SVResultsMenu::UnSelctedAllItems()
{
    // Removes the highlight only; checked entries stay checked.
    if (page_->theTableView)
        page_->theTableView->clearSelection();
}

void SVResultsMenu::EraseSelctedItems()
{
    if (!clickedOnMultipleItems_) {
        if (SVScanInfoListNode *entry = page_->rightTableController()->entryAt(clickedRow_))
            eraseEntries({entry});
        return;
    }
    // With several rows the check marks decide, not the highlight: a checked entry is included
    // even if it is not highlighted.
    std::vector<SVScanInfoListNode *> checked;
    for (const SVScanInfoListNodePtr &entry : page_->rightTableController()->content())
        if (entry->isSelected() == 1)
            checked.push_back(entry.get());
    eraseEntries(checked);
}

void SVResultsMenu::EraseMarkedItems()
{
    if (!clickedOnMultipleItems_) {
        if (SVScanInfoListNode *entry = page_->rightTableController()->entryAt(clickedRow_))
            eraseEntries({entry});
        return;
    }
    // Here the highlight decides, whatever is checked.
    eraseEntries(highlightedEntries());
}

// Overwriting is destructive: it is asked first, refused while a scan runs or is paused, and
// reported after. The entries stay in the list and the tree.
void SVResultsMenu::eraseEntries(const std::vector<SVScanInfoListNode *> &entries)
{
    erased_ = 0;
    refused_ = 0;
    const SVAppServices *app = SVAppServices::GetAppControllor();
    IScanOperator *scanOperator = app ? app->GetScanOperate() : nullptr;
    QWidget *window = page_->view() ? page_->view()->window() : nullptr;
    if (entries.empty() || !scanOperator)
        return;
    if (app->GetScanParam() || !app->bScanFinish()) {
        Panels::showAlert(window, QStringLiteral("erase while scanning"));
        return;
    }
    SVAlert question(L("erase question").arg(entries.size()), L("Cancel"), L("Erase"), window);
    if (question.run() != 1)
        return;
    for (SVScanInfoListNode *entry : entries) {
        IFileAccess *access = nullptr;
        const bool done = entry && entry->pHandle() && scanOperator->OpenFile(entry->pHandle(), &access) == 0 && access
            && access->EraseFile(entry->pHandle(), 1) == 0;
        ++(done ? erased_ : refused_);
    }
    Panels::showAlert(window, L("erase report").arg(erased_).arg(refused_));
}
