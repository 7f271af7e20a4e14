#include "backup/SVIphoneTreeController.h"

#include "backup/SVCategoryKinds.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"

#include <algorithm>
#include <charconv>

SVIphoneTreeController::SVIphoneTreeController(QObject *parent) : QAbstractItemModel(parent)
{
    // No source is set yet, so this builds the root from a default entry. Setting a source
    // rebuilds nothing; initData has to run again to show its entry.
    initData();
}

SVIphoneTreeController::~SVIphoneTreeController() = default;

void SVIphoneTreeController::setScannedBackupSource(std::function<SVScannedBackup()> source)
{
    scannedBackupSource_ = std::move(source);
}

QString SVIphoneTreeController::deviceVersion() const
{
    return deviceVersion_.get();
}

void SVIphoneTreeController::setDeviceVersion(const QString &version)
{
    deviceVersion_.set(version);
}

SVScannedBackup SVIphoneTreeController::getIponeDeviceNode()
{
    // Without a source the entry is a default one, which also empties the stored device version.
    SVScannedBackup entry = scannedBackupSource_ ? scannedBackupSource_() : SVScannedBackup{};
    setDeviceVersion(entry.striOSVersion);
    return entry;
}

void SVIphoneTreeController::initData()
{
    // The reset makes views drop their indexes, whose pointers would dangle once the old nodes are
    // released. SubNodeArrayBackup and the bookmark folders are left as they are.
    beginResetModel();
    haveFindFilesNum_ = 0;
    haveFindFilesSize_ = 0;
    SubNodeArray.clear();
    grouping_.reset();
    const SVScannedBackup entry = getIponeDeviceNode();
    auto root = std::make_shared<SVIphoneTreeNode>();
    root->setIsLeaf(false);
    // A device type outside the range from kKindIPad to kKindIPodTouch falls back to kKindIPad, so
    // the root has a device kind when its icon is looked up.
    root->setTreeNodeType(entry.nDeviceType >= kKindIPad && entry.nDeviceType <= kKindIPodTouch
                              ? entry.nDeviceType : kKindIPad);
    root->setNodeName(entry.strDeviceName);
    initNodeIcon(*root);
    rootNode = root;
    endResetModel();
}

void SVIphoneTreeController::initNodeIcon(SVIphoneTreeNode &node) const
{
    const QString name = unselectedIconName(node.TreeNodeType());
    node.setNodeIcon(name.isEmpty() ? QImage() : Bundle::imageNamed(name));
}

SVIphoneTreeNodePtr SVIphoneTreeController::makeCategory(int kind) const
{
    auto category = std::make_shared<SVIphoneTreeNode>();
    const QString title = L(categoryKey(kind));
    category->setNodeName(title);
    // The bare title is kept apart from the shown name, so that refreshTheTreeNodeName can append
    // a new count to it rather than to an older count.
    category->setNodeNameSource(title);
    category->setTreeNodeType(kind);
    category->setIsLeaf(true);
    category->setStrSortFlag(categorySortLetter(kind));
    initNodeIcon(*category);
    return category;
}

bool SVIphoneTreeController::sortObjectsByLatestTime(const SVIphoneTreeNodePtr &a, const SVIphoneTreeNodePtr &b)
{
    return QString::compare(a->strSortFlag(), b->strSortFlag()) < 0;
}

void SVIphoneTreeController::showCategory(const SVIphoneTreeNodePtr &category)
{
    SubNodeArray.insert(SubNodeArray.begin(), category);
    SVIphoneTreeNodeList &children = rootNode->children();
    // Needs the children to be sorted already. A category goes after those with the same letter:
    // adding C to A, C, C gives row 3.
    const auto at = std::upper_bound(children.begin(), children.end(), category, sortObjectsByLatestTime);
    const int row = int(at - children.begin());
    // The views must be told before the list changes, so the row is worked out first.
    beginInsertRows(indexForNode(rootNode.get()), row, row);
    children.insert(at, category);
    endInsertRows();
}

