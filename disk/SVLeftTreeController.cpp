/*
 * Sorts found files into the folder tree on the left and serves that tree to the view as a
 * one-column item model. Each file enters through addToFolderSystem: a known directory key leads
 * straight to its folder, otherwise the engine path is reshaped and walked, creating missing
 * folders. GetNodeInfo leaves the file's size and times in members that addFileNode then copies,
 * so it must run first. Files are entries of their folder and not rows. In raw scans, full folders
 * are split into numbered subfolders, and checked folders become partly checked as unchecked
 * content arrives.
 */
#include "disk/SVLeftTreeController.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanViewController.h"

#include "common/inc/diskrecords.h"
#include "common/inc/idevice.h"
#include "common/inc/ifileinfo.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/SVWideText.h"
#include "ui/SVAppServices.h"
#include "ui/SVUtility.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kFolderOrdinary = 0;
constexpr int kFolderTrash = 1;
constexpr int kFolderLostFile = 2;
constexpr uint32_t kDefaultSplitLimit = 500;
constexpr size_t kFullPathChars = 1024;

// The returned string is a copy, so the text outlives the local buffer.
QString sizeText(uint64_t bytes, size_t bufferSize)
{
    std::vector<char> buffer(bufferSize, 0);
    return QString::fromLatin1(SVAppServices::size_to_unit(bytes, buffer.data()));
}

