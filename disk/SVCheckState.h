#pragma once

#include <functional>

class SVScanInfoListNode;
class SVScanInfoTreeNode;

// The tri-state rule of the results tree: folders hold 1 checked, 0 unchecked or -2 partly
// checked, entries 1 or 0. An edit changes the nodes it is given and then brings each folder
// on the path to the top up to date from its direct content; folders beside that path stay.
namespace SVCheckState {

// Sets the icon that goes with a folder's new state.
using IconSetter = std::function<void(SVScanInfoTreeNode *folder, int state)>;

// 0 gives 1, 1 gives 0, a partly checked folder (any other value) gives 1.
int NewStateAfterChangeState(int state);

// Every entry of folder, and every sub-folder (with its icon) down to the last level, takes state.
void SetAllSel(int state, SVScanInfoTreeNode *folder, const IconSetter &icon);

// Whether the direct content of parent (entries first, then sub-folders) holds both state and
// another state, or a partly checked sub-folder.
bool GetSelectedOverItem(const SVScanInfoTreeNode *parent, int state);

// Whether every sub-folder (fromEntry false) or every entry (fromEntry true) of parent holds state.
bool sameLevelState(int state, const SVScanInfoTreeNode *parent, bool fromEntry);

// The upward walk from a node whose parent is parent: fromEntry tells whether that node is
// an entry. Ends at a top-level folder.
void walkUp(SVScanInfoTreeNode *parent, bool fromEntry, int state, const IconSetter &icon);

// A click on a folder's check: the folder and everything below take the new state, then the
// walk. Returns the new state.
int clickFolder(SVScanInfoTreeNode *folder, const IconSetter &icon);

} // namespace SVCheckState
