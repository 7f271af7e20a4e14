#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opening a web address or showing a folder; tests record instead of opening.
namespace Workspace {
bool openUrl(const QUrl &url);
bool openFolder(const QString &path);
void setRecorder(std::function<void(const QUrl &)> recorder); // nullptr: open for real
}