// Locale-aware order; names it calls equal but that differ are told apart by their code points,
// so two names differing in letter case never share a folder.
int compareNames(const QString &a, const QString &b)
{
    const int order = QString::localeAwareCompare(a, b);
    return order != 0 ? order : QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

SVLeftTreeController::SVLeftTreeController(QObject *parent) : QAbstractItemModel(parent) {}

// A maxNodeNum_ of zero or less means the default of 500, so the limit used for dividing up
// folders is at least 1.
uint32_t SVLeftTreeController::splitLimit() const
{
    return maxNodeNum_ > 0 ? uint32_t(maxNodeNum_) : kDefaultSplitLimit;
}

// Forgets which folder belongs to which directory key and which special folders exist. The rows
// themselves stay until removeAllContent or takeAllContent is called.
void SVLeftTreeController::initData()
{
    {
        std::lock_guard lock(fileDicMutex);
        fileDic.clear();
    }
    bLostFileFlag_ = false;
    bTrashFlag_ = false;
    bNeedFullRefresh = true;
}

void SVLeftTreeController::addToFolderSystem(IFileManager *fileManager, const CustomParamPtr &param)
{
    IFileInfo *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
    if (!file)
        return;
    // addFileNode and SaveNode take the file handle from param_ and not from an argument, so it is
    // set before either can run.
    param_ = file;
    SVAppServices *app = SVAppServices::GetAppControllor();
    // A filter run places files the scan already listed.
    if (app && !app->bScanFinish() && !app->bFilterRun())
        HandleArray.push_back(param);

    const int key = file->GetDirectoryKey();
    SVScanInfoTreeNodePtr cached;
    {
        // The table holds weak references. A folder that has been freed gives null here, and the
        // file then takes the longer way through its path.
        std::lock_guard lock(fileDicMutex);
        const auto it = fileDic.find(key);
        if (it != fileDic.end())
            cached = it->second.lock();
    }
    const ScanType scanType = SVDiskPageState::currentScanType();
    if (cached) {
        // A name that cannot be decoded ends the call before GetNodeInfo, so such a file is not
        // counted in the totals.
        const QString name = SVWideText::decodeUtf32(SVWideText::terminated(file->GetFileName(), SIZE_MAX));
        if (name.isNull())
            return;
        GetNodeInfo(fileManager, param);
        if (scanType == ScanType::DeletedFiles) {
            addFileNode(cached.get(), 0, name);
            refreshNodeState(cached.get(), 0, false);
        } else if (isRawScan(scanType)) {
            refreshNodeState(cached.get(), 1, false);
            deepSplitNode(cached.get(), name);
        }
        return;
    }

    std::vector<wchar_t> buffer(kFullPathChars, 0);
    uint32_t length = kFullPathChars;
    file->GetFullPath(buffer.data(), &length);
    buffer.back() = 0;
    QString path = SVWideText::decodeUtf32(SVWideText::terminated(buffer.data(), kFullPathChars));
    if (path.isNull())
        return;
    int folderType = kFolderOrdinary;
    if (isRawScan(scanType)) {
        // The result is accepted only when it is the engine path with something put in front:
        // "Photo/JPG/a/b.jpg" would be kept for "/a/b.jpg". If nothing was added, the leading
        // slash is dropped and "a/b.jpg" is used.
        const QString categorized = PerfectNodePathName(path);
        // Without a category the engine's own folders hold the file.
        path = categorized.endsWith(path) && categorized.size() > path.size() ? categorized : path.mid(1);
    } else if (scanType == ScanType::DeletedFiles) {
        path = shapeDeletedPath(path, &folderType);
    }
    GetNodeInfo(fileManager, param);
    addFolder(path, scanType, folderType);
    // Set after the insertion, because addFolder takes the flags to mean that the special folder
    // is already in the list.
    if (folderType == kFolderLostFile)
        bLostFileFlag_ = true;
    if (folderType == kFolderTrash)
        bTrashFlag_ = true;
}

// Drops the leading slash and gathers trashed files under one "Trash" folder per volume. With a
// volume name of "Disk", "/Disk/.Trashes/501/a.txt" becomes "Disk/Trash/501/a.txt" and
// "/Disk/Users/u/.Trash/a.txt" becomes "Disk/Trash/a.txt". A path that has both marks counts as
// trash, since that test comes last.
QString SVLeftTreeController::shapeDeletedPath(const QString &enginePath, int *folderType) const
{
    const QString path = enginePath.mid(1);
    if (SubstringToCh(SubstringFromCh(path, u'/'), u'/') == QLatin1String("LostFile"))
        *folderType = kFolderLostFile;
    const qsizetype trash = path.indexOf(QLatin1String(".Trash"));
    if (trash < 0)
        return path;
    *folderType = kFolderTrash;
    const qsizetype trashes = path.indexOf(QLatin1String(".Trashes"));
    // ".Trashes" also contains ".Trash", so the longer name is tried first; cutting 6 characters
    // from it would leave "es" at the front of the remainder.
    const QString remainder = trashes >= 0 ? path.mid(trashes + 8) : path.mid(trash + 6);
    return trashVolumeName(path) + QLatin1String("/Trash") + remainder;
}

// Finds the volume folder for trashed files. Normally that is the disk page's current name. For a
// resumed scan it is the path component before ".Trashes", or without one the partition name of
// the first device of kind 2.
QString SVLeftTreeController::trashVolumeName(const QString &path) const
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (window && window->bIsResume()) {
        if (path.contains(QLatin1String(".Trashes"))) {
            const QStringList parts = path.split(u'/');
            // Starts at 1 because the component before the match is returned; in
            // "Disk/.Trashes/501/a.txt" that is "Disk".
            for (qsizetype i = 1; i < parts.size(); ++i)
                if (parts[i].contains(QLatin1String(".Trashes")))
                    return parts[i - 1];
            return QString();
        }
        SVAppServices *app = SVAppServices::GetAppControllor();
        for (int i = 0; app && i < app->deviceNum(); ++i) {
            IDevice *device = app->GetPDeviceEnt(i);
            if (!device || device->GetDeviceKind() != 2)
                continue;
            PartitionInfoRecord record;
            std::memset(&record, 0, sizeof record);
            device->GetPartitionInfo(&record);
            const size_t chars = sizeof record.name / sizeof record.name[0];
            record.name[chars - 1] = 0;
            return SVWideText::decodeUtf32(SVWideText::terminated(record.name, chars));
        }
        return QString();
    }
    const SVDiskViewController *disk = window ? window->GetDiskViewController() : nullptr;
    return disk ? disk->currentNodeStringName() : QString();
}

// Call once per placed file: besides filling the members for addFileNode it adds the file to the
// running count and size, so a second call would count it twice.
void SVLeftTreeController::GetNodeInfo(IFileManager *, const CustomParamPtr &param)
{
    IFileInfo *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
    if (!file)
        return;
    param_ = file;
    const uint64_t size = file->GetFileSize();
    nodeSize = sizeText(size, 264);
    // Other scan types leave the times and validity from an earlier file in place; addFileNode
    // copies them for deleted files only.
    if (SVDiskPageState::currentScanType() == ScanType::DeletedFiles) {
        nodeCreateTime = file->GetCreateTime();
        nodeModifyTime = file->GetModifyTime();
        nodeValidaty = SVScanInfoListNode::validityOf(file->GetValidity());
    }
    allFindFilesNum_ += 1;
    allFindFilesSize_ += size;
    allFindFilesSizeString_ = sizeText(allFindFilesSize_, 100);
}

