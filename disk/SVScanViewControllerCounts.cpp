// The results page's counts and sizes of the checked files.
#include "disk/SVScanViewController.h"

#include "disk/SVLeftTreeController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

#include "common/inc/ifileinfo.h"

uint64_t SVScanViewController::getNumSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start) const
{
    uint64_t n = start;
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren())
        n += entry->isSelected() == 1 ? 1 : 0;
    for (const SVScanInfoTreeNodePtr &sub : folder->children())
        n += getNumSelectedItem(sub.get(), 0);
    return n;
}

uint64_t SVScanViewController::getAllSelectedItemNum() const
{
    uint64_t n = 0;
    for (const SVScanInfoTreeNodePtr &folder : leftTreeController_->content())
        n += getNumSelectedItem(folder.get(), 0);
    return n;
}

uint64_t SVScanViewController::getSizeSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start)
{
    constexpr uint64_t kUnit = 4000;
    uint64_t total = start;
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren()) {
        if (entry->isSelected() != 1 || !entry->pHandle())
            continue;
        const uint64_t size = entry->pHandle()->GetFileSize();
        total += size;
        sizeOnDevice_ += size <= kUnit ? kUnit : (size + kUnit - 1) / kUnit * kUnit;
    }
    for (const SVScanInfoTreeNodePtr &sub : folder->children())
        total += getSizeSelectedItem(sub.get(), 0);
    return total;
}

uint64_t SVScanViewController::getAllSelectedItemSize()
{
    sizeOnDevice_ = 0;
    uint64_t total = 0;
    for (const SVScanInfoTreeNodePtr &folder : leftTreeController_->content())
        total += getSizeSelectedItem(folder.get(), 0);
    return total;
}
