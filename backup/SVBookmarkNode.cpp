/*
 * Replaces or extends a folder's children; the lists share the records, not copies.
 */
#include "backup/SVBookmarkNode.h"

void SVBookmarkNode::setFileChildren(const SVBookmarkNodeList &records)
{
    if (&records != &children_)
        children_ = records;
}

void SVBookmarkNode::addBookMarkChild(const SVBookmarkNodePtr &record)
{
    children_.push_back(record);
}
