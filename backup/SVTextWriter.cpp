/*
 * Saves the collected text under the fixed name TXT.txt first and then moves it to the name of its
 * kind.
 */
#include "backup/SVTextWriter.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVExportFile.h"

QString SVRtfController::fileNameOfKind(int kind)
{
    switch (kind) {
    case kKindContacts: return QStringLiteral("Contacts.txt");
    case kKindMessages: return QStringLiteral("Messages.txt");
    case kKindCallHistory: return QStringLiteral("Call History.txt");
    case kKindCalendar: return QStringLiteral("Calendar.txt");
    case kKindNotes: return QStringLiteral("Notes.txt");
    case kKindReminders: return QStringLiteral("Reminders.txt");
    case kKindSafariBookmark: return QStringLiteral("Bookmark.txt");
    // For other kinds the final name equals the first one.
    default: return QStringLiteral("TXT.txt");
    }
}

bool SVRtfController::writeRtfInPath(const QString &folder, int kind)
{
    setRtfEnder();
    const QString temp = folder + QStringLiteral("/TXT.txt");
    if (!replaceFile(temp, strRtfContent.toUtf8()))
        return false;
    // The outcome of the move does not count: true means the write succeeded, whichever name the
    // file ends up with.
    moveNoReplace(temp, folder + QLatin1Char('/') + fileNameOfKind(kind));
    return true;
}
