#include "ResultsHarness.h"

#include <QProcess>
#include <QProcessEnvironment>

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

const SVScanInfoTreeNode *findFolder(const SVScanInfoTreeNodeList &list, const QString &name)
{
    for (const SVScanInfoTreeNodePtr &node : list) {
        if (node->nodeName() == name)
            return node.get();
        if (const SVScanInfoTreeNode *found = findFolder(node->children(), name))
            return found;
    }
    return nullptr;
}

bool runDiskTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
