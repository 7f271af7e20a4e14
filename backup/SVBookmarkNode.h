// A Safari bookmark, a history item or a bookmark folder.
#pragma once

#include "backup/SVBaseNode.h"

#include <QString>

class SVBookmarkNode;
using SVBookmarkNodePtr = std::shared_ptr<SVBookmarkNode>;
using SVBookmarkNodeList = std::vector<SVBookmarkNodePtr>;

class SVBookmarkNode : public SVBaseNode
{
    SV_FIELD(int, bookmarkid, setBookmarkid, 0)          // -1 for history items and their folder
    SV_FIELD(int, bookmarkparent, setBookmarkparent, 0)
    SV_FIELD(int, bookmarktype, setBookmarktype, 0)      // 0 bookmark, 1 folder, -1 history item
    SV_FIELD(QString, strTitle, setStrTitle)
    SV_FIELD(QString, strURL, setStrURL)

public:
    // Folders only: the records the export writes under this folder.
    SVBookmarkNodeList &getChildren() { return children_; }
    const SVBookmarkNodeList &getChildren() const { return children_; }
    void setFileChildren(const SVBookmarkNodeList &records);
    void addBookMarkChild(const SVBookmarkNodePtr &record);

private:
    SVBookmarkNodeList children_;
};
