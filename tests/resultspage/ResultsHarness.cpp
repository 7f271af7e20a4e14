#include "ResultsHarness.h"

#include "common/inc/idevice.h"

#include <QFileInfo>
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

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool fatToolsPresent()
{
    for (const char *tool : {"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel", "/usr/bin/mmd"})
        if (!QFileInfo(QLatin1String(tool)).isExecutable())
            return false;
    return true;
}

int imageDeviceIndex(SVAppController &app, const QString &imageName)
{
    for (int i = 0; i < app.deviceNum(); ++i)
        if (IDevice *d = app.GetPDeviceEnt(i); d && d->GetDeviceKind() == 2)
            if (QString::fromUtf8(d->GetDriveName()).contains(imageName) || i == app.deviceNum() - 1)
                return i;
    return -1;
}
