#pragma once

#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

// One row of the partition list, or a disk or partition row of the disk/partition outline.
struct SVDiskInfoNode
{
    QString partitionName = QStringLiteral("UnKnowPartition");
    QString partitionSizeString = QStringLiteral("0KB");
    QString partitionType = QStringLiteral("NO Type");
    QPixmap partitionIcon;
    int deviceIndex = -1;       // index into the device list
    // As an outline row: the partitions below a disk.
    std::vector<std::shared_ptr<SVDiskInfoNode>> children;
    bool isLeaf = false;
    SVDiskInfoNode *parent = nullptr;   // the disk row above, none at the top level
};
