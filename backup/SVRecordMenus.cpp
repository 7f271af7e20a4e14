#include "backup/SVRecordMenus.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBaseNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/NotificationCenter.h"
#include "ui/SVAppServices.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

using Command = void (SVIphoneScanViewController::*)();

void connectItems(QMenu *menu, SVIphoneScanViewController &page, std::initializer_list<std::pair<int, Command>> items)
{
    // actions() includes separators, so they count in the positions. Inserting an item shifts the
    // later ones and the constructor's numbers must follow.
    const QList<QAction *> actions = menu->actions();
    // The menu is the connection's context, so the connection ends with it. The page is captured
    // by reference and must live as long as the menu can fire.
    for (const auto &[position, command] : items)
        QObject::connect(actions.at(position), &QAction::triggered, menu, [&page, command = command] { (page.*command)(); });
}

bool scanOverOrPaused()
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app && app->iScanFinish();
}

void popUp(QMenu *menu, const Notification &notification)
{
    // popup returns at once, without waiting for a choice, so the items must be enabled or
    // disabled beforehand. A missing "theEvent" gives the point (0, 0).
    menu->popup(notification.userInfo.value(QStringLiteral("theEvent")).toPoint());
}

} // namespace

SVRecordMenus::SVRecordMenus(SVIphoneScanViewController &page) : m_page(page)
{
    using P = SVIphoneScanViewController;
    // Item positions as the titles are set: separators at 1 (partial), 2 and 5 (full).
    connectItems(m_page.PartMenu, m_page, {{0, &P::actMenuItemRecoverCurrent}, {2, &P::actMenuItemCheckCurrent},
                                           {3, &P::actMenuItemUnCheckCurrent}});
    connectItems(m_page.FullMenu, m_page, {{0, &P::actMenuItemRecoverChecked}, {1, &P::actMenuItemRecoverMarked},
                                           {3, &P::actMenuItemCheckedSelected}, {4, &P::actMenuItemUnCheckedSelected},
                                           {6, &P::actMenuItemCheckedAll}, {7, &P::actMenuItemUnCheckedAll}});
    m_page.pMenuItemRecoverChecked = m_page.FullMenu->actions().at(0);
}

void SVRecordMenus::ShowListPartMenu(const Notification &notification)
{
    const bool enabled = scanOverOrPaused();
    for (QAction *item : m_page.PartMenu->actions())
        item->setEnabled(enabled);
    popUp(m_page.PartMenu, notification);
}

void SVRecordMenus::ShowListFullMenu(const Notification &notification)
{
    // The loop sets every item alike, so the stricter rule for the recover item has to come after
    // it.
    const bool enabled = scanOverOrPaused();
    for (QAction *item : m_page.FullMenu->actions())
        item->setEnabled(enabled);
    // Records the scan thread is still filing are not recovered while it runs.
    m_page.pMenuItemRecoverChecked->setEnabled(enabled && categoryOnShowHasChecked());
    popUp(m_page.FullMenu, notification);
}

bool SVRecordMenus::categoryOnShowHasChecked() const
{
    // The category is reached through the parent of the first row's record. If there is no model,
    // record or parent, the answer is false and the recover item stays disabled.
    const SVRecordTableModel *controller = m_page.GetCurrentArrayController();
    const auto *first = controller ? dynamic_cast<const SVBaseNode *>(controller->recordAt(0)) : nullptr;
    const SVIphoneTreeNode *category = first ? first->pParentNode() : nullptr;
    if (!category)
        return false;
    return std::any_of(category->fileChildren().begin(), category->fileChildren().end(), [](const SVRecordNodePtr &r) {
        const auto *base = dynamic_cast<const SVBaseNode *>(r.get());
        return base && base->isSelected() != 0;
    });
}

void SVRecordMenus::CheckListByRightMenu(bool check, bool all, bool highlightedOnly)
{
    ListInfoTableView *table = m_page.GetCurrentTablew();
    SVRecordTableModel *controller = m_page.GetCurrentArrayController();
    const SVAppServices *app = SVAppServices::GetAppControllor();
    auto *record = controller && app ? dynamic_cast<SVBaseNode *>(controller->recordAt(app->rightMenuRow())) : nullptr;
    SVIphoneTreeNode *category = record ? record->pParentNode() : nullptr;
    if (!category) {
        m_page.ClearLineBoxForTableView(table);
        return;
    }
    const uint8_t value = check ? 1 : 0;
    if (!all) {
        record->setIsSelected(value);
    } else {
        const QList<int> highlighted = highlightedOnly ? m_page.GetSelectedRowArray(table, -1) : QList<int>();
        const SVRecordNodeList &records = category->fileChildren();
        for (int i = 0; i < int(records.size()); ++i) {
            if (highlightedOnly && !std::binary_search(highlighted.begin(), highlighted.end(), i))
                continue;
            if (auto *base = dynamic_cast<SVBaseNode *>(records[size_t(i)].get()))
                base->setIsSelected(value);
        }
    }
    m_page.CheckListAndTreeState(category);
    m_page.ChangeTreeNodeState();
    controller->checksChanged();
    m_page.handleSelectOp();
    m_page.ClearLineBoxForTableView(table);
}
