/*
 * Orders the rows of the device lists and the results list, one comparator per column. Each
 * comparator pulls a key out of both rows (a text, a leading number, a byte count, a sector or a
 * time) and hands the pair to ordered(), which alone applies the direction. sortByColumn() flips a
 * column's byte and passes the new value in, so the comparators read no shared state themselves.
 * Rows with equal keys compare as 0 and keep their order in the stable sort.
 */
#include "disk/SVDiskSort.h"

#include "ui/SVAppServices.h"

#include <QDateTime>
#include <QLocale>

#include <limits>

namespace SVDiskPageSort {
// Starting at 1 makes the first click flip to 0, so a column sorts ascending first.
signed char nameacc = 1;
signed char sizeacc = 1;
signed char typeacc = 1;
signed char ssectoracc = 1;
signed char esectoracc = 1;
}

namespace SVResultsListSort {
signed char nameacc = 1;
signed char sizeacc = 1;
signed char creatimeacc = 1;
signed char modifyacc = 1;
}

namespace {

// Needs nothing but operator< from T. ordered(3, 5, 0) gives -1 and ordered(3, 5, 1) gives 1; any
// nonzero direction means descending.
template <class T>
int ordered(const T &a, const T &b, signed char direction)
{
    const int ascending = a < b ? -1 : (b < a ? 1 : 0);
    return direction ? -ascending : ascending;
}

int orderedText(const QString &a, const QString &b, signed char direction)
{
    // Compares by character code, so "Zeta" comes before "alpha". The result's sign is all that
    // counts, hence the comparison with 0.
    return ordered(QString::compare(a, b, Qt::CaseSensitive), 0, direction);
}

// The leading decimal number of a text, like a number read from its front: 0 without digits,
// clamped at the int range.
long long leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    long long value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // The clamp below runs after each digit, so value is at most the int maximum before this
        // step and cannot overflow long long, however long the digit run is.
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return negative ? -value : value;
}

// The point in time a results date text shows ("Sun Jan  3 12:00:00 2010", local time);
// the lowest value for a text that cannot be read.
long long dateTextSeconds(const QString &text)
{
    // simplified() turns the two spaces before a one-digit day into one, as the format expects.
    // The C locale keeps the English day and month names readable whatever the user's language is.
    const QDateTime time = QLocale::c().toDateTime(text.simplified(), QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    return time.isValid() ? time.toSecsSinceEpoch() : std::numeric_limits<long long>::min();
}

} // namespace

int ClassDel_Sort_name(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction)
{
    return orderedText(a.partitionName, b.partitionName, direction);
}

int ClassDel_Sort_name(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    return orderedText(a.lostPartitionName, b.lostPartitionName, direction);
}

int ClassDel_Sort_Type(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction)
{
    return orderedText(a.partitionType, b.partitionType, direction);
}

int ClassDel_Sort_Type(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    return orderedText(a.lostPartitionType, b.lostPartitionType, direction);
}

int ClassSort_size(const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char direction)
{
    // Compared as texts, "10" would come before "9"; the parsed counts avoid that.
    return ordered(SVAppServices::sizeFormString(a.partitionSizeString),
                   SVAppServices::sizeFormString(b.partitionSizeString), direction);
}

int ClassSort_size(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    return ordered(SVAppServices::sizeFormString(a.lostPartitionSize),
                   SVAppServices::sizeFormString(b.lostPartitionSize), direction);
}

int ClassPartition_Sort_name(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    // Skips the nine characters of "Partition": "Partition10" gives 10. A name with nothing after
    // them gives 0.
    return ordered(leadingNumber(a.lostPartitionName.mid(9)), leadingNumber(b.lostPartitionName.mid(9)), direction);
}

int ClassPartition_Sort_StartSector(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    return ordered(a.lostPartitionStartSector, b.lostPartitionStartSector, direction);
}

int ClassPartition_Sort_EndSector(const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char direction)
{
    return ordered(a.lostPartitionEndSector, b.lostPartitionEndSector, direction);
}

int ClassDel_Sort_name(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction)
{
    return orderedText(a.nodeName(), b.nodeName(), direction);
}

int ClassSort_name(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction)
{
    // "00000012.jpg" gives 12. Names without a leading number all count as 0 and stay in their
    // present order.
    return ordered(leadingNumber(a.nodeName().left(8)), leadingNumber(b.nodeName().left(8)), direction);
}

int ClassSort_size(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction)
{
    return ordered(SVAppServices::sizeFormString(a.nodeSizeString()), SVAppServices::sizeFormString(b.nodeSizeString()),
                   direction);
}

int ClassSort_CreateTime(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction)
{
    // Two unreadable dates share the lowest value and so compare as equal.
    return ordered(dateTextSeconds(a.createTime()), dateTextSeconds(b.createTime()), direction);
}

int ClassSort_ModifyTime(const SVScanInfoListNode &a, const SVScanInfoListNode &b, signed char direction)
{
    return ordered(dateTextSeconds(a.modifyTime()), dateTextSeconds(b.modifyTime()), direction);
}
