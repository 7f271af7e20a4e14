// The browser page's category selection and view switching, the status line, the entry points
// of the checks (SVBrowserChecks keeps them), and the record-table lookups.
#include "backup/SVIphoneScanViewController.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserChecks.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumShowView.h"
#include "ui/SVUtility.h"

#include <QLabel>
#include <QScrollArea>
#include <QTreeView>

void SVIphoneScanViewController::outlineViewSelectionDidChange()
{
    const QModelIndexList rows = treeView->selectionModel()->selectedRows();
    SVIphoneTreeNode *node = rows.isEmpty() ? nullptr : treeOutline->nodeForIndex(rows.first());
    if (m_categories->choose(node, bSearchFiled_))
        changeView(node, node->TreeNodeType());
}

void SVIphoneScanViewController::changeView(SVIphoneTreeNode *node, int kind)
{
    m_categories->setPhoneFileType(kind);
    iTunesInfoPanel->hide();
    showPanelBtn->hide();
    facebook->hide();
    twitter->hide();
    feedback->hide();
    setLabelImage(listFileViewBackGround, QStringLiteral("whitebg"));
    ClearAllSubViewForTableView();
    hideKindViews();
    if (isRootKind(kind)) {
        showRootNodeContent();
        if (bScanFinish_) {
            facebook->show();
            twitter->show();
            feedback->show();
        }
        return;
    }
    if (isMediaKind(kind)) {
        showKindView(filmView);
        thumShowView->setIsAccpectKeyDown(false);
        handleThumPreview(node);
        return;
    }
    const KindView *kv = kindViewOf(kind);
    if (!kv)
        return;
    showKindView(kv->view);
    if (kv->detailPane) {
        showPanelBtn->show();
        showPanelBtn->raise();
        showPanelContentTimer_hander(nullptr);
    } else {
        kv->table->setGeometry(kv->view->rect());
    }
    SVRecordTableModel *controller = kv->controller;
    controller->setContent({});
    setBChange(false);
    // A copy: records the scan files later do not appear under the table's rows.
    controller->setContent(node ? node->fileChildren() : SVRecordNodeList{});
    setBChange(true);
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setNTalbeViewCount(controller->rowCount());
    ListInfoTableView *table = kv->table;
    QList<int> dateColumns;
    const SVRecordColumnList &columns = controller->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (isDateColumn(columns[i]))
            dateColumns.append(SVRecordTableModel::kFirstNamedColumn + int(i));
    table->fitColumns(SVRecordTableModel::kFirstNamedColumn, dateColumns);
    table->clearSelection();
    if (controller->rowCount() > 0)
        table->selectionModel()->select(controller->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SVIphoneScanViewController::handleSelectOp()
{
    m_checks->recount();
    m_categories->showSelection(m_checks->selectFilesNum(), m_checks->selectFilesSize());
}

void SVIphoneScanViewController::RemoveAllBubble()
{
    if (!bubbleView)
        return;
    QWidget *document = bubbleView->widget();
    // The list is a snapshot, so deleting a child, which also removes it from its parent, does not
    // disturb the loop. Only direct children are taken, because each bubble deletes its own
    // descendants.
    const QList<QWidget *> bubbles = document->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it)
        delete *it;
    // The load flags are reset together with the widgets, so no message still counts as loaded
    // once its bubble has been deleted.
    for (const SVMessageNodePtr &message : smsArray)
        if (message->isLoad())
            message->setIsLoad(false);
    bubbleView->viewport()->update();
}

QString SVIphoneScanViewController::checkIconName(int kind, int state)
{
    return SVBrowserChecks::checkIconName(kind, state);
}

void SVIphoneScanViewController::changeNodeIcon(SVIphoneTreeNode *node, int state)
{
    m_checks->changeNodeIcon(node, state);
}

void SVIphoneScanViewController::outlineViewSetObjectValue(SVIphoneTreeNode *node, const QString &column)
{
    m_checks->outlineViewSetObjectValue(node, column);
}

void SVIphoneScanViewController::outlineViewWillDisplayCell(SVIphoneTreeNode *, const QString &column)
{
    if (column == QStringLiteral("nodeName"))
        imageAndTextFlag = 0;
}

void SVIphoneScanViewController::CheckTreeSubNodeState(SVIphoneTreeNode *node, uint8_t state)
{
    m_checks->CheckTreeSubNodeState(node, state);
}

void SVIphoneScanViewController::CheckListAndTreeState(SVIphoneTreeNode *category)
{
    m_checks->CheckListAndTreeState(category);
}

void SVIphoneScanViewController::ChangeTreeNodeState()
{
    m_checks->ChangeTreeNodeState();
}

void SVIphoneScanViewController::handleClickFilmNode(const Notification *notification)
{
    m_checks->handleClickFilmNode(notification);
}

void SVIphoneScanViewController::bMarkedItemBSelected(const SVRecordNodeList &records, SVFilmNode *clicked)
{
    m_checks->bMarkedItemBSelected(records, clicked);
}

void SVIphoneScanViewController::CancledOrSelectedIphoneBmarkedAllArrayHandle(const Notification &notification)
{
    m_checks->checkAllFilms(notification.object.toInt());
}

void SVIphoneScanViewController::selectIphoneMarkedItemHandle()
{
    m_checks->checkMarkedFilms(true);
}

void SVIphoneScanViewController::UnSelectedIphoneMarkedItemHandle()
{
    m_checks->checkMarkedFilms(false);
}

ListInfoTableView *SVIphoneScanViewController::GetCurrentTablew() const
{
    const KindView *kv = kindViewOf(PhoneFileType());
    return kv ? kv->table : nullptr;
}

SVRecordTableModel *SVIphoneScanViewController::GetCurrentArrayController() const
{
    const KindView *kv = kindViewOf(PhoneFileType());
    return kv ? kv->controller : nullptr;
}

// Lists the highlighted rows in ascending order, leaving out leftMouseIndex unless it is negative.
// With rows 5, 2 and 3 highlighted, an index of 3 gives 2, 5 and an index of -1 gives 2, 3, 5.
QList<int> SVIphoneScanViewController::GetSelectedRowArray(ListInfoTableView *table, int leftMouseIndex) const
{
    QList<int> rows;
    if (!table || !table->selectionModel())
        return rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        if (leftMouseIndex < 0 || index.row() != leftMouseIndex)
            rows.append(index.row());
    // The selection model promises no order, and tableViewClick relies on the first entry being
    // the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns the record shown at that row, not a parent. The model is found by the table pointer
// instead of the current kind, so this also works for a table that is not on show; an unknown
// table gives null.
SVRecordNode *SVIphoneScanViewController::GetListNodeParentNode(ListInfoTableView *table, int row) const
{
    for (const KindView &kv : m_kindViews)
        if (kv.table && kv.table == table)
            return kv.controller->recordAt(row);
    return nullptr;
}

bool SVIphoneScanViewController::tableViewSetObjectValue(ListInfoTableView *table, int row, bool checked)
{
    return m_checks->tableViewSetObjectValue(table, row, checked);
}

void SVIphoneScanViewController::tableViewSelectionDidChange(ListInfoTableView *table)
{
    if (table && bChange())
        tableViewClick();
}

void SVIphoneScanViewController::ClearAllSubViewForTableView()
{
    for (const KindView &kv : m_kindViews)
        if (kv.table)
            kv.table->ClearBoxView();
}

