// The record tables' context menus: the partial menu for a right click outside the highlighted
// rows, the full menu for one on them, their enabling rules and the check commands.
#pragma once

struct Notification;
class SVIphoneScanViewController;

class SVRecordMenus
{
public:
    // Connects the menus' items to the page's commands.
    explicit SVRecordMenus(SVIphoneScanViewController &page);

    void ShowListPartMenu(const Notification &notification);
    void ShowListFullMenu(const Notification &notification);
    void CheckListByRightMenu(bool check, bool all, bool highlightedOnly);

private:
    bool categoryOnShowHasChecked() const;

    SVIphoneScanViewController &m_page;
};
