// The root node (the scanned device) or a category node (one record kind) of the backup tree.
#pragma once

#include "backup/SVNodeField.h"
#include "backup/SVRecordNode.h"

#include <QImage>
#include <QString>

class SVIphoneTreeNode;
using SVIphoneTreeNodePtr = std::shared_ptr<SVIphoneTreeNode>;
using SVIphoneTreeNodeList = std::vector<SVIphoneTreeNodePtr>;

class SVIphoneTreeNode
{
    SV_FIELD(SVIphoneTreeNode *, pParentNode, setPParentNode, nullptr)  // not owned
    SV_FIELD(QString, nodeName, setNodeName)
    SV_FIELD(QString, nodeNameSource, setNodeNameSource)
    SV_FIELD(QImage, nodeIcon, setNodeIcon)
    SV_FIELD(int, isSelected, setIsSelected, 0)        // 0 unchecked, 1 partly, 2 checked
    SV_FIELD(int, TreeNodeType, setTreeNodeType, 0)    // 0..2 root kinds, 3..14 categories
    SV_FIELD(bool, isLeaf, setIsLeaf, true)
    SV_FIELD(QString, strSortFlag, setStrSortFlag)

public:
    // The root's categories.
    SVIphoneTreeNodeList &children() { return children_; }
    const SVIphoneTreeNodeList &children() const { return children_; }
    void setChildren(const SVIphoneTreeNodeList &children);

    // A category's records; for messages the conversation heads only.
    SVRecordNodeList &fileChildren() { return fileChildren_; }
    const SVRecordNodeList &fileChildren() const { return fileChildren_; }
    void setFileChildren(const SVRecordNodeList &records);
    void addFileChildren(const SVRecordNodePtr &record);

private:
    SVIphoneTreeNodeList children_;
    SVRecordNodeList fileChildren_;
};
