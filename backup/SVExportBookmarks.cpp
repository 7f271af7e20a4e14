/*
 * Sorts the chosen bookmarks into their folders, then writes the folders as one HTML bookmark
 * list. The folder nodes are shared through the context and their children lists serve as working
 * storage, so they are emptied before use and again on every return. A failed write is noted in
 * the context and the result is still 0.
 */
#include "backup/SVExportBookmarks.h"

#include "backup/SVBookmarkNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVExportContext.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVRecordText.h"

namespace {

void emptyFolders(SVBookmarkNodeList &folders)
{
    for (const SVBookmarkNodePtr &folder : folders)
        folder->setFileChildren({});
}

// Empties the folders' children lists whichever way the export ends.
struct FolderReset
{
    SVBookmarkNodeList &folders;
    ~FolderReset() { emptyFolders(folders); }
};

} // namespace

int recoverBookMarkFiles(const SVIphoneTreeNode &category, int, const SVExportContext &context)
{
    SVBookmarkNodeList &folders = *context.bookmarkFolders;
    SVHtmlController html;
    const QString title = exportTitle(context, "MainSafariBookmark");
    html.initMessageHtmlHeader(title, kKindSafariBookmark);
    html.addHtmlContent(QStringLiteral("\n        <H1>%1</H1>").arg(htmlEscape(title)));
    html.addHtmlContent(QStringLiteral("\n<DL><p>"));
    emptyFolders(folders);
    FolderReset reset{folders};

    const SVRecordNodeList &records = category.fileChildren();
    // The choice is asked with the position in the full list, so skipped records must keep their
    // index.
    for (int i = 0; i < int(records.size()); ++i) {
        const auto bookmark = std::dynamic_pointer_cast<SVBookmarkNode>(records[size_t(i)]);
        if (!bookmark || !context.choice.chosen(i, *bookmark))
            continue;
        if (!context.checkpoint())
            return -1;
        // The first folder with the parent's id takes the bookmark; one whose parent matches no
        // folder is not written.
        for (const SVBookmarkNodePtr &folder : folders) {
            if (folder->bookmarkid() == bookmark->bookmarkparent()) {
                folder->addBookMarkChild(bookmark);
                break;
            }
        }
    }

    QString body;
    // Bookmarks of folder 0 stand at the top level without a heading, ahead of the other folders.
    for (const SVBookmarkNodePtr &folder : folders) {
        if (folder->bookmarkid() != 0)
            continue;
        // Both texts go into a single arg call, so a "%20" in an address is not taken for a
        // placeholder.
        for (const SVBookmarkNodePtr &record : folder->getChildren())
            body += QStringLiteral("\n<DT><A HREF='%1'>%2</A>")
                        .arg(htmlEscape(presentText(record->strURL())), htmlEscape(presentText(record->strTitle())));
        break;
    }
    for (const SVBookmarkNodePtr &folder : folders) {
        // Folder 0 is already written, and folders without chosen bookmarks get no heading.
        if (folder->bookmarkid() == 0 || folder->getChildren().empty())
            continue;
        body += QStringLiteral("\n<DT><H3 FOLDED>%1</H3>\n<DL><p>").arg(htmlEscape(presentText(folder->strTitle())));
        for (const SVBookmarkNodePtr &record : folder->getChildren())
            body += QStringLiteral("\n<DT><A HREF=\"%1\">%2</A>")
                        .arg(htmlEscape(presentText(record->strURL())), htmlEscape(presentText(record->strTitle())));
        body += QStringLiteral("\n</DL><p>");
    }
    body += QStringLiteral("\n</DL><p>");
    html.addHtmlContent(body);
    context.addWritten(body.size());
    if (!html.writeHtmlInPath(context.categoryFolder, kKindSafariBookmark))
        context.noteFailure();
    return 0;
}
