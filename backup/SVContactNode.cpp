/*
 * Replaces a contact's attribute rows or appends one; the rows stay shared with the caller.
 */
#include "backup/SVContactNode.h"

void SVContactNode::setFileInfoChildren(const SVContactNodeInfoList &rows)
{
    if (&rows != &fileInfoChildren_)
        fileInfoChildren_ = rows;
}

void SVContactNode::addFileInfoChildren(const SVContactNodeInfoPtr &row)
{
    fileInfoChildren_.push_back(row);
}
