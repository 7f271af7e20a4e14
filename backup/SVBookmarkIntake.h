// Intake of Safari bookmark records (code 8): bookmarks, folders and history items.
#pragma once

#include "backup/SVBookmarkNode.h"
#include "backup/SVRecordReader.h"

struct SVBookmarkIntake {
    SVBookmarkNodePtr bookmark;
    bool isHistory = false;   // the type number has all 64 bits set
};

// Reads a bookmark record; adds its size estimate to foundSize for every type.
SVBookmarkIntake readBookmarkRecord(SVRecordReader &record, int64_t &foundSize);

// The shown title: the reading list's own title localized, an empty title of a non-folder
// taken from the address's host (or first part), else the localized "Untitled".
QString bookmarkTitle(const QString &title, const QString &address, int type);
