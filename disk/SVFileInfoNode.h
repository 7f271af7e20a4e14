#pragma once

#include <QString>

#include <memory>
#include <vector>

// One node of the file-type check tree: a group ("Image" ...) or a file type of FileType.plist.
// Icons are held by their bundle image names, so that a swap to the other variant is a name
// lookup and an empty name draws nothing.
class SVFileInfoNode
{
public:
    using Ptr = std::shared_ptr<SVFileInfoNode>;

    // The group of a leaf; null for a group and for a leaf in no group.
    SVFileInfoNode *parent() const { return parent_; }
    void setParent(SVFileInfoNode *parent) { parent_ = parent; }
    // A leaf's FileType.plist suffix ("JPG", or a pair such as "HTM/HTML"); a group's word.
    QString fileSuffix() const { return fileSuffix_; }
    void setFileSuffix(const QString &suffix) { fileSuffix_ = suffix; }
    QString fileFullName() const { return fileFullName_; }
    void setFileFullName(const QString &name) { fileFullName_ = name; }
    QString fileType() const { return fileType_; }
    void setFileType(const QString &type) { fileType_ = type; }
    // 1 checked, 0 unchecked, -2 partly checked (groups only).
    int isSelect() const { return isSelect_; }
    void setIsSelect(int select) { isSelect_ = select; }
    // A group's state icon.
    QString isSelectIcon() const { return isSelectIcon_; }
    void setIsSelectIcon(const QString &name) { isSelectIcon_ = name; }
    // A leaf's type icon in its checked or unchecked variant.
    QString image() const { return image_; }
    void setImage(const QString &name) { image_ = name; }
    std::vector<Ptr> &children() { return children_; }
    const std::vector<Ptr> &children() const { return children_; }
    bool isLeaf() const { return isLeaf_; }
    void setIsLeaf(bool leaf) { isLeaf_ = leaf; }
    QString nilString() const { return QStringLiteral("  "); }

private:
    SVFileInfoNode *parent_ = nullptr;
    QString fileSuffix_ = QStringLiteral("NoSuffix");
    QString fileFullName_ = QStringLiteral("NoFullName");
    QString fileType_ = QStringLiteral("NoType");
    int isSelect_ = 1;
    QString isSelectIcon_;
    QString image_ = QStringLiteral("folderIcon");
    std::vector<Ptr> children_;
    bool isLeaf_ = true;
};
