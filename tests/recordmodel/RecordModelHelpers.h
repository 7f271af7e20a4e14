// Shared helpers of the record model tests.
#pragma once

#include "FakeFileInfo.h"
#include "backup/SVIphoneTreeController.h"

#include <QString>

// Only the address is wrapped, and the caller keeps ownership of the record.
inline void fileRecord(SVIphoneTreeController &tree, FakeFileInfo &record)
{
    tree.addTreeNode(std::make_shared<CustomParam>(static_cast<IfileInfo *>(&record)));
}

// Returns the first category of that kind, or null if nothing of the kind was filed.
inline SVIphoneTreeNodePtr categoryOfKind(SVIphoneTreeController &tree, int kind)
{
    for (const auto &category : tree.getSubNodeArray())
        if (category->TreeNodeType() == kind)
            return category;
    return nullptr;
}

// Null covers a missing category, an index past the end and a record of another node type, so one
// check at the caller catches all three.
template <class T>
std::shared_ptr<T> recordAt(const SVIphoneTreeNodePtr &category, size_t i)
{
    return category && i < category->fileChildren().size()
               ? std::dynamic_pointer_cast<T>(category->fileChildren()[i]) : nullptr;
}

inline QString utf8(const char *text) { return QString::fromUtf8(text); }
