/*
 * Builds a two-level tree of file types and keeps the check states of groups and leaves in step,
 * together with the icon names that show them. addNode() fills it by element position. Clicks come
 * in through setData(), commands through selectNode() and unselectNode(); a new state is carried
 * down to a group's leaves or up to a leaf's group, and emitStatesChanged() then tells the views.
 * Indexes carry raw node pointers, so one taken before addNode() must not be used after it.
 */
#include "disk/SVFileInfoController.h"

#include "disk/SVPartitionRows.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "ui/SVImageAndTextCell.h"

#include <QVariantMap>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// One row per kind, in lookup order: the icons of a checked and an unchecked type.
struct TypeIconKind {
    const char *checked;
    const char *unchecked;
    std::vector<const char *> suffixes;
};

// Searched from the top, and the first hit wins: a suffix placed in two rows would take the icon
// of the upper one. Built once, on the first call.
const std::array<TypeIconKind, 6> &typeIconKinds()
{
    static const std::array<TypeIconKind, 6> kinds = {{
        {"m_picture", "un_picture", {"jpg", "tif/tiff", "tif", "tiff", "png", "bmp", "gif", "psd", "crw", "cr2", "nef", "orf",
                                     "raf", "sr2", "mrw", "dcr", "wmf", "dng", "erf", "raw", "ai", "xcf", "arw", "x3f", "dwg"}},
        {"m_fileDocu", "un_fileDocu", {"doc", "docx", "xls", "xlsx", "pptx", "ppt", "pdf", "htm/html", "htm", "html", "indd",
                                       "eps", "cwk", "pages", "key", "numbers", "odt", "odp", "ods", "odg", "odf", "rtf",
                                       "plist", "vsd", "mat", "tax"}},
        {"m_filemusic", "un_filemusic", {"aif/aiff", "aif", "aiff", "m4a", "mp3", "wav", "wma", "mid/midi", "mid", "midi", "ogg",
                                         "aac"}},
        {"m_fileVedio", "un_fileVedio", {"avi", "mov", "mp4", "m4v", "3gp", "3g2", "wmv", "asf", "mpg", "rm/rmvb", "rm", "rmvb",
                                         "flv", "swf", "mxf", "mpeg", "mkv"}},
        {"m_fileArch", "un_fileArch", {"zip", "rar", "sit", "7z", "sitx", "bz2"}},
        {"mailSelected", "mailunSelected", {"pst", "dbx", "emlx", "xml", "msg"}},
    }};
    return kinds;
}

const QString kStateChecked = QStringLiteral("rootFileSelected");
const QString kStateUnchecked = QStringLiteral("rootunselect");
const QString kStatePartly = QStringLiteral("rootSelectedSome");

QString stateIcon(int state)
{
    return state == 1 ? kStateChecked : state == 0 ? kStateUnchecked : kStatePartly;
}

// FileType.plist positions of each group's elements, the group's word and its full name.
struct GroupRange {
    int first;
    int last;
    const char *word;
    const char *fullName;
};
// The row order is the order of the groups in the tree, and addNode() uses a row's place as the
// index into m_groups. Both ends are inclusive, and the ranges cover 0 to 80 without gap or
// overlap: element 30 lies in 24 to 31 and goes to the third row, "Audio". Reordering the property
// list would move types between groups, whatever their suffixes.
constexpr std::array<GroupRange, 6> kGroupRanges = {{{47, 69, "Image", "Support Image"},
                                                     {32, 46, "Video", "Support Video"},
                                                     {24, 31, "Audio", "Support Audio"},
                                                     {0, 23, "Document", "Support Document"},
                                                     {70, 75, "Archive", "Support Archive"},
                                                     {76, 80, "Email", "Support Email"}}};

// A leaf's new state with its icon swapped to the other variant.
void flipLeaf(SVFileInfoNode *leaf, int state)
{
    leaf->setIsSelect(state);
    // The icon is toggled, not derived from state, so callers must make sure that the state really
    // changes; a second call with the same state would bring back the opposite icon.
    leaf->setImage(SVFileInfoController::getFileSelectIcon(leaf->image()));
}

bool hasChildInState(const SVFileInfoNode *group, int state)
{
    return std::any_of(group->children().begin(), group->children().end(),
                       [state](const SVFileInfoNode::Ptr &child) { return child->isSelect() == state; });
}

} // namespace

SVFileInfoController::SVFileInfoController(QObject *parent) : QAbstractItemModel(parent) {}

QString SVFileInfoController::getFileTypeIcon(const QString &suffix)
{
    for (const TypeIconKind &kind : typeIconKinds())
        for (const char *known : kind.suffixes)
            if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return QLatin1String(kind.checked);
    return {};
}

QString SVFileInfoController::getFileSelectIcon(const QString &imageName)
{
    for (const TypeIconKind &kind : typeIconKinds()) {
        if (imageName == QLatin1String(kind.checked))
            return QLatin1String(kind.unchecked);
        if (imageName == QLatin1String(kind.unchecked))
            return QLatin1String(kind.checked);
    }
    return {};
}

