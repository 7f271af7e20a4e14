#pragma once

#include "ui/SVAppServices.h"

// The shared page state the results page and its parts read: the wizard mode and whether a
// saved result is on show.
namespace SVDiskPageState {

inline int currentScanType()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    return window ? window->currentScanType() : -1;
}

inline bool showsSavedResult()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    return window && window->bIsResume();
}

} // namespace SVDiskPageState
