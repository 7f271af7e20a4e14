/*
 * Passes an exporter's checks, counts and failures on to the run's control, and counts a failure
 * when a folder or file cannot be made; control must be set first, as it is used without a null
 * test.
 */
#include "backup/SVExportContext.h"

#include "backup/SVExportFile.h"
#include "backup/SVRecoveryControl.h"
#include "platform/Localization.h"

#include <QDir>

bool SVExportContext::checkpoint() const
{
    return control->checkpoint();
}

bool SVExportContext::pausePoint() const
{
    return control->pausePoint();
}

bool SVExportContext::destinationGone() const
{
    return control->destinationGone();
}

void SVExportContext::addWritten(qint64 amount) const
{
    control->written() += amount;
}

void SVExportContext::noteFailure() const
{
    control->noteFailure();
}

bool SVExportContext::makeFolder(const QString &folder) const
{
    // mkpath also succeeds on an existing folder, so repeated calls count no failure.
    if (QDir().mkpath(folder))
        return true;
    noteFailure();
    return false;
}

bool SVExportContext::writeFile(const QString &path, const QByteArray &bytes) const
{
    if (writeNewFile(path, bytes))
        return true;
    noteFailure();
    return false;
}

QString exportTitle(const SVExportContext &context, const char *categoryKey)
{
    // One arg call takes both texts, so a "%2" inside the device name stays literal.
    return QStringLiteral("%1's %2").arg(context.deviceName, L(categoryKey));
}
