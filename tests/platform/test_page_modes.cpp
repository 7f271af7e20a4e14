#include "platform/PageModes.h"

#include <gtest/gtest.h>

TEST(PageModes, ScanTypesKeepTheirNumbersAndTheRawOnesAreOneAndThree)
{
    const struct {
        ScanType type;
        int number;
        bool raw;
    } rows[] = {
        {ScanType::None, -1, false},
        {ScanType::DeletedFiles, 0, false},
        {ScanType::Raw, 1, true},
        {ScanType::LostPartitionSearch, 2, false},
        {ScanType::LostPartitionScan, 3, true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(int(row.type), row.number);
        EXPECT_EQ(isRawScan(row.type), row.raw) << row.number;
    }
}

TEST(PageModes, PagesKeepTheirNumbers)
{
    const struct {
        Page page;
        int number;
    } rows[] = {{Page::Start, 0}, {Page::List, 1}, {Page::LostPartitions, 2}, {Page::Results, 3}};
    for (const auto &row : rows)
        EXPECT_EQ(int(row.page), row.number);
}
