#pragma once

#include <QString>

class QWidget;

// Shows the folder a recovery wrote into. Where nothing can open it (no file manager), an alert
// over window says that the recovery has ended and where the files are, so the end is never
// silent. Any thread: the alert is shown on the main thread and the caller waits for it.
void showRecoveredFolder(QWidget *window, const QString &path);
