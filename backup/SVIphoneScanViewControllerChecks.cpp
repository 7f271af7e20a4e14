// The browser page's category selection and view switching, the status line, the tri-state
// checks of the tree, the tables and the thumbnails, and the record-table lookups.
#include "backup/SVIphoneScanViewController.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBaseNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "ui/SVUtility.h"

#include <QLabel>
#include <QScrollArea>
#include <QTreeView>

namespace {

bool isRootKind(int kind)
{
    return kind >= kKindIPad && kind <= kKindIPodTouch;
}

bool isMediaKind(int kind)
{
    return kind == kKindCameraRoll || kind == kKindPhotoStream || kind == kKindMessageAttachments
        || kind == kKindVoiceMemos || kind == kKindVoicemail;
}

bool isTableKind(int kind)
{
    return kind == kKindContacts || kind == kKindMessages || (kind >= kKindCallHistory && kind <= kKindReminders)
        || kind == kKindSafariBookmark;
}

SVFilmNode *filmOf(const SVRecordNodePtr &record)
{
    return dynamic_cast<SVFilmNode *>(record.get());
}

SVBaseNode *baseOf(SVRecordNode *record)
{
    return dynamic_cast<SVBaseNode *>(record);
}

// The grid's cells show the category's records (a grid holds one category at a time).
bool gridShows(const SVThumShowView *grid, const SVIphoneTreeNode &category)
{
    if (!grid || grid->viewNodes().empty() || category.fileChildren().empty())
        return false;
    return grid->viewNodes().front()->nodeHandle() == filmOf(category.fileChildren().front());
}

} // namespace

void SVIphoneScanViewController::outlineViewSelectionDidChange()
{
    const QModelIndexList rows = treeView->selectionModel()->selectedRows();
    SVIphoneTreeNode *node = rows.isEmpty() ? nullptr : treeOutline->nodeForIndex(rows.first());
    if (!node) {
        if (!bSearchFiled)
            setSelectTreeNodeString(QString());
        return;
    }
    selectTreeNode = node;
    if (!bSearchFiled)
        setSelectTreeNodeString(node->nodeName());
    changeView(node, node->TreeNodeType());
}

