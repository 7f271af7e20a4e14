// A browser page shown offscreen without a main window, its detail pane open, and categories of
// the test's own records shown in it.
#pragma once

#include "ShownBrowserPage.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "ui/SVChatView.h"
#include "ui/SVPictureView.h"
#include "ui/SVPlainTextField.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

class PanePage : public ::testing::Test
{
protected:
    PanePage() : shown(QSize(1100, 750)) {}

    // A category of the records, shown: the table selects its first row.
    SVIphoneTreeNodePtr show(int kind, const SVRecordNodeList &records)
    {
        auto category = std::make_shared<SVIphoneTreeNode>();
        category->setTreeNodeType(kind);
        category->setNodeName(QStringLiteral("Kind %1").arg(kind));
        for (const SVRecordNodePtr &record : records)
            category->addFileChildren(record);
        page.getiPhoneTreeController()->addTreeNodeBySearch(category);
        selectCategory(category.get());
        return category;
    }
    void selectCategory(SVIphoneTreeNode *category)
    {
        const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category);
        PageAccess::treeView(page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
    void selectRows(ListInfoTableView *table, const QList<int> &rows)
    {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // What the conversation pane holds, in the order placed.
    QList<QWidget *> placed() const
    {
        return PageAccess::bubbleView(page)->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    }
    template <class T> QList<T *> placedOf() const
    {
        return PageAccess::bubbleView(page)->widget()->findChildren<T *>(Qt::FindDirectChildrenOnly);
    }
    // Scrolls the conversation to a fraction of its range, as the user does.
    void scrollConversation(double fraction)
    {
        QScrollBar *bar = PageAccess::bubbleView(page)->verticalScrollBar();
        bar->setValue(int(bar->maximum() * fraction));
        QApplication::processEvents();
    }

    ShownBrowserPage shown;
    SVIphoneScanViewController &page = shown.page;
    QWidget &parent = shown.parent;
};
