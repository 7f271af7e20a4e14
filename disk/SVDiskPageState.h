#pragma once

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "platform/PageModes.h"

// The shared page state the results page and its parts read: the application controller, the
// main window controller, the wizard mode and whether a saved result is on show.
namespace SVDiskPageState {

inline SVAppController *appController()
{
    return SVAppController::GetAppControllor();
}

inline SVMainWindowController *mainWindow()
{
    SVAppController *app = appController();
    return app ? app->m_mainWindowController() : nullptr;
}

inline ScanType currentScanType()
{
    const SVMainWindowController *window = mainWindow();
    return window ? window->currentScanType() : ScanType::None;
}

inline bool showsSavedResult()
{
    const SVMainWindowController *window = mainWindow();
    return window && window->bIsResume();
}

} // namespace SVDiskPageState
