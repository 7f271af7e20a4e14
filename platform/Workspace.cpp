#include "Workspace.h"

#include "Guarded.h"
#include "MainThread.h"

#include <QDesktopServices>

namespace {
struct Recorder
{
    std::function<void(const QUrl &)> record;
    bool opens = true;
};
Guarded<Recorder> currentRecorder;
}

namespace Workspace {

bool openUrl(const QUrl &url)
{
    const Recorder recorder = currentRecorder.get();
    bool opened = recorder.opens;
    // Both go to the main thread, so a recorder sees the same thread as the real opener.
    runOnMainAndWait([&] {
        if (recorder.record)
            recorder.record(url);
        else
            opened = QDesktopServices::openUrl(url);
    });
    return opened;
}

bool openFolder(const QString &path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

void setRecorder(std::function<void(const QUrl &)> recorder, bool opened)
{
    currentRecorder.set({std::move(recorder), opened});
}

} // namespace Workspace
