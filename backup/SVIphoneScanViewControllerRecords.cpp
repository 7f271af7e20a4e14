// The browser page's entry points of the record sort, the search and the context menus; each
// forwards to the part that does the work.
#include "backup/SVIphoneScanViewController.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVRecordMatch.h"
#include "backup/SVRecordMenus.h"
#include "backup/SVRecordSearch.h"
#include "backup/SVRecordSort.h"
#include "ui/SVAppServices.h"

namespace {

void reportUsage(const char *key)
{
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(QString::fromLatin1(key));
}

} // namespace

// The helpers take the page by reference and belong to it. Until this has run, the sort, search
// and menu entry points that test these pointers do nothing, so early events are dropped quietly.
void SVIphoneScanViewController::attachRecordTools()
{
    m_recordSort = std::make_unique<SVRecordSort>(*this);
    m_recordSearch = std::make_unique<SVRecordSearch>(*this);
    m_recordMenus = std::make_unique<SVRecordMenus>(*this);
}

std::vector<ListInfoTableView *> SVIphoneScanViewController::recordTables() const
{
    std::vector<ListInfoTableView *> tables;
    for (const KindView &kv : m_kindViews)
        if (kv.table)
            tables.push_back(kv.table);
    return tables;
}

void SVIphoneScanViewController::tableViewDidClickTableColumn(ListInfoTableView *table, int column)
{
    if (m_recordSort)
        m_recordSort->didClickTableColumn(table, column);
}

bool SVIphoneScanViewController::tableViewShouldReorderColumn(int column, int newIndex) const
{
    // Static, so column moves are answered even before attachRecordTools has run.
    return SVRecordSort::shouldReorderColumn(column, newIndex);
}

void SVIphoneScanViewController::controlTextDidChange()
{
    handleSearchFiles();
}

void SVIphoneScanViewController::handleSearchFiles()
{
    if (m_recordSearch)
        m_recordSearch->handleSearchFiles();
}

void SVIphoneScanViewController::removeAllSelectedSutitation()
{
    if (m_recordSearch)
        m_recordSearch->removeAllSelectedSutitation();
}

void SVIphoneScanViewController::searchFilesEx(const QString &text)
{
    if (m_recordSearch)
        m_recordSearch->searchFilesEx(text);
}

bool SVIphoneScanViewController::isContainSearchString(const QString &field, const QString &search)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::isContainSearchString(field, search);
}

void SVIphoneScanViewController::ShowListPartMenu(const Notification &notification)
{
    if (m_recordMenus)
        m_recordMenus->ShowListPartMenu(notification);
}

void SVIphoneScanViewController::ShowListFullMenu(const Notification &notification)
{
    if (m_recordMenus)
        m_recordMenus->ShowListFullMenu(notification);
}

// The three flags give the value to set, whether to go beyond the current row, and whether to keep
// to highlighted rows. The actions below pass false, false for the current row, true, true for the
// highlighted ones and true, false for the whole list.
void SVIphoneScanViewController::CheckListByRightMenu(bool check, bool all, bool highlightedOnly)
{
    if (m_recordMenus)
        m_recordMenus->CheckListByRightMenu(check, all, highlightedOnly);
}

void SVIphoneScanViewController::ClearLineBoxForTableView(ListInfoTableView *table)
{
    if (table)
        table->ClearBoxView();
}

void SVIphoneScanViewController::actMenuItemRecoverCurrent()
{
    MenuItemFlag_ = 1;
    actRecover();
}

void SVIphoneScanViewController::actMenuItemCheckCurrent()
{
    CheckListByRightMenu(true, false, false);
}

void SVIphoneScanViewController::actMenuItemUnCheckCurrent()
{
    CheckListByRightMenu(false, false, false);
}

void SVIphoneScanViewController::actMenuItemRecoverChecked()
{
    reportUsage("RecoverSelectedItems");
    MenuItemFlag_ = 2;
    actRecover();
}

void SVIphoneScanViewController::actMenuItemRecoverMarked()
{
    reportUsage("RecoverMarkedItems");
    MenuItemFlag_ = 3;
    actRecover();
}

void SVIphoneScanViewController::actMenuItemCheckedSelected()
{
    reportUsage("SelectMarkedItems");
    CheckListByRightMenu(true, true, true);
}

void SVIphoneScanViewController::actMenuItemUnCheckedSelected()
{
    reportUsage("UnselectMarkedItems");
    CheckListByRightMenu(false, true, true);
}

void SVIphoneScanViewController::actMenuItemCheckedAll()
{
    reportUsage("SelectAll");
    CheckListByRightMenu(true, true, false);
}

void SVIphoneScanViewController::actMenuItemUnCheckedAll()
{
    reportUsage("UnselectAll");
    CheckListByRightMenu(false, true, false);
}

void SVIphoneScanViewController::recoveryIphoneSelectedItemsHandle(const Notification &)
{
    actMenuItemRecoverChecked();
}

void SVIphoneScanViewController::recoveryIphoneMarkedItemsHandle(const Notification &)
{
    // Raised before the shared action, which starts the recovery itself and leaves no later point
    // to set it.
    setBThumRecovery(true);
    actMenuItemRecoverMarked();
}
