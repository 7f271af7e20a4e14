#pragma once

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"

// The shared page state the results page and its parts read: the application controller, the
// main window controller, the wizard mode and whether a saved result is on show.
namespace SVDiskPageState {

inline SVAppController *appController()
{
    return SVAppController::GetAppControllor();
}

inline SVMainWindowServices *mainWindow()
{
    SVAppController *app = appController();
    return app ? app->m_mainWindowController() : nullptr;
}

inline int currentScanType()
{
    const SVMainWindowServices *window = mainWindow();
    return window ? window->currentScanType() : -1;
}

inline bool showsSavedResult()
{
    const SVMainWindowServices *window = mainWindow();
    return window && window->bIsResume();
}

} // namespace SVDiskPageState
