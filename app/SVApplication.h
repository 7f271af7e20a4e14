#pragma once

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"

// Copies the first argument after the program name into gHomePath (at most 511 bytes).
void storeHomePath(int argc, char **argv);

// The program's objects in start-up order: the application controller, the main window
// controller, both woken, the window shown; the finished-launching step runs once the event
// loop is up, after the main window has entered the backup mode.
class SVApplication
{
public:
    SVApplication();
    ~SVApplication();

    SVAppController appController;
    SVMainWindowController mainWindowController;
};
