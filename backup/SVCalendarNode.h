// One calendar event.
#pragma once

#include "backup/SVBaseNode.h"

#include <QString>

// Dates, repeat and alert are held as text like the other fields, so ordering events by time needs
// parsing, or strings that already sort by time.
class SVCalendarNode : public SVBaseNode
{
    SV_FIELD(QString, titles, setTitles)
    SV_FIELD(QString, location, setLocation)
    SV_FIELD(QString, startdate, setStartdate)
    SV_FIELD(QString, enddate, setEnddate)
    SV_FIELD(QString, allday, setAllday)    // "on", "off" or empty
    SV_FIELD(QString, repeat, setRepeat)
    SV_FIELD(QString, alert, setAlert)
    SV_FIELD(QString, notes, setNotes)
};

using SVCalendarNodePtr = std::shared_ptr<SVCalendarNode>;
