// One reminder.
#pragma once

#include "backup/SVBaseNode.h"

#include <QString>

class SVReminidresNode : public SVBaseNode
{
    SV_FIELD(QString, strTitle, setStrTitle)
    SV_FIELD(QString, strType, setStrType)          // name of the reminder's list
    SV_FIELD(QString, strDate, setStrDate)
    SV_FIELD(QString, strLocation, setStrLocation)
    SV_FIELD(QString, strPriority, setStrPriority)  // "High", "Medium", "Low" or empty
    SV_FIELD(QString, strNote, setStrNote)
    SV_FIELD(QString, strStatus, setStrStatus)      // "Completed", "Uncompleted" or empty
};

using SVReminidresNodePtr = std::shared_ptr<SVReminidresNode>;
