#include "disk/SVLeftTreeController.h"

void SVLeftTreeController::initData()
{
    {
        std::lock_guard lock(folderMutex);
        folderDictionary.clear();
    }
    bNeedFullRefresh = true;
}
