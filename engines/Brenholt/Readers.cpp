#include "Readers.h"

namespace brenholt {

std::vector<std::unique_ptr<RecordReader>> makeReaders()
{
    std::vector<std::unique_ptr<RecordReader>> readers;
    readers.push_back(makeContactsReader());
    readers.push_back(makeMediaReader());
    readers.push_back(makeMessagesReader());
    readers.push_back(makeCallsReader());
    readers.push_back(makeCalendarReader());
    readers.push_back(makeNotesReader());
    readers.push_back(makeBookmarksReader());
    return readers;
}

}  // namespace brenholt