void SVFileInfoController::addNode()
{
    const QString path = Bundle::pathForResource(QStringLiteral("FileType"), QStringLiteral("plist"));
    addNode(path.isEmpty() ? QVariantList() : PropertyList::read(path).toList());
}

void SVFileInfoController::addNode(const QVariantList &types)
{
    // The tree changes without further signals until endResetModel(). Views must drop their
    // indexes here, because clearing the two vectors gives up the nodes those indexes point to.
    beginResetModel();
    m_groups.clear();
    AllArray.clear();
    for (const GroupRange &range : kGroupRanges) {
        auto group = std::make_shared<SVFileInfoNode>();
        group->setFileSuffix(QLatin1String(range.word));
        group->setFileFullName(QLatin1String(range.fullName));
        group->setIsSelectIcon(kStateChecked);
        group->setIsLeaf(false);
        m_groups.push_back(std::move(group));
    }
    // The position counts every element, also one that ends up in no group, so dropping an entry
    // would shift all later ones.
    for (int i = 0; i < int(types.size()); ++i) {
        const QVariantMap entry = types[i].toMap();
        auto leaf = std::make_shared<SVFileInfoNode>();
        leaf->setFileSuffix(entry.value(QStringLiteral("fileSuffix")).toString());
        leaf->setFileFullName(entry.value(QStringLiteral("fileFullName")).toString());
        leaf->setFileType(entry.value(QStringLiteral("fileType")).toString());
        if (const QString icon = getFileTypeIcon(leaf->fileSuffix()); !icon.isEmpty())
            leaf->setImage(icon);
        // A type that is off by default starts with its unchecked icon.
        const int state = entry.value(QStringLiteral("isSelected")).toInt() != 0 ? 1 : 0;
        leaf->setIsSelect(state);
        // The swap relies on the image being the checked variant at this point. An image outside
        // the icon table has no other variant and is kept.
        if (const QString unchecked = getFileSelectIcon(leaf->image()); state == 0 && !unchecked.isEmpty())
            leaf->setImage(unchecked);
        const auto range = std::find_if(kGroupRanges.begin(), kGroupRanges.end(),
                                        [i](const GroupRange &r) { return i >= r.first && i <= r.last; });
        // An element past 80 matches no range: it gets no parent and stays in AllArray without
        // being part of the tree.
        if (range != kGroupRanges.end()) {
            SVFileInfoNode *group = m_groups[size_t(std::distance(kGroupRanges.begin(), range))].get();
            // The parent is a plain pointer that does not own; m_groups keeps the group alive,
            // while the leaf is shared between its group and AllArray.
            leaf->setParent(group);
            group->children().push_back(leaf);
        }
        AllArray.push_back(std::move(leaf));
    }
    // A group over types that are off by default shows what its leaves hold.
    for (const SVFileInfoNode::Ptr &group : m_groups)
        if (hasChildInState(group.get(), 0))
            setGroupState(group.get(), hasChildInState(group.get(), 1) ? -2 : 0);
    endResetModel();
}

void SVFileInfoController::setGroupState(SVFileInfoNode *group, int state)
{
    group->setIsSelect(state);
    group->setIsSelectIcon(stateIcon(state));
}

void SVFileInfoController::setChildrenState(SVFileInfoNode *group, int state)
{
    for (const SVFileInfoNode::Ptr &child : group->children())
        if (child->isSelect() != state)
            flipLeaf(child.get(), state);
}

// Expects the leaf to have its new state already. One checked leaf rules out state 0, so checking
// only asks whether an unchecked one remains, and unchecking asks the reverse. If the leaves now
// stand at 1, 1, 1 after a check, the group gets 1; at 1, 0, 0 it gets -2 either way; at 0, 0, 0
// after an uncheck it gets 0.
void SVFileInfoController::updateGroup(SVFileInfoNode *group, bool checking)
{
    if (!group)
        return;
    if (checking)
        setGroupState(group, hasChildInState(group, 0) ? -2 : 1);
    else
        setGroupState(group, hasChildInState(group, 1) ? -2 : 0);
}

// A partly checked group becomes fully checked first: -2 and 0 go to 1, and only 1 goes to 0. Null
// and leaves are ignored without a signal.
void SVFileInfoController::clickStateIcon(SVFileInfoNode *group)
{
    if (!group || group->isLeaf())
        return;
    const int state = group->isSelect() != 1 ? 1 : 0;
    setGroupState(group, state);
    setChildrenState(group, state);
    emitStatesChanged();
}

void SVFileInfoController::clickTypeIcon(SVFileInfoNode *leaf)
{
    if (!leaf || !leaf->isLeaf())
        return;
    const bool checking = leaf->isSelect() != 1;
    flipLeaf(leaf, checking ? 1 : 0);
    updateGroup(leaf->parent(), checking);
    emitStatesChanged();
}

void SVFileInfoController::selectNode(SVFileInfoNode *node)
{
    markNode(node, 1);
}

