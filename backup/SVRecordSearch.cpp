#include "backup/SVRecordSearch.h"

#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVRecordMatch.h"
#include "backup/SVRecordTableModel.h"
#include "ui/SVButton.h"
#include "ui/SVIphoneSearchField.h"

#include <QProgressBar>
#include <QTreeView>

SVRecordSearch::SVRecordSearch(SVIphoneScanViewController &page) : m_page(page)
{
    // The field is also the context object, so the connection goes when the field is destroyed.
    QObject::connect(m_page.searchBtn, &QLineEdit::textEdited, m_page.searchBtn, [this] { m_page.controlTextDidChange(); });
}

void SVRecordSearch::handleSearchFiles()
{
    removeAllSelectedSutitation();
    m_page.setBSearchFiled(true);
    const QString text = m_page.searchBtn->text();
    m_page.setSearchFileType(m_page.PhoneFileType());
    m_page.treeView->selectionModel()->select(m_page.treeOutline->index(0, 0), QItemSelectionModel::ClearAndSelect);
    m_page.filterProgressor->show();
    m_page.releaseOutlineMemory();
    m_page.releaseTableMemory();
    m_page.recoveryBtn->setEnabled(false);
    // Its category goes with the shown tree; the end of the search selects again.
    m_page.setSelectTreeNode(nullptr);
    SVIphoneTreeController &tree = *m_page.getiPhoneTreeController();
    tree.initData();
    searchFilesEx(text);
    // The outline takes the rebuilt tree at once, not one category at a time.
    m_page.treeOutline->setTreeController(&tree);
    m_page.treeView->expand(m_page.treeOutline->index(0, 0));
    m_page.handleScanFinish();
}

void SVRecordSearch::removeAllSelectedSutitation()
{
    SVIphoneTreeController &tree = *m_page.getiPhoneTreeController();
    SVIphoneTreeNode *root = tree.getRootNode().get();
    // Without a root there is nothing to uncheck, and the table and buttons stay as they are.
    if (!root)
        return;
    root->setIsSelected(0);
    m_page.changeNodeIcon(root, 0);
    // The root is always a backup root: its categories hold the records.
    for (const SVIphoneTreeNodePtr &category : tree.getSubNodeArray()) {
        category->setIsSelected(0);
        m_page.changeNodeIcon(category.get(), 0);
        m_page.CheckTreeSubNodeState(category.get(), 0);
    }
    m_page.ChangeTreeNodeState();
    m_page.treeView->viewport()->update();
    // The table reads the check marks from the records, but redraws them only when told of a
    // change.
    if (SVRecordTableModel *controller = m_page.GetCurrentArrayController())
        controller->checksChanged();
    m_page.handleSelectOp();
}

void SVRecordSearch::searchFilesEx(const QString &text)
{
    SVIphoneTreeController &tree = *m_page.getiPhoneTreeController();
    // A text that isValidString refuses brings back the full result instead of an empty tree.
    if (SVIphoneScanViewController::isValidString(text))
        searchCategories(tree, text);
    else
        showFullResult(tree);
}