// Looks at the first end entries and returns the match, or the place where component keeps the
// order. Looking for "Beta" in "Alpha", "Gamma" with end 2 tests "Gamma", then "Alpha", and gives
// 1 with found false.
int SVLeftTreeController::sortedPosition(const SVScanInfoTreeNodeList &list, int end, const QString &component,
                                         bool *found) const
{
    // Every list is kept in this order, so a binary search finds what a scan from the front would.
    int low = 0;
    int high = end;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareNames(list[size_t(mid)]->nodeName(), component) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    *found = low < end && compareNames(list[size_t(low)]->nodeName(), component) == 0;
    return low;
}

// Walks the path one folder per round and adds what is missing. For "Disk/Docs/a.txt" the first
// round handles "Disk"; the second handles "Docs" with "a.txt" left over, which makes it the last
// folder and the one that receives the file.
void SVLeftTreeController::addFolder(const QString &path, ScanType scanType, int folderType)
{
    if (scanType != ScanType::DeletedFiles && !isRawScan(scanType))
        return;
    const bool raw = scanType != ScanType::DeletedFiles;
    SVScanInfoTreeNodeList *list = &content_;
    SVScanInfoTreeNode *parentFolder = nullptr;
    int depth = 0;
    QString component = SubstringToCh(path, u'/');
    QString rest = SubstringFromCh(path, u'/');
    while (!component.isNull()) {
        const bool last = !rest.isNull() && !rest.contains(u'/');
        // Second-level folders of a deleted-files scan lose one leading dot, so ".cache" is looked
        // up and shown as "cache".
        if (depth == 1 && !raw && component.startsWith(u'.'))
            component = component.mid(1);

        const int n = int(list->size());
        bool found = false;
        int position = 0;
        if (depth == 1 && !raw) {
            // "Trash" and "LostFile" stay behind the ordinary folders; the flags tell whether
            // they exist, the names confirm that the list's tail really holds them.
            const int lost = bLostFileFlag_ && n >= 1 && (*list)[size_t(n - 1)]->nodeName() == QLatin1String("LostFile");
            const int trash = bTrashFlag_ && n - lost >= 1
                && (*list)[size_t(n - lost - 1)]->nodeName() == QLatin1String("Trash");
            // With five folders of which the last two are "Trash" and "LostFile", ordinary names
            // are searched in 0 to 2, Trash is at 3 and LostFile at 4. A missing LostFile is
            // appended.
            if (folderType == kFolderLostFile) {
                found = lost;
                position = lost ? n - 1 : n;
            } else if (folderType == kFolderTrash) {
                found = trash;
                // One formula serves both cases: it is the index of an existing Trash, or the slot
                // before LostFile where a new one goes. Four folders ending in LostFile give 4 - 1
                // - 0 = 3.
                position = n - lost - trash;
            } else {
                position = sortedPosition(*list, n - lost - trash, component, &found);
            }
        } else {
            position = sortedPosition(*list, n, component, &found);
        }

        SVScanInfoTreeNodePtr folder;
        if (found) {
            folder = (*list)[size_t(position)];
            if (last) {
                if (raw) {
                    refreshNodeState(folder.get(), 1, false);
                    deepSplitNode(folder.get(), rest);
                } else {
                    addFileNode(folder.get(), 0, rest);
                    refreshNodeState(folder.get(), 0, false);
                }
                return;
            }
            folder->setIsLeaf(false);
        } else {
            folder = insertFolder(parentFolder, *list, position, component, raw);
            // Needs the folder to be in its parent's list already, since the raw case looks
            // through the siblings there.
            refreshNodeState(folder.get(), raw ? 1 : 0, true);
            if (last) {
                addFileNode(folder.get(), raw ? 1 : 0, rest);
                // From here on, files with the same directory key find this folder without walking
                // a path.
                SaveNode(param_, folder);
                folder->setIsLeaf(true);
                reloadOutLineData();
                return;
            }
        }
        // The list lives inside the folder object, which is on the heap, so the pointer stays good
        // when the list that holds the folder grows.
        list = &folder->children();
        parentFolder = folder.get();
        component = SubstringToCh(rest, u'/');
        rest = SubstringFromCh(rest, u'/');
        ++depth;
    }
}

