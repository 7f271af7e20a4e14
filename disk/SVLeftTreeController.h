#pragma once

#include "disk/SVScanInfoTreeNode.h"
#include "platform/CustomParam.h"
#include "platform/PageModes.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

class IFileInfo;
class IFileManager;
class SVScanViewController;

// The folder tree of the disk results, and its outline model: one column, titled by the
// folder's name and drawn with its icon. Found files are placed one at a time on the main
// thread; every new folder is announced with row-insert signals, never with a reset, so the
// outline keeps its expansion and a file costs no walk over the tree.
class SVLeftTreeController : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit SVLeftTreeController(QObject *parent = nullptr);

    // The page whose icons and outline the tree uses; none in a bare tree.
    void setPage(SVScanViewController *page) { page_ = page; }

    // Places one found file (main thread).
    void addToFolderSystem(IFileManager *fileManager, const CustomParamPtr &param);
    // Empties the folder cache and clears the special-folder flags before a new tree; any thread.
    void initData();
    bool needsFullRefresh() const { return bNeedFullRefresh; }

    void GetNodeInfo(IFileManager *fileManager, const CustomParamPtr &param);
    void addFolder(const QString &path, ScanType scanType, int folderType);
    SVScanInfoListNode *addFileNode(SVScanInfoTreeNode *folder, int scanType, const QString &name);
    void deepSplitNode(SVScanInfoTreeNode *folder, const QString &name);
    void refreshNodeState(SVScanInfoTreeNode *folder, int scanType, bool isFirstCreate);
    void initNodeIcon(SVScanInfoTreeNode &folder) const;
    void SaveNode(IFileInfo *fileInfo, const SVScanInfoTreeNodePtr &folder);
    void reloadOutLineData();

    // The top-level folders.
    const SVScanInfoTreeNodeList &content() const { return content_; }
    // Removes every folder in one step (the page's clearing).
    void removeAllContent();
    // The same, handing the removed folders to the caller.
    SVScanInfoTreeNodeList takeAllContent();

    int32_t maxNodeNum() const { return maxNodeNum_; }
    void setMaxNodeNum(int32_t limit) { maxNodeNum_ = limit; }
    bool bRefreshTreeFlag() const { return bRefreshTreeFlag_; }
    void setBRefreshTreeFlag(bool flag) { bRefreshTreeFlag_ = flag; }
    bool bLostFileFlag() const { return bLostFileFlag_; }
    bool bTrashFlag() const { return bTrashFlag_; }
    int32_t allFindFilesNum() const { return allFindFilesNum_; }
    void setAllFindFilesNum(int32_t count) { allFindFilesNum_ = count; }
    uint64_t allFindFilesSize() const { return allFindFilesSize_; }
    void setAllFindFilesSize(uint64_t size) { allFindFilesSize_ = size; }
    QString allFindFilesSizeString() const { return allFindFilesSizeString_; }
    void setAllFindFilesSizeString(const QString &text) { allFindFilesSizeString_ = text; }

    // Outline binding.
    SVScanInfoTreeNode *nodeForIndex(const QModelIndex &index) const;
    QModelIndex indexForNode(const SVScanInfoTreeNode *node) const;
    // A tracked click in a folder's cell goes to handler (the page's check edit).
    void setCheckHandler(std::function<bool(SVScanInfoTreeNode *)> handler) { checkHandler_ = std::move(handler); }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A folder's name, icon or state changed.
    void nodeDataChanged(const SVScanInfoTreeNode *node);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

private:
    const SVScanInfoTreeNodeList &siblingsOf(const SVScanInfoTreeNode *node) const;
    QString shapeDeletedPath(const QString &enginePath, int *folderType) const;
    QString trashVolumeName(const QString &path) const;
    // Where component goes among list[0, end): the folder of that name, or the insert position.
    int sortedPosition(const SVScanInfoTreeNodeList &list, int end, const QString &component, bool *found) const;
    SVScanInfoTreeNodePtr insertFolder(SVScanInfoTreeNode *parent, SVScanInfoTreeNodeList &list, int position,
                                       const QString &name, bool withIcon);
    SVScanInfoTreeNodePtr makeSplitFolder(SVScanInfoTreeNode *parent, const QString &name) const;
    void setPartlyChecked(SVScanInfoTreeNode *folder, bool raw);
    void deriveStateFromEntries(SVScanInfoTreeNode &folder);
    uint32_t splitLimit() const;

    SVScanViewController *page_ = nullptr;
    std::function<bool(SVScanInfoTreeNode *)> checkHandler_;
    SVScanInfoTreeNodeList content_;

    // The current-file record: filled by GetNodeInfo, copied into the new entry.
    QString nodeSize;
    uint32_t nodeCreateTime = 0;
    uint32_t nodeModifyTime = 0;
    QString nodeValidaty;
    IFileInfo *param_ = nullptr;

    std::mutex fileDicMutex;
    std::unordered_map<int, std::weak_ptr<SVScanInfoTreeNode>> fileDic;
    std::atomic<bool> bNeedFullRefresh{false};
    int32_t maxNodeNum_ = 0;
    std::atomic<bool> bLostFileFlag_{false};
    std::atomic<bool> bTrashFlag_{false};
    bool bRefreshTreeFlag_ = false;
    int32_t allFindFilesNum_ = 0;
    uint64_t allFindFilesSize_ = 0;
    QString allFindFilesSizeString_;
};
