// The model of one scanned backup: the device root, one category per record kind found, the
// bookmark folders, and the found count and size. It is also the item model of the browser's
// category outline: the root is the only top-level row, its categories (leaves) lie beneath,
// rows are titled by nodeName and show nodeIcon. A new category is inserted with row signals;
// a category's title changes with dataChanged.
#pragma once

#include "backup/SVBookmarkNode.h"
#include "backup/SVConversationGrouping.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"
#include "platform/CustomParam.h"
#include "platform/Guarded.h"

#include <QAbstractItemModel>
#include <QString>

#include <functional>

class IfileInfo;

// One library record read into its node: what a record contributes to the tree, made while the
// library waits in its callback, on whichever thread that callback runs.
struct SVRecordIntake {
    int code = 0;            // the library's record type
    int kind = -1;           // category kind; -1 files nothing
    int64_t size = 0;        // added to the found size
    SVRecordNodePtr node;    // null for codes without a branch
    bool kept = true;        // photos: the name has a kept media extension
    bool isHistory = false;  // bookmarks: a history item
};

// What the tree takes from the backup entry being scanned.
struct SVScannedBackup {
    QString strDeviceName;
    int nDeviceType = 0;     // 0 iPad, 1 iPhone, 2 iPod touch
    QString striOSVersion;
};

class SVIphoneTreeController : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Starts with an empty tree: a root of kind 0 without a name.
    explicit SVIphoneTreeController(QObject *parent = nullptr);
    ~SVIphoneTreeController() override;

    // Starts a new tree for the backup entry being scanned.
    void initData();

    // The browser tells the tree where the entry being scanned comes from.
    void setScannedBackupSource(std::function<SVScannedBackup()> source);
    // The entry being scanned; also takes its system version into deviceVersion.
    SVScannedBackup getIponeDeviceNode();

    void initNodeIcon(SVIphoneTreeNode &node) const;
    // Files the library record carried by param (on the main thread).
    void addTreeNode(const CustomParamPtr &param);
    // The two halves of addTreeNode: reading touches nothing of the tree (any thread, while
    // the library waits); filing is the main thread's, with the record still valid.
    static SVRecordIntake readRecord(IfileInfo &record, const QString &deviceVersion);
    void addTreeNode(const CustomParamPtr &param, const SVRecordIntake &intake);
    void addTreeNodeBySearch(const SVIphoneTreeNodePtr &category);
    void refreshTheTreeNodeName(SVIphoneTreeNode &category);
    void doAllFileCount();

    SVIphoneTreeNodeList &getSubNodeArray() { return SubNodeArray; }
    SVIphoneTreeNodeList &getSubNodeArrayBackup() { return SubNodeArrayBackup; }
    const SVIphoneTreeNodePtr &getRootNode() const { return rootNode; }

    // Conversation grouping and bookmark folders.
    int messageHandle(const SVMessageNodePtr &message);
    int bookMarkHandle(const SVBookmarkNodePtr &bookmark, bool hasHistory);
    // The folder list, with the top-level folder "root" (id 0) added when it has none.
    SVBookmarkNodeList &getBookMarkFoldNode();
    // The folder list as it stands; the browser empties it on leaving the backup.
    SVBookmarkNodeList &bookMarkFolders() { return bookMarkFoldNode; }

    const QString &devicePath() const { return devicePath_; }
    void setDevicePath(const QString &path) { devicePath_ = path; }
    // Also read by the scan thread while it reads records.
    QString deviceVersion() const;
    void setDeviceVersion(const QString &version);
    int64_t haveFindFilesNum() const { return haveFindFilesNum_; }
    void setHaveFindFilesNum(int64_t count) { haveFindFilesNum_ = count; }
    int64_t haveFindFilesSize() const { return haveFindFilesSize_; }
    void setHaveFindFilesSize(int64_t size) { haveFindFilesSize_ = size; }
    int64_t haveFindFilesSize_Backup() const { return haveFindFilesSize_Backup_; }
    void setHaveFindFilesSize_Backup(int64_t size) { haveFindFilesSize_Backup_ = size; }

    // Orders the root's children by sort letter.
    static bool sortObjectsByLatestTime(const SVIphoneTreeNodePtr &a, const SVIphoneTreeNodePtr &b);

    // Outline binding.
    SVIphoneTreeNode *nodeForIndex(const QModelIndex &index) const;
    QModelIndex indexForNode(const SVIphoneTreeNode *node) const;
    // The browser changed a node's title, icon or check state.
    void nodeDataChanged(const SVIphoneTreeNode *node);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void addFilesNode(const SVIphoneTreeNodePtr &category, const SVRecordIntake &intake);
    void fileTableRecord(SVIphoneTreeNode &category, const SVBaseNodePtr &record);
    void showCategory(const SVIphoneTreeNodePtr &category);
    SVIphoneTreeNodePtr makeCategory(int kind) const;

    SVIphoneTreeNodePtr rootNode;
    IfileInfo *pFileInfo = nullptr;           // the record being filed, during addTreeNode only
    int64_t haveFindFilesNum_ = 0;
    int64_t haveFindFilesSize_ = 0;
    int64_t haveFindFilesSize_Backup_ = 0;
    SVIphoneTreeNodeList SubNodeArrayBackup;
    SVIphoneTreeNodeList SubNodeArray;
    SVBookmarkNodeList bookMarkFoldNode;
    QString devicePath_;
    // Read by the scan thread for every record: on a cache line of its own, apart from what
    // the main thread writes while it files.
    alignas(64) Guarded<QString> deviceVersion_;

    std::function<SVScannedBackup()> scannedBackupSource_;
    SVConversationGrouping grouping_;
};
