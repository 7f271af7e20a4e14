#include "backup/SVBrowserChecks.h"

#include "ui/SVAppServices.h"
#include "ui/SVUtility.h"
#include "backup/SVBaseNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"

#include <QTreeView>

namespace {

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

SVBrowserChecks::SVBrowserChecks(SVIphoneScanViewController &page) : m_page(page) {}

QString SVBrowserChecks::checkIconName(int kind, int state)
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

void SVBrowserChecks::changeNodeIcon(SVIphoneTreeNode *node, int state)
{
    if (!node)
        return;
    const QString name = checkIconName(node->TreeNodeType(), state);
    node->setNodeIcon(name.isEmpty() ? QImage() : Bundle::imageNamed(name));
    m_page.getiPhoneTreeController()->nodeDataChanged(node);
}

void SVBrowserChecks::outlineViewSetObjectValue(SVIphoneTreeNode *node, const QString &column)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!node || !m_page.bScanFinish() || column != QStringLiteral("nodeName") || !bSelected || !app || !app->iScanFinish())
        return;
    const int state = getNodeNewState(node->isSelected());
    node->setIsSelected(state);
    changeNodeIcon(node, state);
    if (isRootKind(node->TreeNodeType())) {
        for (const SVIphoneTreeNodePtr &category : m_page.getiPhoneTreeController()->getSubNodeArray()) {
            category->setIsSelected(state);
            changeNodeIcon(category.get(), state);
            CheckTreeSubNodeState(category.get(), uint8_t(state));
        }
    } else {
        CheckTreeSubNodeState(node, uint8_t(state));
    }
    ChangeTreeNodeState();
    m_page.treeView->viewport()->update();
    if (SVRecordTableModel *controller = m_page.GetCurrentArrayController())
        controller->checksChanged();
    m_page.handleSelectOp();
}

void SVBrowserChecks::CheckTreeSubNodeState(SVIphoneTreeNode *node, uint8_t state)
{
    if (!node)
        return;
    const int kind = node->TreeNodeType();
    if (isMediaKind(kind)) {
        for (const SVRecordNodePtr &record : node->fileChildren())
            if (SVFilmNode *film = filmOf(record))
                film->setIsSelect(state);
        // Cells of another category keep their boxes: their records did not change.
        if (gridShows(m_page.thumShowView, *node))
            m_page.thumShowView->handleSelectAllNodeView(state != 0);
    } else if (isTableKind(kind)) {
        for (const SVRecordNodePtr &record : node->fileChildren())
            if (SVBaseNode *base = baseOf(record.get()))
                base->setIsSelected(state);
    }
}

void SVBrowserChecks::CheckListAndTreeState(SVIphoneTreeNode *category)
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
    m_page.treeView->viewport()->update();
}

void SVBrowserChecks::ChangeTreeNodeState()
{
    SVIphoneTreeController &tree = *m_page.getiPhoneTreeController();
    const SVIphoneTreeNodeList &categories = tree.getSubNodeArray();
    size_t unchecked = 0;
    size_t checked = 0;
    for (const SVIphoneTreeNodePtr &category : categories) {
        if (category->isSelected() == 0)
            ++unchecked;
        else if (category->isSelected() == 2)
            ++checked;
    }
    const int state = unchecked == categories.size() ? 0 : checked == categories.size() ? 2 : 1;
    if (const SVIphoneTreeNodePtr &root = tree.getRootNode()) {
        root->setIsSelected(state);
        changeNodeIcon(root.get(), state);
    }
}

void SVBrowserChecks::handleClickFilmNode(const Notification *notification)
{
    SVIphoneTreeNode *category = m_page.selectTreeNode();
    if (!category || !isMediaKind(category->TreeNodeType()))
        return;
    if (const SVThumNodeView *cell = notification ? notification->sender<SVThumNodeView>() : nullptr)
        bMarkedItemBSelected(category->fileChildren(), dynamic_cast<SVFilmNode *>(cell->nodeHandle()));
    size_t checked = 0;
    const SVRecordNodeList &records = category->fileChildren();
    for (const SVRecordNodePtr &record : records)
        if (const SVFilmNode *film = filmOf(record); film && film->isSelect())
            ++checked;
    const int state = checked == 0 ? 0 : checked == records.size() ? 2 : 1;
    category->setIsSelected(state);
    changeNodeIcon(category, state);
    ChangeTreeNodeState();
    m_page.treeView->viewport()->update();
    m_page.handleSelectOp();
}

void SVBrowserChecks::bMarkedItemBSelected(const SVRecordNodeList &records, SVFilmNode *clicked)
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
    if (SVThumShowView *grid = m_page.thumShowView) {
        grid->ReFreshSelectedTitleState();
        grid->update();
    }
}

void SVBrowserChecks::checkAllFilms(int command)
{
    if (m_page.selectTreeNode() && (command == 1 || command == 2)) {
        for (const SVRecordNodePtr &record : m_page.selectTreeNode()->fileChildren())
            if (SVFilmNode *film = filmOf(record))
                film->setIsSelect(command == 1 ? 1 : 0);
    }
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(command == 1 ? QStringLiteral("SelectAll") : QStringLiteral("UnselectAll"));
    handleClickFilmNode(nullptr);
    if (m_page.thumShowView)
        m_page.thumShowView->ReFreshSelectedTitleState();
}

void SVBrowserChecks::checkMarkedFilms(bool check)
{
    if (m_page.selectTreeNode()) {
        for (const SVRecordNodePtr &record : m_page.selectTreeNode()->fileChildren())
            if (SVFilmNode *film = filmOf(record); film && film->bMarked())
                film->setIsSelect(check ? 1 : 0);
    }
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->helpCommIncreaseDataCollect(check ? QStringLiteral("SelectMarkedItems") : QStringLiteral("UnselectMarkedItems"));
    handleClickFilmNode(nullptr);
    if (m_page.thumShowView)
        m_page.thumShowView->ReFreshTitleState(check);
}

bool SVBrowserChecks::tableViewSetObjectValue(ListInfoTableView *table, int row, bool checked)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    // A check while the scan runs would be ignored by the status line and the recovery.
    if (!m_page.bScanFinish() && !(app && app->iScanFinish()))
        return false;
    SVBaseNode *record = baseOf(m_page.GetListNodeParentNode(table, row));
    if (!record)
        return false;
    const uint8_t value = checked ? 1 : 0;
    record->setIsSelected(value);
    SVIphoneTreeNode *parent = record->pParentNode();
    if (!parent)
        return true;
    for (const int other : m_page.GetSelectedRowArray(table, row))
        if (SVBaseNode *base = baseOf(m_page.GetListNodeParentNode(table, other)))
            base->setIsSelected(value);
    CheckListAndTreeState(parent);
    ChangeTreeNodeState();
    m_page.handleSelectOp();
    return true;
}

void SVBrowserChecks::recount()
{
    qint64 count = 0;
    qint64 size = 0;
    for (const SVIphoneTreeNodePtr &category : m_page.getiPhoneTreeController()->getSubNodeArray()) {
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
    m_count = count;
    m_size = size;
    m_page.recoveryBtn->setEnabled(count > 0);
}

void SVBrowserChecks::resetCounts()
{
    m_count = 0;
    m_size = 0;
}
