// One call of the call history.
#pragma once

#include "backup/SVBaseNode.h"

#include <QString>

class SVCallHistoryNode : public SVBaseNode
{
    SV_FIELD(QString, strName, setStrName)
    SV_FIELD(QString, phoneNumber, setPhoneNumber)
    SV_FIELD(QString, dateTime, setDateTime)
    SV_FIELD(QString, callType, setCallType)
    SV_FIELD(QString, duration, setDuration)
    SV_FIELD(int64_t, durationValue, setDurationValue, 0)  // sort key: seconds + 1; 1 cancelled, 0 missed
};

using SVCallHistoryNodePtr = std::shared_ptr<SVCallHistoryNode>;
