/*
 * Helpers that flatten the results tree into comparable texts and names, keep the main thread
 * serving events while a test waits on a worker, and script a save of the scan result. The waiting
 * helpers work as a pair: onScanThread starts the worker and leaves the event loop to serveUntil
 * until the worker's flag is set. The rest run external disk tools and find a mounted image in the
 * device list.
 */
#include "ResultsHarness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include "common/inc/idevice.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

QString shape(const SVScanInfoTreeNode &node)
{
    // The two overloads call each other, so a folder a holding b and c gives "a(b,c)" and one
    // without subfolders just its name. File entries never appear.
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

// Runs fn on a worker, as the engine's scan thread would, serving the main thread meanwhile.
void onScanThread(const std::function<void()> &fn)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        fn();
        done = true;
    });
    serveUntil([&] { return done.load(); }, 60000);
    // The worker uses fn and done by reference from this frame, so it must have ended before the
    // function returns.
    worker.join();
}

bool serveUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}


int ScriptedOperator::SaveScanResult(const wchar_t *path, INotifySink *sink)
{
    savedPath = path;
    saving = true;
    // With saveSteps at 40, 0 to 39 are reported without a pause, then 40 and up every 2 ms,
    // staying at 100 until the sink answers -1. With 101 the loop ends at 100 and returns 0.
    for (unsigned percent = 0;; percent = std::min(percent + 1, 100u)) {
        if (int(percent) >= saveSteps) {
            // Waits for the page's Stop, answering each callback.
            if (sink->OnStateChange(NotifyProgress, percent, 0, nullptr) == -1)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (sink->OnStateChange(NotifyProgress, percent, 0, nullptr) == -1)
            break;
        if (percent == 100) {
            saving = false;
            return 0;
        }
    }
    saving = false;
    return -6;
}

const SVScanInfoTreeNode *findFolder(const SVScanInfoTreeNodeList &list, const QString &name)
{
    // Depth first: a match deep inside an earlier folder wins over a later sibling.
    for (const SVScanInfoTreeNodePtr &node : list) {
        if (node->nodeName() == name)
            return node.get();
        if (const SVScanInfoTreeNode *found = findFolder(node->children(), name))
            return found;
    }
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
    // The last device is accepted whatever its name, provided its kind is 2.
    for (int i = 0; i < app.deviceNum(); ++i)
        if (IDevice *d = app.GetPDeviceEnt(i); d && d->GetDeviceKind() == 2)
            if (QString::fromUtf8(d->GetDriveName()).contains(imageName) || i == app.deviceNum() - 1)
                return i;
    return -1;
}
