#pragma once

#include <QString>

class IFileInfo;

// One file entry of the disk results list.
class SVScanInfoListNode
{
public:
    QString nodeName;
    char isSelected = 0;            // 1 checked, 0 not checked
    IFileInfo *pHandle = nullptr;   // the engine's, not owned

    bool bMarked() const { return bMarked_; }
    void setBMarked(bool marked) { bMarked_ = marked; }

private:
    bool bMarked_ = false;          // highlighted in the thumbnail grid
};
