// The browser page's search as the user types: every edit of the search field's text clears
// the checks, rebuilds the category tree from the scan's full result and ends like a scan.
#pragma once

#include <QString>

class SVIphoneScanViewController;

class SVRecordSearch
{
public:
    // Watches the page's search field (user edits only, not text set from code).
    explicit SVRecordSearch(SVIphoneScanViewController &page);

    void handleSearchFiles();
    void removeAllSelectedSutitation();
    void searchFilesEx(const QString &text);

private:
    SVIphoneScanViewController &m_page;
};
