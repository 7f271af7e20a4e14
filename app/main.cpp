/*
 * Starts Qt, runs the event loop and ends the process with its result.
 */
#include "app/SVApplication.h"
#include "platform/Fonts.h"
#include "platform/ThreadHeap.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    coalesceOnFree();
    storeHomePath(argc, argv);
    QApplication app(argc, argv);
    app.setStyle(new TextFittingStyle);
    int result = 0;
    {
        SVApplication salvane;
        result = app.exec();
        // A worker still inside an engine call is not waited for.
        if (salvane.appController.hasRunningWorker()) {
            // _Exit skips destructors and stream flushing, so salvane stays intact under the
            // worker and output is flushed by hand.
            std::fflush(nullptr);
            std::_Exit(result);
        }
    }
    return result;
}