void SVIphoneTreeController::addTreeNodeBySearch(const SVIphoneTreeNodePtr &category)
{
    if (!category)
        return;
    // The category arrives from outside with its own selection and icon, so both are reset. Unlike
    // a category made by addTreeNode, it is not put into SubNodeArrayBackup.
    category->setIsSelected(0);
    initNodeIcon(*category);
    showCategory(category);
}

void SVIphoneTreeController::refreshTheTreeNodeName(SVIphoneTreeNode &category)
{
    const QString &source = category.nodeNameSource();
    char tail[32] = " (";
    // The digits go in after " (", and the last byte is held back for the closing bracket. A
    // 64-bit count has at most 20 digits, so 32 bytes are enough.
    char *end = std::to_chars(tail + 2, tail + sizeof tail - 1, category.fileChildren().size()).ptr;
    *end++ = ')';
    const QLatin1String count(tail, end - tail);
    // A message joining a conversation leaves the count, and so the shown name, as it was.
    const QString &shown = category.nodeName();
    // Compares in place, without building the new name: for "Notes" and 12 records the shown name
    // must be 5 + 5 characters long, start with "Notes" and end in " (12)".
    if (shown.size() == source.size() + count.size() && shown.startsWith(source)
        && QStringView(shown).sliced(source.size()) == count)
        return;
    category.setNodeName(source + count);
    nodeDataChanged(&category);
}

void SVIphoneTreeController::doAllFileCount()
{
    int64_t count = 0;
    for (const SVIphoneTreeNodePtr &category : SubNodeArray)
        count += int64_t(category->fileChildren().size());
    // Summed afresh from the children, so a record that added no child, such as a photo that was
    // not kept, is not counted.
    haveFindFilesNum_ = count;
}

SVIphoneTreeNode *SVIphoneTreeController::nodeForIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<SVIphoneTreeNode *>(index.internalPointer()) : nullptr;
}

QModelIndex SVIphoneTreeController::indexForNode(const SVIphoneTreeNode *node) const
{
    if (!node || !rootNode)
        return {};
    if (node == rootNode.get())
        return createIndex(0, 0, rootNode.get());
    const SVIphoneTreeNodeList &children = rootNode->children();
    for (size_t row = 0; row < children.size(); ++row)
        if (children[row].get() == node)
            return createIndex(int(row), 0, children[row].get());
    // A node that is not in the tree gets an invalid index, and nodeDataChanged then emits
    // nothing.
    return {};
}

void SVIphoneTreeController::nodeDataChanged(const SVIphoneTreeNode *node)
{
    const QModelIndex index = indexForNode(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

QModelIndex SVIphoneTreeController::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || !rootNode)
        return {};
    if (!parent.isValid())
        return row == 0 ? createIndex(0, 0, rootNode.get()) : QModelIndex();
    const SVIphoneTreeNode *node = nodeForIndex(parent);
    // Only the root has children. Negative rows were turned away above, so the cast to size_t
    // cannot wrap.
    if (node != rootNode.get() || size_t(row) >= node->children().size())
        return {};
    return createIndex(row, 0, node->children()[size_t(row)].get());
}

QModelIndex SVIphoneTreeController::parent(const QModelIndex &child) const
{
    const SVIphoneTreeNode *node = nodeForIndex(child);
    if (!node || node == rootNode.get())
        return {};
    // With two levels, the parent of anything but the root is the root.
    return indexForNode(rootNode.get());
}

int SVIphoneTreeController::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, by Qt's convention. An invalid parent has column -1 and passes
    // on to the single top-level row.
    if (!rootNode || parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return 1;
    const SVIphoneTreeNode *node = nodeForIndex(parent);
    return node == rootNode.get() && !node->isLeaf() ? int(node->children().size()) : 0;
}

int SVIphoneTreeController::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant SVIphoneTreeController::data(const QModelIndex &index, int role) const
{
    const SVIphoneTreeNode *node = nodeForIndex(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return node->nodeName();
    if (role == Qt::DecorationRole)
        return node->nodeIcon();
    return {};
}