void SVFileInfoController::unselectNode(SVFileInfoNode *node)
{
    markNode(node, 0);
}

// Sets a given state where the click methods toggle, so repeating it gives the same result. A leaf
// already in the state is not flipped, but its group is still worked out again and the signals
// still go out.
void SVFileInfoController::markNode(SVFileInfoNode *node, int state)
{
    if (!node)
        return;
    if (!node->isLeaf()) {
        setGroupState(node, state);
        setChildrenState(node, state);
    } else {
        if (node->isSelect() != state)
            flipLeaf(node, state);
        updateGroup(node->parent(), state == 1);
    }
    emitStatesChanged();
}

void SVFileInfoController::checkAll()
{
    // Goes by the groups, so a leaf held only in AllArray keeps its state.
    for (const SVFileInfoNode::Ptr &group : m_groups) {
        if (group->isSelect() != 1)
            setGroupState(group.get(), 1);
        for (const SVFileInfoNode::Ptr &leaf : group->children())
            if (leaf->isSelect() == 0)
                flipLeaf(leaf.get(), 1);
    }
    emitStatesChanged();
}

void SVFileInfoController::emitStatesChanged()
{
    if (m_groups.empty())
        return;
    // Both corners of dataChanged() must share one parent, so the top level and each group's
    // children need signals of their own: six groups that all have leaves give seven. Everything
    // is reported, whichever node changed.
    emit dataChanged(index(0, 0), index(int(m_groups.size()) - 1, ColumnCount - 1));
    for (int row = 0; row < int(m_groups.size()); ++row) {
        const int children = int(m_groups[size_t(row)]->children().size());
        if (children > 0) {
            const QModelIndex group = index(row, 0);
            emit dataChanged(index(0, 0, group), index(children - 1, ColumnCount - 1, group));
        }
    }
}

// The pointer is the one that index() or indexFor() stored. The cast checks nothing, so only an
// index of this model may be passed.
SVFileInfoNode *SVFileInfoController::nodeFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<SVFileInfoNode *>(index.internalPointer()) : nullptr;
}

QModelIndex SVFileInfoController::indexFor(const SVFileInfoNode *node, int column) const
{
    if (!node)
        return {};
    // A node without a parent is looked for among the groups. A leaf in no group is not found
    // there and gives an invalid index.
    const std::vector<SVFileInfoNode::Ptr> &siblings = node->parent() ? node->parent()->children() : m_groups;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [node](const SVFileInfoNode::Ptr &sibling) { return sibling.get() == node; });
    if (it == siblings.end())
        return {};
    return createIndex(int(std::distance(siblings.begin(), it)), column, const_cast<SVFileInfoNode *>(node));
}

QModelIndex SVFileInfoController::index(int row, int column, const QModelIndex &parent) const
{
    // Children hang under column 0 only, as is usual for Qt tree models; rowCount() keeps the same
    // rule.
    if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const SVFileInfoNode *group = nodeFor(parent);
    const std::vector<SVFileInfoNode::Ptr> &rows = group ? group->children() : m_groups;
    if (row < 0 || row >= int(rows.size()))
        return {};
    return createIndex(row, column, rows[size_t(row)].get());
}

QModelIndex SVFileInfoController::parent(const QModelIndex &child) const
{
    const SVFileInfoNode *node = nodeFor(child);
    return node ? indexFor(node->parent()) : QModelIndex();
}

int SVFileInfoController::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    const SVFileInfoNode *node = nodeFor(parent);
    return parent.column() == 0 && node ? int(node->children().size()) : 0;
}

int SVFileInfoController::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant SVFileInfoController::data(const QModelIndex &index, int role) const
{
    const SVFileInfoNode *node = nodeFor(index);
    if (!node)
        return {};
    // Check states and icons are not offered as roles; the outline takes the icon names from the
    // node itself.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case RootNodeColumn:
        return node->nilString();
    case FileSuffixColumn:
        return node->fileSuffix();
    default:
        return node->fileFullName();
    }
}

QVariant SVFileInfoController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != kColumnIdentifierRole)
        return {};
    static const char *const identifiers[] = {"rootNode", "fileSuffix", "fileFullName"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(identifiers[section]) : QVariant();
}

bool SVFileInfoController::setData(const QModelIndex &index, const QVariant &, int role)
{
    SVFileInfoNode *node = nodeFor(index);
    if (role != Qt::CheckStateRole || !node)
        return false;
    bool changed = false;
    // The value passed in is ignored: the new state follows from the node's present one. Besides
    // bSelected, column and kind of node must fit, as the root column toggles groups and the
    // suffix column toggles leaves.
    if (bSelected && index.column() == RootNodeColumn && !node->isLeaf()) {
        clickStateIcon(node);
        changed = true;
    } else if (bSelected && index.column() == FileSuffixColumn && node->isLeaf()) {
        clickTypeIcon(node);
        changed = true;
    }
    emit checkClicked();
    return changed;
}

Qt::ItemFlags SVFileInfoController::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
