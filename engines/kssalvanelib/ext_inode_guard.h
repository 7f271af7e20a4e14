#pragma once

#include <tsk/libtsk.h>

// The library trusts the size of an ext inode that keeps its data inline and allocates (and
// clears) that many bytes when it loads the inode, so a damaged inode can take gigabytes.
// False for such an inode, read raw before the library sees it; true for everything else.
bool inodeIsSafeToLoad(TSK_FS_INFO* fs, TSK_INUM_T inode);
