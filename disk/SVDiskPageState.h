#pragma once

#include "platform/PageModes.h"
#include "ui/SVAppServices.h"

// The shared page state the results page and its parts read: the wizard mode and whether a
// saved result is on show.
namespace SVDiskPageState {

inline ScanType currentScanType()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    return window ? window->currentScanType() : ScanType::None;
}

inline bool showsSavedResult()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    return window && window->bIsResume();
}

} // namespace SVDiskPageState
