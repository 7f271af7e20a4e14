#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QMenu;
class SVScanInfoListNode;
class SVScanViewController;

// The context menu of the results list: its preparation for one or several rows, its eight
// commands and the secure erase of found files. The page owns it and forwards to it.
class SVResultsMenu : public QObject
{
    Q_OBJECT
public:
    explicit SVResultsMenu(SVScanViewController *page);
    ~SVResultsMenu() override;

    QMenu *rightDownMenu() const { return rightDownMenu_; }
    // Prepares the menu for a right click on row (-1: no row).
    void menuNeedsUpdate(int clickedRow);
    bool clickedOnMultipleItems() const { return clickedOnMultipleItems_; }
    int clickedRow() const { return clickedRow_; }

    void RecoverSelctedItems();
    void RecoverMarkedItems();
    void SelcteMarkedItems();
    void UnSelcteMarkedItems();
    void SelctedAllItems();
    void UnSelctedAllItems();
    void EraseSelctedItems();
    void EraseMarkedItems();

    // The last erase: files the engine overwrote and files it refused.
    int erasedCount() const { return erased_; }
    int refusedCount() const { return refused_; }

private:
    std::vector<SVScanInfoListNode *> highlightedEntries() const;
    int firstHighlightedRow() const;
    void checkRow(int row, int value);
    void eraseEntries(const std::vector<SVScanInfoListNode *> &entries);

    SVScanViewController *page_;
    QMenu *rightDownMenu_;
    bool clickedOnMultipleItems_ = false;
    int clickedRow_ = -1;
    int erased_ = 0;
    int refused_ = 0;
};
