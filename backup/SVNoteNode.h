// One note.
#pragma once

#include "backup/SVBaseNode.h"

#include <QString>

class SVNoteNode : public SVBaseNode
{
    SV_FIELD(QString, strTitle, setStrTitle)
    SV_FIELD(QString, datetime, setDatetime)
    SV_FIELD(QString, notes, setNotes)      // body without its markup
};

using SVNoteNodePtr = std::shared_ptr<SVNoteNode>;
