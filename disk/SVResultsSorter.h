#pragma once

#include <QString>

class SVScanViewController;

// The column sort of the results list: the memory of the last pressed header and the sort of
// the list's rows by the comparator of the clicked column. The page owns it and forwards the
// header's presses and clicks.
class SVResultsSorter
{
public:
    explicit SVResultsSorter(SVScanViewController *page) : page_(page) {}

    // Neither the column's index nor its new index may be 0 or 1.
    static bool shouldReorderColumn(int from, int to) { return from > 1 && to > 1; }
    // The identifier the header memory knows a list column by.
    static QString columnIdentifier(int column);

    void mouseDownInHeaderOfTableColumn(const QString &identifier);
    void saveHeaderState();
    void didClickTableColumn(const QString &identifier, const QString &headerTitle);

    int click() const { return click_; }
    QString headerString() const { return headerString_; }

private:
    template <class Compare>
    void sortRows(signed char &direction, Compare compare);

    SVScanViewController *page_;
    int click_ = 0;
    QString headerString_;
};
