// Everything an exporter needs from its recovery run.
#pragma once

#include "backup/SVBookmarkNode.h"
#include "backup/SVRecordChoice.h"

#include <QString>

#include <atomic>
#include <functional>

class SVRecoveryControl;

struct SVExportContext
{
    QString categoryFolder;          // the exporter writes below it
    QString deviceName;              // page titles
    QString devicePath;              // folder of the backup's files (iMessage attachments)
    SVRecordChoice choice;
    SVRecoveryControl *control = nullptr;   // checkpoint, destination check, failures, written count
    SVBookmarkNodeList *bookmarkFolders = nullptr;  // Safari bookmarks
    int *photoIndex = nullptr;       // contact photo numbers, from 0 for each run

    bool checkpoint() const;   // destination check, pause point, stop check
    bool pausePoint() const;   // pause point and stop check only
    bool destinationGone() const;
    void addWritten(qint64 amount) const;
    void noteFailure() const;
    // Makes folder with its missing parents; a failure is counted.
    bool makeFolder(const QString &folder) const;
    // A whole file written as new (never over an existing one); a failure is counted.
    bool writeFile(const QString &path, const QByteArray &bytes) const;
};

// "<device>'s <localized category>".
QString exportTitle(const SVExportContext &context, const char *categoryKey);
