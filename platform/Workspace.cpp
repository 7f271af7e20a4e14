#include "Workspace.h"

#include "MainThread.h"

#include <QDesktopServices>

#include <mutex>

namespace {
std::mutex recorderMutex;
std::function<void(const QUrl &)> currentRecorder;
bool recorderOpens = true;
}

namespace Workspace {

bool openUrl(const QUrl &url)
{
    std::function<void(const QUrl &)> recorder;
    bool opened = true;
    {
        std::lock_guard lock(recorderMutex);
        recorder = currentRecorder;
        opened = recorderOpens;
    }
    // Both go to the main thread, so a recorder sees the same thread as the real opener.
    runOnMainAndWait([&] {
        if (recorder)
            recorder(url);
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
    std::lock_guard lock(recorderMutex);
    currentRecorder = std::move(recorder);
    recorderOpens = opened;
}

} // namespace Workspace
