/*
 * Describes a folder node that owns its sub-folders and files through shared pointers and points
 * back to its parent. Selection and leaf state are atomics and need no lock, names and icons are
 * copied under a lock, and the child lists have no protection of their own. A tree is linked from
 * both sides: the child list and setParent.
 */
#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class SVScanInfoListNode;
class SVScanInfoTreeNode;
using SVScanInfoListNodePtr = std::shared_ptr<SVScanInfoListNode>;
using SVScanInfoTreeNodePtr = std::shared_ptr<SVScanInfoTreeNode>;
using SVScanInfoListNodeList = std::vector<SVScanInfoListNodePtr>;
using SVScanInfoTreeNodeList = std::vector<SVScanInfoTreeNodePtr>;

// One folder of the disk results tree. Only the tree builder creates folders and changes the
// structure (main thread); workers may read names, icons and states meanwhile.
class SVScanInfoTreeNode
{
public:
    SVScanInfoTreeNode();
    // Copying is barred because children point back to this very object by address.
    SVScanInfoTreeNode(const SVScanInfoTreeNode &) = delete;
    SVScanInfoTreeNode &operator=(const SVScanInfoTreeNode &) = delete;

    SVScanInfoTreeNode *parent() const { return parent_; }
    void setParent(SVScanInfoTreeNode *parent) { parent_ = parent; }
    QString nodeName() const;
    void setNodeName(const QString &name);
    QImage nodeIcon() const;
    void setNodeIcon(const QImage &icon);
    int32_t isSelected() const { return isSelected_.load(std::memory_order_relaxed); }
    void setIsSelected(int32_t state) { isSelected_.store(state, std::memory_order_relaxed); }
    bool isLeaf() const { return isLeaf_.load(std::memory_order_relaxed); }
    void setIsLeaf(bool leaf) { isLeaf_.store(leaf, std::memory_order_relaxed); }

    // Returns the live list, so changes through it take effect at once and bypass setChildren.
    SVScanInfoTreeNodeList &children() { return children_; }
    const SVScanInfoTreeNodeList &children() const { return children_; }
    void setChildren(const SVScanInfoTreeNodeList &children);
    SVScanInfoListNodeList &fileChildren() { return fileChildren_; }
    const SVScanInfoListNodeList &fileChildren() const { return fileChildren_; }
    void setFileChildren(const SVScanInfoListNodeList &files);
    void addFileChildren(const SVScanInfoListNodePtr &file);

    // Position among the parent's sub-folders (or the top-level list), found from a hint.
    int rowIn(const SVScanInfoTreeNodeList &siblings) const;

private:
    // Not owned: a shared pointer back to the parent would form a cycle and keep both folders
    // alive.
    SVScanInfoTreeNode *parent_ = nullptr;
    QString nodeName_;
    QImage nodeIcon_;
    std::atomic<int32_t> isSelected_{0};
    std::atomic<bool> isLeaf_{false};
    // rowIn writes this although it is const, and without a lock, so keep rowIn on the main
    // thread.
    mutable int rowHint_ = 0;
    SVScanInfoTreeNodeList children_;
    SVScanInfoListNodeList fileChildren_;
};
