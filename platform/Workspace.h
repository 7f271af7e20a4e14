#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opening a web address or showing a folder; tests record instead of opening.
namespace Workspace {
bool openUrl(const QUrl &url);   // false when nothing could open it (no browser, no file manager)
bool openFolder(const QString &path);
// nullptr: open for real. A recorder answers opened for every address it is given.
void setRecorder(std::function<void(const QUrl &)> recorder, bool opened = true);
}
