/*
 * Creates the category's folder, then hands over to the exporter for its kind and passes that
 * exporter's result back unchanged. The folder comes first because the exporters put their output
 * beneath it.
 */
#include "backup/SVExportCategory.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVExportBookmarks.h"
#include "backup/SVExportContacts.h"
#include "backup/SVExportContext.h"
#include "backup/SVExportMedia.h"
#include "backup/SVExportMessages.h"
#include "backup/SVExportTables.h"
#include "backup/SVIphoneTreeNode.h"
#include "platform/Localization.h"

namespace {
constexpr int kSaveTypeHtml = 1;
}

QString categoryFolderName(int kind)
{
    return L(categoryKey(kind));
}

int exportCategory(const SVIphoneTreeNode &category, const SVExportContext &context)
{
    context.makeFolder(context.categoryFolder);
    const int kind = category.TreeNodeType();
    // Media kinds share one exporter and are taken out before the switch.
    if (isMediaKind(kind))
        return recoverFilmFiles(category, context);
    switch (kind) {
    case kKindContacts: return recoverContactFiles(category, context);
    case kKindMessages: return recoverMessageFiles(category, context);
    case kKindCallHistory: return recoverCallHistoryFiles(category, kSaveTypeHtml, context);
    case kKindCalendar: return recoverCalendarFiles(category, kSaveTypeHtml, context);
    case kKindNotes: return recoverNoteFiles(category, kSaveTypeHtml, context);
    case kKindReminders: return recoverRemindersFiles(category, kSaveTypeHtml, context);
    case kKindSafariBookmark: return recoverBookMarkFiles(category, kSaveTypeHtml, context);
    // A kind without an exporter counts as done, with only its folder made.
    default: return 0;
    }
}
