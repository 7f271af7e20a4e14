/*
 * Replaces or extends a node's category and record lists; the lists hold shared pointers, so a
 * copied list shares its nodes with the source.
 */
#include "backup/SVIphoneTreeNode.h"

void SVIphoneTreeNode::setChildren(const SVIphoneTreeNodeList &children)
{
    if (&children != &children_)
        children_ = children;
}

void SVIphoneTreeNode::setFileChildren(const SVRecordNodeList &records)
{
    if (&records != &fileChildren_)
        fileChildren_ = records;
}

void SVIphoneTreeNode::addFileChildren(const SVRecordNodePtr &record)
{
    fileChildren_.push_back(record);
}
