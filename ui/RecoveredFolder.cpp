/*
 * Asks the workspace to open a folder and falls back to an alert when that fails.
 */
#include "ui/RecoveredFolder.h"

#include "platform/Localization.h"
#include "platform/Panels.h"
#include "platform/Workspace.h"

#include <QDir>

void showRecoveredFolder(QWidget *window, const QString &path)
{
    if (!Workspace::openFolder(path))
        Panels::showAlert(window, L("Recovery ended in folder").arg(QDir::toNativeSeparators(path)));
}
