// Column sorts of the disk page's lists and their process-wide direction bytes.
#include "disk/SVDiskSort.h"

#include <gtest/gtest.h>

namespace {

// The direction bytes are globals that every sort flips, so a test calls this first to be
// independent of the ones before it. The value 1 makes the next sort ascend.
void resetDirections()
{
    using namespace SVDiskPageSort;
    nameacc = sizeacc = typeacc = ssectoracc = esectoracc = 1;
}

// Makes rows whose number shows in three fields: 3 becomes "Partition3" with start sector 997 and
// end sector 5003. Start sectors fall as numbers rise, which exposes a sort that uses the wrong
// field.
std::vector<std::shared_ptr<SVLostPartitionNode>> lostRows(std::initializer_list<int> numbers)
{
    std::vector<std::shared_ptr<SVLostPartitionNode>> rows;
    for (int n : numbers) {
        auto row = std::make_shared<SVLostPartitionNode>();
        row->lostPartitionName = QStringLiteral("Partition%1").arg(n);
        row->lostPartitionStartSector = 1000 - n;
        row->lostPartitionEndSector = 5000 + n;
        rows.push_back(row);
    }
    return rows;
}

// Keeps what follows the nine letters of "Partition", so the expected order can be written as
// plain numbers.
std::vector<QString> lostNames(const std::vector<std::shared_ptr<SVLostPartitionNode>> &rows)
{
    std::vector<QString> out;
    for (const auto &row : rows)
        out.push_back(row->lostPartitionName.mid(9));
    return out;
}

std::vector<QString> numbers(std::initializer_list<int> values)
{
    std::vector<QString> out;
    for (int v : values)
        out.push_back(QString::number(v));
    return out;
}

// Compares by the number in the name; the literal comparison has its own test.
auto byLostName = [](const SVLostPartitionNode &a, const SVLostPartitionNode &b, signed char d) {
    return ClassPartition_Sort_name(a, b, d);
};

} // namespace

TEST(DiskSort, TwelveLostPartitionsByTheirNumber)
{
    resetDirections();
    auto rows = lostRows({3, 11, 1, 10, 12, 2, 9, 4, 8, 5, 7, 6});
    // The byte is flipped before it is used, from 1 to 0 for ascending. The second sort flips it
    // back to 1 and descends, so it always tells the direction of the last sort.
    sortByColumn(rows, SVDiskPageSort::nameacc, byLostName);
    EXPECT_EQ(SVDiskPageSort::nameacc, 0);
    EXPECT_EQ(lostNames(rows), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "first click ascends";
    sortByColumn(rows, SVDiskPageSort::nameacc, byLostName);
    EXPECT_EQ(SVDiskPageSort::nameacc, 1);
    EXPECT_EQ(lostNames(rows), numbers({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})) << "second click reverses";
}

// Compares the names letter by letter: "Partition10" and "Partition2" first differ at '1' and '2',
// so 10 goes first, while "Partition1" precedes "Partition10" because it is its beginning.
TEST(DiskSort, LiteralNameSortPutsTenBeforeTwo)
{
    resetDirections();
    auto rows = lostRows({2, 10, 1});
    sortByColumn(rows, SVDiskPageSort::nameacc, [](const auto &a, const auto &b, signed char d) {
        return ClassDel_Sort_name(a, b, d);
    });
    EXPECT_EQ(lostNames(rows), numbers({1, 10, 2}));
}

// The text must be turned back into bytes. By letters "1.50G" would come before "999.00K", and by
// the bare numbers 999 K and 999 M would be equal.
TEST(DiskSort, SizesByTheBytesTheirTextsShow)
{
    resetDirections();
    std::vector<std::shared_ptr<SVDiskInfoNode>> rows;
    for (const char *size : {"1.50G", "999.00M", "0.00B", "2.00T", "999.00K"}) {
        auto row = std::make_shared<SVDiskInfoNode>();
        row->partitionSizeString = QString::fromLatin1(size);
        rows.push_back(row);
    }
    auto bySize = [](const SVDiskInfoNode &a, const SVDiskInfoNode &b, signed char d) { return ClassSort_size(a, b, d); };
    sortByColumn(rows, SVDiskPageSort::sizeacc, bySize);
    std::vector<QString> shown;
    for (const auto &row : rows)
        shown.push_back(row->partitionSizeString);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("0.00B"), QStringLiteral("999.00K"), QStringLiteral("999.00M"),
                                           QStringLiteral("1.50G"), QStringLiteral("2.00T")}));
    sortByColumn(rows, SVDiskPageSort::sizeacc, bySize);
    EXPECT_EQ(rows.front()->partitionSizeString, QStringLiteral("2.00T"));
}

TEST(DiskSort, SectorsTypesAndEqualKeysKeepTheirOrder)
{
    resetDirections();
    auto rows = lostRows({1, 2, 3});
    sortByColumn(rows, SVDiskPageSort::ssectoracc, [](const auto &a, const auto &b, signed char d) {
        return ClassPartition_Sort_StartSector(a, b, d);
    });
    // The start sectors are 999, 998 and 997, so ascending order puts row 3 first.
    EXPECT_EQ(lostNames(rows), numbers({3, 2, 1}));
    // Each column has its own byte. This one is still 1 and ascends, although the start-sector
    // byte has just been flipped.
    sortByColumn(rows, SVDiskPageSort::esectoracc, [](const auto &a, const auto &b, signed char d) {
        return ClassPartition_Sort_EndSector(a, b, d);
    });
    EXPECT_EQ(lostNames(rows), numbers({1, 2, 3}));

    // The last sort put the rows in the order 1, 2, 3, so these indexes hit Partition1, Partition2
    // and Partition3.
    rows[0]->lostPartitionType = QStringLiteral("HFS+");
    rows[1]->lostPartitionType = QStringLiteral("FAT32");
    rows[2]->lostPartitionType = QStringLiteral("HFS+");
    sortByColumn(rows, SVDiskPageSort::typeacc, [](const auto &a, const auto &b, signed char d) {
        return ClassDel_Sort_Type(a, b, d);
    });
    EXPECT_EQ(lostNames(rows), numbers({2, 1, 3}));
    sortByColumn(rows, SVDiskPageSort::typeacc, [](const auto &a, const auto &b, signed char d) {
        return ClassDel_Sort_Type(a, b, d);
    });
    // Partition1 still precedes Partition3, as their types are equal. Simply reversing the
    // previous result would give 3, 1, 2, so descending has to be a stable sort of its own.
    EXPECT_EQ(lostNames(rows), numbers({1, 3, 2}));
}