// The parent is set before the icon is chosen, because initNodeIcon reads the names of the folders
// above. A null parent means the top level.
SVScanInfoTreeNodePtr SVLeftTreeController::insertFolder(SVScanInfoTreeNode *parentFolder, SVScanInfoTreeNodeList &list,
                                                         int position, const QString &name, bool withIcon)
{
    auto folder = std::make_shared<SVScanInfoTreeNode>();
    folder->setNodeName(name);
    folder->setParent(parentFolder);
    if (withIcon)
        initNodeIcon(*folder);
    // Read before the insertion: a folder that gets its first child must have its own row redrawn
    // as well.
    const bool hadNoChildren = parentFolder && list.empty();
    beginInsertRows(indexForNode(parentFolder), position, position);
    list.insert(list.begin() + position, folder);
    endInsertRows();
    if (hadNoChildren)
        nodeDataChanged(parentFolder);
    return folder;
}

// Sends no model signals, because the model's rows are folders. The entry belongs to the folder;
// the returned pointer is good as long as the folder keeps it. A scanType of 0 stands for deleted
// files, and other values leave times and validity unset.
SVScanInfoListNode *SVLeftTreeController::addFileNode(SVScanInfoTreeNode *folder, int scanType, const QString &name)
{
    auto entry = std::make_shared<SVScanInfoListNode>();
    entry->setNodeName(name);
    entry->setNodeSizeString(nodeSize);
    if (scanType == 0) {
        entry->setTimes(nodeCreateTime, nodeModifyTime);
        entry->setValidaty(nodeValidaty);
    }
    entry->setParent(folder);
    entry->setPHandle(param_);
    folder->addFileChildren(entry);
    return entry.get();
}

// The new folder knows its parent but is not in the parent's list yet; the caller inserts it
// between the model's row signals.
SVScanInfoTreeNodePtr SVLeftTreeController::makeSplitFolder(SVScanInfoTreeNode *parentFolder, const QString &name) const
{
    auto folder = std::make_shared<SVScanInfoTreeNode>();
    folder->setNodeName(name);
    folder->setParent(parentFolder);
    initNodeIcon(*folder);
    folder->setIsLeaf(true);
    return folder;
}

// Keeps each numbered subfolder to at most limit files. With a limit of 500, file 501 moves the
// first 500 into "1-500" and goes into a new "501-501"; the next file makes that "501-502", and
// file 1001 opens "1001-1001".
void SVLeftTreeController::deepSplitNode(SVScanInfoTreeNode *folder, const QString &name)
{
    const uint32_t limit = splitLimit();
    SVScanInfoTreeNodeList &subFolders = folder->children();
    if (subFolders.empty()) {
        if (folder->fileChildren().size() < limit) {
            addFileNode(folder, 1, name);
            return;
        }
        folder->setIsLeaf(false);
        const QModelIndex parentIndex = indexForNode(folder);
        SVScanInfoTreeNodePtr first = makeSplitFolder(folder, QStringLiteral("1-%1").arg(limit));
        // The entries are shared, so they are copied over and given their new parent before the
        // old list is cleared; otherwise they would point to a folder that no longer lists them.
        first->setFileChildren(folder->fileChildren());
        for (const SVScanInfoListNodePtr &entry : first->fileChildren())
            entry->setParent(first.get());
        folder->fileChildren().clear();
        // The user may have checked some of the moved files, so the new subfolder takes its state
        // from them instead of starting at a default.
        deriveStateFromEntries(*first);
        SVScanInfoTreeNodePtr second = makeSplitFolder(folder, QStringLiteral("%1-%1").arg(limit + 1));
        beginInsertRows(parentIndex, 0, 1);
        subFolders.insert(subFolders.begin(), first);
        subFolders.insert(subFolders.begin() + 1, second);
        endInsertRows();
        addFileNode(second.get(), 1, name);
        reloadOutLineData();
        return;
    }

    const size_t count = subFolders.size();
    SVScanInfoTreeNode *current = subFolders.back().get();
    const size_t held = current->fileChildren().size();
    if (held < limit) {
        // The name counts the file about to be added: in the third subfolder with limit 500 and 7
        // files held, first is 1001 and the name becomes "1001-1008".
        const uint64_t first = uint64_t(count - 1) * limit + 1;
        SVAppServices *app = SVAppServices::GetAppControllor();
        // When macOsVer() is 5, the row is renamed only at the listed counts, so the name may lag
        // behind: with 3 files held nothing changes, and with 4 held the first subfolder becomes
        // "1-5". The file is added either way.
        const bool sparseRenames = app && app->macOsVer() == 5;
        const bool listed = held == 1 || held == 2 || held == 4 || held == 8 || held == 16 || held == 32
            || held == 64 || held == 128 || held == 256 || (held + 1) % 500 == 0;
        if (!sparseRenames || listed) {
            current->setNodeName(QStringLiteral("%1-%2").arg(first).arg(first + held));
            nodeDataChanged(current);
        }
        addFileNode(current, 1, name);
        refreshNodeState(current, 1, false);
        return;
    }
    const uint64_t n = uint64_t(count) * limit + 1;
    SVScanInfoTreeNodePtr next = makeSplitFolder(folder, QStringLiteral("%1-%1").arg(n));
    // Subfolders are appended in number order and not sorted by name, so the last one is the one
    // being filled.
    beginInsertRows(indexForNode(folder), int(count), int(count));
    subFolders.push_back(next);
    endInsertRows();
    addFileNode(next.get(), 1, name);
    reloadOutLineData();
}

