#pragma once

#include <QString>

#include <cstdint>

class QAction;
class SVScanInfoListNode;
class SVScanInfoTreeNode;
class SVScanViewController;
struct Notification;

// The check edits of the results page: folder clicks in the tree, the list's check column,
// the thumbnail check boxes and the check-marked command, and the selection line they update.
// Main thread only; every edit is refused while the scan runs.
class SVScanChecks
{
public:
    explicit SVScanChecks(SVScanViewController *page);

    // The tree tracked a click in a cell of the column columnIdentifier on folder. Carried out
    // only for "nodeName" when the click hit the check image; answers whether it was.
    bool outlineViewSetObjectValue(const QString &columnIdentifier, SVScanInfoTreeNode *folder);
    // The list's check column: every highlighted row takes value (the check-marked command
    // checks the marked entries instead), then the folders above row are brought up to date.
    bool tableViewSetObjectValue(int value, const QString &columnIdentifier, int row);
    // A click in the list's check box of row: that entry follows the box, then the other
    // highlighted rows follow it.
    bool clickCheckBox(int row);

    void ThumSelectShowButtonHandle(const Notification &notification);
    void selectMarkedItemHandle(const Notification &notification);
    // The cell of a thumbnail whose entry is entry was clicked.
    void thumbnailCheckClicked(const SVScanInfoListNode *entry);

    void setFolderIcon(SVScanInfoTreeNode *folder, int state);
    void updateSelectionLine();
    static QString selectionLine(uint64_t count, uint64_t bytes);

    void setRecoverMenuItem(QAction *item) { reoverySelectMenuItem = item; }
    bool bSelectThumMarked() const { return bSelectThumMarked_; }

private:
    bool editsAllowed() const;
    int rowOf(const SVScanInfoListNode *entry) const;
    void highlightOnly(int row);
    void refreshViews();

    SVScanViewController *page_;
    QAction *reoverySelectMenuItem = nullptr;
    bool bSelectThumMarked_ = false;
};
