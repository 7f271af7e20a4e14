#pragma once

#include "platform/PageModes.h"
#include "ui/SVAppServices.h"

// The shared page state the results page and its parts read: the main window controller, the
// wizard mode and whether a saved result is on show.
namespace SVDiskPageState {

inline SVMainWindowServices *mainWindow()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    return app ? app->m_mainWindowController() : nullptr;
}

inline ScanType currentScanType()
{
    const SVMainWindowServices *window = mainWindow();
    return window ? window->currentScanType() : ScanType::None;
}

inline bool showsSavedResult()
{
    const SVMainWindowServices *window = mainWindow();
    return window && window->bIsResume();
}

} // namespace SVDiskPageState