void SVLeftTreeController::deriveStateFromEntries(SVScanInfoTreeNode &folder)
{
    size_t checked = 0;
    for (const SVScanInfoListNodePtr &entry : folder.fileChildren())
        checked += entry->isSelected() == 1 ? 1 : 0;
    // None checked is tested first, so a folder without entries gives 0 and not 1. One of three
    // checked gives -2, three of three give 1.
    const int state = checked == 0 ? 0 : checked == folder.fileChildren().size() ? 1 : -2;
    folder.setIsSelected(state);
    // An unchecked folder keeps the icon initNodeIcon gave it.
    if (state != 0 && page_)
        page_->ChangeNodeIcon(&folder, state);
}

// Without a page the icon stays as it is, but the state still changes and the row is announced.
void SVLeftTreeController::setPartlyChecked(SVScanInfoTreeNode *folder, bool raw)
{
    if (raw) {
        if (page_)
            page_->ChangeNodeIcon(folder, -2);
    } else if (page_) {
        folder->setNodeIcon(page_->someSelectImage());
    }
    folder->setIsSelected(-2);
    nodeDataChanged(folder);
}

// Lowers checked folders to partly checked after content was added. A scanType of 0 walks all the
// way up to the top; any other value changes at most the folder and its direct parent. With
// isFirstCreate the work starts at the parent, as the folder itself is new.
void SVLeftTreeController::refreshNodeState(SVScanInfoTreeNode *folder, int scanType, bool isFirstCreate)
{
    if (!folder)
        return;
    if (scanType == 0) {
        // New content starts unchecked: every checked folder above it now holds a mix.
        for (SVScanInfoTreeNode *node = isFirstCreate ? folder->parent() : folder; node; node = node->parent())
            if (node->isSelected() == 1)
                setPartlyChecked(node, false);
        return;
    }
    if (!isFirstCreate) {
        if (folder->isSelected() == 1) {
            setPartlyChecked(folder, true);
            if (SVScanInfoTreeNode *up = folder->parent(); up && up->isSelected() == 1)
                setPartlyChecked(up, true);
        }
        return;
    }
    SVScanInfoTreeNode *up = folder->parent();
    if (!up || up->isSelected() == -2)
        return;
    // One sibling that is checked or partly checked is enough to make the parent partly checked.
    for (const SVScanInfoTreeNodePtr &sibling : up->children())
        if (sibling->isSelected() != 0) {
            setPartlyChecked(up, true);
            return;
        }
}

// A category folder gets its own icon; otherwise the parent's or grandparent's name decides. "JPG"
// under "Photo" gets "un_picture", and so does "1-500" under that "JPG", as "Photo" is its
// grandparent. Without a match the icon is left alone.
void SVLeftTreeController::initNodeIcon(SVScanInfoTreeNode &folder) const
{
    static const std::pair<const char *, const char *> own[] = {
        {"Email", "mail_unSelected"}, {"Video", "un_Video"}, {"Audio", "un_music"},
        {"Document", "un_Docu"},      {"Photo", "un_photo"}, {"Archive", "un_Arch"},
    };
    static const std::pair<const char *, const char *> above[] = {
        {"Document", "un_fileDocu"}, {"Photo", "un_picture"},    {"Archive", "un_fileArch"},
        {"Email", "mailunSelected"}, {"Audio", "un_filemusic"}, {"Video", "un_fileVedio"},
    };
    const QString name = folder.nodeName();
    for (const auto &[category, image] : own)
        if (name == QLatin1String(category)) {
            folder.setNodeIcon(Bundle::imageNamed(QLatin1String(image)));
            return;
        }
    const SVScanInfoTreeNode *up = folder.parent();
    const QString parentName = up ? up->nodeName() : QString();
    const QString grandName = up && up->parent() ? up->parent()->nodeName() : QString();
    for (const auto &[category, image] : above)
        if (parentName == QLatin1String(category) || grandName == QLatin1String(category)) {
            folder.setNodeIcon(Bundle::imageNamed(QLatin1String(image)));
            return;
        }
}

