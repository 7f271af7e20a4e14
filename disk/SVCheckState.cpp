/*
 * Applies a check or uncheck to a folder of a tree and brings the folders above it into line. A
 * click first writes the new state down through the whole subtree, then climbs through the
 * parents, judging each folder from its direct content alone. That is enough because the level
 * below is already settled when a parent is read.
 */
#include "disk/SVCheckState.h"

#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

namespace SVCheckState {

int NewStateAfterChangeState(int state)
{
    return state == 1 ? 0 : 1;
}

void SetAllSel(int state, SVScanInfoTreeNode *folder, const IconSetter &icon)
{
    if (!folder)
        return;
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren())
        entry->setIsSelected(char(state));
    for (const SVScanInfoTreeNodePtr &sub : folder->children()) {
        sub->setIsSelected(state);
        if (icon)
            icon(sub.get(), state);
        SetAllSel(state, sub.get(), icon);
    }
}

bool GetSelectedOverItem(const SVScanInfoTreeNode *parent, int state)
{
    if (!parent)
        return false;
    // The counts run on from entries into sub-folders, so one checked entry beside one unchecked
    // sub-folder is already a mix.
    int same = 0;
    int other = 0;
    for (const SVScanInfoListNodePtr &entry : parent->fileChildren()) {
        (entry->isSelected() == state ? same : other) += 1;
        if (same > 0 && other > 0)
            return true;
    }
    for (const SVScanInfoTreeNodePtr &sub : parent->children()) {
        (sub->isSelected() == state ? same : other) += 1;
        if ((same > 0 && other > 0) || sub->isSelected() == -2)
            return true;
    }
    return false;
}

bool sameLevelState(int state, const SVScanInfoTreeNode *parent, bool fromEntry)
{
    if (!parent)
        return true;
    if (fromEntry) {
        for (const SVScanInfoListNodePtr &entry : parent->fileChildren())
            if (entry->isSelected() != state)
                return false;
        return true;
    }
    for (const SVScanInfoTreeNodePtr &sub : parent->children())
        if (sub->isSelected() != state)
            return false;
    return true;
}

void walkUp(SVScanInfoTreeNode *parent, bool fromEntry, int state, const IconSetter &icon)
{
    // After the first step the node just updated is itself a sub-folder, so fromEntry turns false.
    for (SVScanInfoTreeNode *folder = parent; folder; folder = folder->parent(), fromEntry = false) {
        int next = folder->isSelected();
        // The mix test has to come first, since sameLevelState looks at one kind of child only:
        // with all entries checked and a sub-folder unchecked it could answer true for a folder
        // that is partly checked.
        if (GetSelectedOverItem(folder, state))
            next = -2;
        else if (sameLevelState(state, folder, fromEntry))
            next = state;
        else
            continue;
        folder->setIsSelected(next);
        if (icon)
            icon(folder, next);
    }
}

int clickFolder(SVScanInfoTreeNode *folder, const IconSetter &icon)
{
    const int state = NewStateAfterChangeState(folder->isSelected());
    folder->setIsSelected(state);
    if (icon)
        icon(folder, state);
    SetAllSel(state, folder, icon);
    walkUp(folder->parent(), false, state, icon);
    return state;
}

} // namespace SVCheckState
