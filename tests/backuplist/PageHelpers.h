#pragma once

#include "backup/SVIphoneDiskViewController.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Serves the main thread's queue until done() holds; false when it never did.
inline bool serveUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Every enumeration thread, older ones too, has ended.
inline bool enumerationsEnded(const SVIphoneDiskViewController &page)
{
    return serveUntil([&page] {
        return !page.isFindingDevices() && SVIphoneDiskViewController::runningEnumerations() == 0;
    });
}
