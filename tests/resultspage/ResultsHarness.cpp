#include "ResultsHarness.h"

QString shape(const SVScanInfoTreeNode &node)
{
    const QString below = shape(node.children());
    return below.isEmpty() ? node.nodeName() : node.nodeName() + u'(' + below + u')';
}

QString shape(const SVScanInfoTreeNodeList &list)
{
    QStringList parts;
    for (const SVScanInfoTreeNodePtr &node : list)
        parts << shape(*node);
    return parts.join(u',');
}

QStringList entryNames(const SVScanInfoTreeNode &node)
{
    QStringList names;
    for (const SVScanInfoListNodePtr &entry : node.fileChildren())
        names << entry->nodeName();
    return names;
}

const SVScanInfoTreeNode *child(const SVScanInfoTreeNodeList &list, const QString &name)
{
    for (const SVScanInfoTreeNodePtr &node : list)
        if (node->nodeName() == name)
            return node.get();
    return nullptr;
}
