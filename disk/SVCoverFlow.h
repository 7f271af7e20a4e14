#pragma once

#include "disk/SVScanInfoTreeNode.h"
#include "ui/IKBBrowserItem.h"
#include "platform/SerialPool.h"

#include <QObject>
#include <QPair>

#include <cstdint>
#include <vector>

class SVCoverFlowView;

// The items of the cover flow, one per file entry of the chosen folder: the type icon first,
// then previews in batches (the first 25, then the range around the chosen item; one at a
// time in the folders of slow kinds). Files over 1 MiB are decoded on a worker; a picture
// that arrives after the folder changed is dropped. Main thread.
class SVCoverFlow : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBatch = 25;
    static constexpr uint64_t kWorkerThreshold = 1048576;

    explicit SVCoverFlow(SVCoverFlowView *view);
    ~SVCoverFlow() override;

    // One-item mode for the folders of the slow kinds, else batches of 25.
    void loadNumbyType(const QString &folderName);
    // The folder name that decides the batch: a numbered range folder stands for its parent.
    static QString batchFolderName(const SVScanInfoTreeNode *folder);
    // Builds the items for the entries (the list's content, kept by the caller) and loads the
    // first batch.
    void previewLoad(const SVScanInfoListNodeList *entries);
    // The chosen item changed: loads the batch around it when the folder has more entries
    // than one batch.
    void itemChosen(int index);
    void dropItems();

    const std::vector<IKBBrowserItem> &browserData() const { return browserData_; }
    bool isBigPic() const { return isBigPic_; }
    int loadImageNum() const { return loadImageNum_; }
    QPair<int, int> theRange() const { return theRange_; }
    bool isDecoding() const { return pending_ > 0; }
    SVCoverFlowView *view() const { return view_; }

private:
    void previewFileRange(int chosen);
    void previewFileImageLoad();
    void replaceOldItem(int index, const QImage &image);
    void namedItem(int index, const char *name);

    SVCoverFlowView *view_;
    const SVScanInfoListNodeList *allTreeFiles_ = nullptr;
    std::vector<IKBBrowserItem> browserData_;
    bool isBigPic_ = false;
    int loadImageNum_ = kBatch;
    bool isFirstEnter_ = false;
    QPair<int, int> theRange_{0, 0};
    uint64_t generation_ = 0;
    int pending_ = 0;
    SerialPool decoder_;
};
