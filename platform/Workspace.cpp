#include "Workspace.h"

#include "MainThread.h"

#include <QDesktopServices>

#include <mutex>

namespace {
std::mutex recorderMutex;
std::function<void(const QUrl &)> currentRecorder;
}

namespace Workspace {

bool openUrl(const QUrl &url)
{
    std::function<void(const QUrl &)> recorder;
    {
        std::lock_guard lock(recorderMutex);
        recorder = currentRecorder;
    }
    if (recorder) {
        recorder(url);
        return true;
    }
    bool opened = false;
    runOnMainAndWait([&] { opened = QDesktopServices::openUrl(url); });
    return opened;
}

bool openFolder(const QString &path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

void setRecorder(std::function<void(const QUrl &)> recorder)
{
    std::lock_guard lock(recorderMutex);
    currentRecorder = std::move(recorder);
}

} // namespace Workspace
