// Base of the table records (contacts, messages, calls, events, notes, reminders, bookmarks).
#pragma once

#include "backup/SVNodeField.h"
#include "backup/SVRecordNode.h"

#include <cstdint>

class SVIphoneTreeNode;

class SVBaseNode : public SVRecordNode
{
    SV_FIELD(SVIphoneTreeNode *, pParentNode, setPParentNode, nullptr)  // not owned
    SV_FIELD(uint8_t, isSelected, setIsSelected, 0)  // the browser stores 0, 1 or 2
    SV_FIELD(int64_t, size, setSize, 0)              // estimated bytes
};

using SVBaseNodePtr = std::shared_ptr<SVBaseNode>;
