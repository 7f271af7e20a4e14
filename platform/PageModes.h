#pragma once

// The mode chosen on the start page, which every disk page and the disk sink read.
enum class ScanType : int {
    None = -1,
    DeletedFiles = 0,
    Raw = 1,                 // also the backup mode
    LostPartitionSearch = 2,
    LostPartitionScan = 3,   // a scan of a lost partition the search found
};

// Both raw modes place files by kind rather than by folder.
constexpr bool isRawScan(ScanType type)
{
    return type == ScanType::Raw || type == ScanType::LostPartitionScan;
}

// The page on show, which the sheets and the close question read.
enum class Page : int {
    Start = 0,
    List = 1,            // the disk page or the backup list
    LostPartitions = 2,
    Results = 3,         // the disk results page or the backup browser
};
