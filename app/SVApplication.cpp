/*
 * Builds the running program: it links the two controllers, wakes them, shows the window and ties
 * launch and quit to the event loop.
 */
#include "app/SVApplication.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstring>

void storeHomePath(int argc, char **argv)
{
    // Zero filling and copying one byte less than the size keep the path terminated even when it
    // is cut.
    std::memset(gHomePath, 0, sizeof gHomePath);
    if (argc > 1 && argv[1])
        std::strncpy(gHomePath, argv[1], sizeof gHomePath - 1);
}

SVApplication::SVApplication()
{
    appController.setM_mainWindowController(&mainWindowController);
    mainWindowController.awakeFromNib();
    appController.awakeFromNib();
    QMainWindow *window = mainWindowController.window();
    window->show();
    window->raise();
    window->activateWindow();
    QTimer::singleShot(0, &appController, [this] { appController.applicationDidFinishLaunching(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &appController,
                     [this] { appController.applicationWillTerminate(); });
}

SVApplication::~SVApplication()
{
    // Members are destroyed in reverse order, so mainWindowController goes first; the pointer to
    // it must be cleared before that.
    appController.setM_mainWindowController(nullptr);
}