// Files the folder under the key of param_, replacing an earlier folder with that key. The
// reference is weak, so the table does not keep removed folders alive.
void SVLeftTreeController::SaveNode(IFileInfo *, const SVScanInfoTreeNodePtr &folder)
{
    if (!param_)
        return;
    const int key = param_->GetDirectoryKey();
    std::lock_guard lock(fileDicMutex);
    fileDic[key] = folder;
}

void SVLeftTreeController::reloadOutLineData()
{
    bRefreshTreeFlag_ = true;
    bRefreshTreeFlag_ = false;
    if (page_)
        page_->refreshOutlineView();
}

void SVLeftTreeController::removeAllContent()
{
    takeAllContent();
}

// Empties the model but hands the folders to the caller, who decides when to free them;
// removeAllContent drops the result and so frees them at once unless something else holds them.
SVScanInfoTreeNodeList SVLeftTreeController::takeAllContent()
{
    SVScanInfoTreeNodeList removed;
    // An empty tree must leave here, as the row range 0 to -1 is not valid for beginRemoveRows.
    if (content_.empty())
        return removed;
    beginRemoveRows(QModelIndex(), 0, int(content_.size()) - 1);
    removed.swap(content_);
    endRemoveRows();
    return removed;
}

const SVScanInfoTreeNodeList &SVLeftTreeController::siblingsOf(const SVScanInfoTreeNode *node) const
{
    return node->parent() ? node->parent()->children() : content_;
}

SVScanInfoTreeNode *SVLeftTreeController::nodeForIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<SVScanInfoTreeNode *>(index.internalPointer()) : nullptr;
}

// Searches the node's siblings for its row. A null node, or one that is not in its parent's list,
// gives an invalid index. The index carries a bare pointer, so it must not be used after the
// folder is freed.
QModelIndex SVLeftTreeController::indexForNode(const SVScanInfoTreeNode *node) const
{
    if (!node)
        return {};
    const int row = node->rowIn(siblingsOf(node));
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<SVScanInfoTreeNode *>(node));
}

void SVLeftTreeController::nodeDataChanged(const SVScanInfoTreeNode *node)
{
    const QModelIndex index = indexForNode(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

QModelIndex SVLeftTreeController::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const SVScanInfoTreeNode *up = nodeForIndex(parent);
    const SVScanInfoTreeNodeList &list = up ? up->children() : content_;
    if (size_t(row) >= list.size())
        return {};
    return createIndex(row, 0, list[size_t(row)].get());
}

QModelIndex SVLeftTreeController::parent(const QModelIndex &child) const
{
    const SVScanInfoTreeNode *node = nodeForIndex(child);
    return node ? indexForNode(node->parent()) : QModelIndex();
}

int SVLeftTreeController::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention for tree models, children hang on column 0 alone.
    if (parent.column() > 0)
        return 0;
    const SVScanInfoTreeNode *up = nodeForIndex(parent);
    return int(up ? up->children().size() : content_.size());
}

int SVLeftTreeController::columnCount(const QModelIndex &) const
{
    return 1;
}

// Counts folders only, so a folder that holds just files cannot be expanded.
bool SVLeftTreeController::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant SVLeftTreeController::data(const QModelIndex &index, int role) const
{
    const SVScanInfoTreeNode *node = nodeForIndex(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->nodeName();
    case Qt::DecorationRole:
        return node->nodeIcon();
    case Qt::FontRole:
        return uiFont(11);
    // These are the tree's own values 1, 0 and -2, not Qt::CheckState, where 1 means partly
    // checked and 2 checked.
    case Qt::CheckStateRole:
        return node->isSelected();
    default:
        return {};
    }
}

// The value is ignored: a click just names the node, and checkHandler_ settles the new state.
// Returns false when no handler is set, and no dataChanged is sent from here.
bool SVLeftTreeController::setData(const QModelIndex &index, const QVariant &, int role)
{
    SVScanInfoTreeNode *node = nodeForIndex(index);
    return role == Qt::CheckStateRole && node && checkHandler_ && checkHandler_(node);
}
