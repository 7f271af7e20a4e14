#pragma once

#include "disk/SVFileInfoNode.h"

#include <QAbstractItemModel>
#include <QString>
#include <QVariantList>

#include <vector>

// The file-type check tree: six groups over the types of FileType.plist, with the check
// states 1, 0 and -2 and the icons that show them. Columns "rootNode" (a group's state icon),
// "fileSuffix" (a node's type icon and suffix) and "fileFullName". A click reaches the model
// as setData(CheckStateRole) from the image-and-text cell, which has decided bSelected.
class SVFileInfoController : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { RootNodeColumn, FileSuffixColumn, FileFullNameColumn, ColumnCount };

    explicit SVFileInfoController(QObject *parent = nullptr);

    // Builds the tree anew from the bundle's FileType.plist (none: the groups without leaves).
    void addNode();
    // The same from the elements of a FileType.plist array.
    void addNode(const QVariantList &types);

    // The checked icon of the first kind whose list holds suffix (any case); empty when none.
    static QString getFileTypeIcon(const QString &suffix);
    // The other variant of a type icon ("m_picture" <-> "un_picture"); empty for other names.
    static QString getFileSelectIcon(const QString &imageName);

    const std::vector<SVFileInfoNode::Ptr> &rootNodes() const { return m_groups; }

    // A click on a group's state icon, and on a leaf's type icon.
    void clickStateIcon(SVFileInfoNode *group);
    void clickTypeIcon(SVFileInfoNode *leaf);
    // The Select and Unselect commands for one selected row.
    void selectNode(SVFileInfoNode *node);
    void unselectNode(SVFileInfoNode *node);
    // After the options window closes: every group and every leaf of the tree checked.
    void checkAll();

    SVFileInfoNode *nodeFor(const QModelIndex &index) const;
    QModelIndex indexFor(const SVFileInfoNode *node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every leaf made from FileType.plist, in file order, also those in no group.
    std::vector<SVFileInfoNode::Ptr> AllArray;

signals:
    // After every click that reached the model, whether it changed a state or not.
    void checkClicked();

private:
    void markNode(SVFileInfoNode *node, int state);
    void setGroupState(SVFileInfoNode *group, int state);
    void setChildrenState(SVFileInfoNode *group, int state);
    void updateGroup(SVFileInfoNode *group, bool checking);
    void emitStatesChanged();

    std::vector<SVFileInfoNode::Ptr> m_groups;
};