void SVIphoneScanViewController::changeView(SVIphoneTreeNode *node, int kind)
{
    PhoneFileType = kind;
    iTunesInfoPanel->hide();
    showPanelBtn->hide();
    facebook->hide();
    twitter->hide();
    feedback->hide();
    listFileViewBackGround->setPixmap(Bundle::pixmapNamed(QStringLiteral("whitebg")));
    listFileViewBackGround->setScaledContents(true);
    ClearAllSubViewForTableView();
    hideKindViews();
    if (isRootKind(kind)) {
        showRootNodeContent();
        if (bScanFinish) {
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
    table->fitColumns(SVRecordTableModel::kFirstNamedColumn);
    table->clearSelection();
    if (controller->rowCount() > 0)
        table->selectionModel()->select(controller->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SVIphoneScanViewController::handleSelectOp()
{
    qint64 count = 0;
    qint64 size = 0;
    for (const SVIphoneTreeNodePtr &category : treeController->getSubNodeArray()) {
        const int state = category->isSelected();
        if (state == 0)
            continue;
        const bool media = isMediaKind(category->TreeNodeType());
        for (const SVRecordNodePtr &record : category->fileChildren()) {
            bool checked = state == 2;
            int64_t bytes = 0;
            if (media) {
                if (const SVFilmNode *film = filmOf(record)) {
                    checked = checked || film->isSelect() != 0;
                    bytes = film->size();
                }
            } else if (const SVBaseNode *base = baseOf(record.get())) {
                checked = checked || base->isSelected() != 0;
                bytes = base->size();
            }
            if (checked) {
                ++count;
                size += bytes;
            }
        }
    }
    selectFilesNum_ = count;
    selectFilesSize_ = size;
    recoveryBtn->setEnabled(count > 0);
    if (count == 0) {
        if (findFilesNum_ != 0)
            setSizeStatusLine("Files Found: %s in %d items", findFilesSize_, findFilesNum_);
        return;
    }
    setSizeStatusLine("You select %s in %d items", size, count);
    const QString selected = IphontSelectedFilesInfo->text();
    setSizeStatusLine("of %s in %d items", findFilesSize_, findFilesNum_);
    IphontSelectedFilesInfo->setText(QStringLiteral("%1 %2").arg(selected, IphontSelectedFilesInfo->text()));
}

void SVIphoneScanViewController::RemoveAllBubble()
{
    if (!bubbleView)
        return;
    QWidget *document = bubbleView->widget();
    const QList<QWidget *> bubbles = document->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it)
        delete *it;
    for (const SVMessageNodePtr &message : smsArray)
        if (message->isLoad())
            message->setIsLoad(false);
    bubbleView->viewport()->update();
}

QString SVIphoneScanViewController::checkIconName(int kind, int state)
{
    static const char *const names[][3] = {
        {"IPadUnSelected.png", "IPadPar.png", "IPadSelected.png"},
        {"IPoneUnSelected.png", "IPonePar.png", "IPoneSelected.png"},
        {"ITouchUnSelected.png", "ITouchPar.png", "ITouchSelected.png"},
        {"CameraRollUnSelected.png", "CameraRollPar.png", "CameraRollSelected.png"},
        {"PhotoStreamUnSelectd.png", "PhotoStreamPar.png", "PhotoStreamSelected.png"},
        {"ContactsUnSelected.png", "ContactsPar.png", "ContactsSelected.png"},
        {"MessagesUnSelected.png", "MessagesPar.png", "MessagesSelected.png"},
        {"MessageAttUnSelected.png", "MessageAttPar.png", "MessageAttSelected.png"},
        {"CallHistoryUnSelected.png", "CallHistoryPar.png", "CallHistorySelected.png"},
        {"CalemderUnSelected.png", "CalemderPar.png", "CalemderSeleceted.png"},
        {"NotesUnSelected.png", "NotesPar.png", "NotesSelected.png"},
        {"RemindersUnSelected.png", "RemindersPar.png", "RemindersSelected.png"},
        {"VoiceMemoUnSelected.png", "VoiceMemoPar.png", "VoiceMemoSelected.png"},
        {"VoiceMailUnSelected.png", "VoiceMailPar.png", "VoiceMailSelected.png"},
        {"BookmarkUnSelected.png", "BookmarkPar.png", "BookmarkSelected.png"},
    };
    if (kind < 0 || kind > kKindSafariBookmark || state < 0 || state > 2)
        return {};
    return QString::fromLatin1(names[kind][state]);
}

void SVIphoneScanViewController::changeNodeIcon(SVIphoneTreeNode *node, int state)
{
    if (!node)
        return;
    const QString name = checkIconName(node->TreeNodeType(), state);
    node->setNodeIcon(name.isEmpty() ? QImage() : Bundle::imageNamed(name));
    treeController->nodeDataChanged(node);
}

void SVIphoneScanViewController::outlineViewSetObjectValue(SVIphoneTreeNode *node, const QString &column)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!node || !bScanFinish || column != QStringLiteral("nodeName") || !bSelected || !app || !app->iScanFinish())
        return;
    const int state = getNodeNewState(node->isSelected());
    node->setIsSelected(state);
    changeNodeIcon(node, state);
    if (isRootKind(node->TreeNodeType())) {
        for (const SVIphoneTreeNodePtr &category : treeController->getSubNodeArray()) {
            category->setIsSelected(state);
            changeNodeIcon(category.get(), state);
            CheckTreeSubNodeState(category.get(), uint8_t(state));
        }
    } else {
        CheckTreeSubNodeState(node, uint8_t(state));
    }
    ChangeTreeNodeState();
    treeView->viewport()->update();
    if (SVRecordTableModel *controller = GetCurrentArrayController())
        controller->checksChanged();
    handleSelectOp();
}

void SVIphoneScanViewController::outlineViewWillDisplayCell(SVIphoneTreeNode *, const QString &column)
{
    if (column == QStringLiteral("nodeName"))
        imageAndTextFlag = 0;
}

void SVIphoneScanViewController::CheckTreeSubNodeState(SVIphoneTreeNode *node, uint8_t state)
{
    if (!node)
        return;
    const int kind = node->TreeNodeType();
    if (isMediaKind(kind)) {
        for (const SVRecordNodePtr &record : node->fileChildren())
            if (SVFilmNode *film = filmOf(record))
                film->setIsSelect(state);
        // Cells of another category keep their boxes: their records did not change.
        if (gridShows(thumShowView, *node))
            thumShowView->handleSelectAllNodeView(state != 0);
    } else if (isTableKind(kind)) {
        for (const SVRecordNodePtr &record : node->fileChildren())
            if (SVBaseNode *base = baseOf(record.get()))
                base->setIsSelected(state);
    }
}

void SVIphoneScanViewController::CheckListAndTreeState(SVIphoneTreeNode *category)
{
    if (!category)
        return;
    size_t checked = 0;
    size_t unchecked = 0;
    for (const SVRecordNodePtr &record : category->fileChildren()) {
        if (const SVBaseNode *base = baseOf(record.get()))
            base->isSelected() ? ++checked : ++unchecked;
    }
    const int state = unchecked == 0 ? 2 : checked == 0 ? 0 : 1;
    category->setIsSelected(state);
    changeNodeIcon(category, state);
    treeView->viewport()->update();
}

void SVIphoneScanViewController::ChangeTreeNodeState()
{
    const SVIphoneTreeNodeList &categories = treeController->getSubNodeArray();
    size_t unchecked = 0;
    size_t checked = 0;
    for (const SVIphoneTreeNodePtr &category : categories) {
        if (category->isSelected() == 0)
            ++unchecked;
        else if (category->isSelected() == 2)
            ++checked;
    }
    const int state = unchecked == categories.size() ? 0 : checked == categories.size() ? 2 : 1;
    if (const SVIphoneTreeNodePtr &root = treeController->getRootNode()) {
        root->setIsSelected(state);
        changeNodeIcon(root.get(), state);
    }
}

void SVIphoneScanViewController::handleClickFilmNode(const Notification *notification)
{
    if (!selectTreeNode || !isMediaKind(selectTreeNode->TreeNodeType()))
        return;
    if (const SVThumNodeView *cell = notification ? notification->sender<SVThumNodeView>() : nullptr)
        bMarkedItemBSelected(selectTreeNode->fileChildren(), dynamic_cast<SVFilmNode *>(cell->nodeHandle()));
    size_t checked = 0;
    const SVRecordNodeList &records = selectTreeNode->fileChildren();
    for (const SVRecordNodePtr &record : records)
        if (const SVFilmNode *film = filmOf(record); film && film->isSelect())
            ++checked;
    const int state = checked == 0 ? 0 : checked == records.size() ? 2 : 1;
    selectTreeNode->setIsSelected(state);
    changeNodeIcon(selectTreeNode, state);
    ChangeTreeNodeState();
    treeView->viewport()->update();
    handleSelectOp();
}

void SVIphoneScanViewController::bMarkedItemBSelected(const SVRecordNodeList &records, SVFilmNode *clicked)
{
    if (!clicked)
        return;
    if (!clicked->bMarked()) {
        clicked->setIsSelect(clicked->isSelect() ? 0 : 1);
    } else {
        const uint8_t value = clicked->isSelect() ? 0 : 1;
        for (const SVRecordNodePtr &record : records)
            if (SVFilmNode *film = filmOf(record); film && film->bMarked())
                film->setIsSelect(value);
    }
    if (thumShowView) {
        thumShowView->ReFreshSelectedTitleState();
        thumShowView->update();
    }
}

void SVIphoneScanViewController::CancledOrSelectedIphoneBmarkedAllArrayHandle(const Notification &notification)
{
    const int command = notification.object.toInt();
    if (selectTreeNode && (command == 1 || command == 2)) {
        for (const SVRecordNodePtr &record : selectTreeNode->fileChildren())
            if (SVFilmNode *film = filmOf(record))
                film->setIsSelect(command == 1 ? 1 : 0);
    }
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(command == 1 ? QStringLiteral("SelectAll") : QStringLiteral("UnselectAll"));
    handleClickFilmNode(nullptr);
    if (thumShowView)
        thumShowView->ReFreshSelectedTitleState();
}

void SVIphoneScanViewController::selectIphoneMarkedItemHandle()
{
    if (selectTreeNode) {
        for (const SVRecordNodePtr &record : selectTreeNode->fileChildren())
            if (SVFilmNode *film = filmOf(record); film && film->bMarked())
                film->setIsSelect(1);
    }
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(QStringLiteral("SelectMarkedItems"));
    handleClickFilmNode(nullptr);
    if (thumShowView)
        thumShowView->ReFreshTitleState(true);
}

void SVIphoneScanViewController::UnSelectedIphoneMarkedItemHandle()
{
    if (selectTreeNode) {
        for (const SVRecordNodePtr &record : selectTreeNode->fileChildren())
            if (SVFilmNode *film = filmOf(record); film && film->bMarked())
                film->setIsSelect(0);
    }
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(QStringLiteral("UnselectMarkedItems"));
    handleClickFilmNode(nullptr);
    if (thumShowView)
        thumShowView->ReFreshTitleState(false);
}

ListInfoTableView *SVIphoneScanViewController::GetCurrentTablew() const
{
    const KindView *kv = kindViewOf(PhoneFileType);
    return kv ? kv->table : nullptr;
}

SVRecordTableModel *SVIphoneScanViewController::GetCurrentArrayController() const
{
    const KindView *kv = kindViewOf(PhoneFileType);
    return kv ? kv->controller : nullptr;
}

QList<int> SVIphoneScanViewController::GetSelectedRowArray(ListInfoTableView *table, int leftMouseIndex) const
{
    QList<int> rows;
    if (!table || !table->selectionModel())
        return rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        if (leftMouseIndex < 0 || index.row() != leftMouseIndex)
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

SVRecordNode *SVIphoneScanViewController::GetListNodeParentNode(ListInfoTableView *table, int row) const
{
    for (const KindView &kv : m_kindViews)
        if (kv.table && kv.table == table)
            return kv.controller->recordAt(row);
    return nullptr;
}

bool SVIphoneScanViewController::tableViewSetObjectValue(ListInfoTableView *table, int row, bool checked)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    // A check while the scan runs would be ignored by the status line and the recovery.
    if (!bScanFinish && !(app && app->iScanFinish()))
        return false;
    SVBaseNode *record = baseOf(GetListNodeParentNode(table, row));
    if (!record)
        return false;
    const uint8_t value = checked ? 1 : 0;
    record->setIsSelected(value);
    SVIphoneTreeNode *parent = record->pParentNode();
    if (!parent)
        return true;
    for (const int other : GetSelectedRowArray(table, row))
        if (SVBaseNode *base = baseOf(GetListNodeParentNode(table, other)))
            base->setIsSelected(value);
    CheckListAndTreeState(parent);
    ChangeTreeNodeState();
    handleSelectOp();
    return true;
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

