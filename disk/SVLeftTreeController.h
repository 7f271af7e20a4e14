#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

class SVScanInfoTreeNode;

// The folder tree model of the disk results.
class SVLeftTreeController
{
public:
    // Empties the folder dictionary and marks the tree for a full refresh; any thread.
    void initData();
    bool needsFullRefresh() const { return bNeedFullRefresh; }

    int32_t allFindFilesNum = 0;
    uint64_t allFindFilesSize = 0;
    QString allFindFilesSizeString;

private:
    std::mutex folderMutex;
    std::unordered_map<int, std::shared_ptr<SVScanInfoTreeNode>> folderDictionary;
    std::atomic<bool> bNeedFullRefresh{false};
};
