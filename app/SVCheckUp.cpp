/*
 * Runs the helper program as a child process for as long as this object lives. The constructor
 * starts it if its file exists, and the destructor and the terminate call both end in
 * killCurrentTask.
 */
#include "app/SVCheckUp.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdint>

SVCheckUp::SVCheckUp(const QString &bundlePath) : m_checkTask(new QProcess)
{
    const QString path = helperPath(bundlePath);
    if (!QFileInfo(path).isFile())
        return;
    m_checkTask->setProcessChannelMode(QProcess::ForwardedChannels);
    m_checkTask->setInputChannelMode(QProcess::ForwardedInputChannel);
    m_checkTask->start(path, QStringList());
    if (m_checkTask->waitForStarted())
        mysleep(5);
}

SVCheckUp::~SVCheckUp()
{
    killCurrentTask();
}

QString SVCheckUp::helperPath(const QString &bundlePath)
{
    return bundlePath + QStringLiteral("/Contents/MacOS/FaultCourier.app/Contents/MacOS/FaultCourier");
}

// A short busy wait that gives the helper time to set itself up.
void SVCheckUp::mysleep(int n)
{
    // volatile keeps the compiler from removing the empty countdown.
    volatile int64_t counter = int64_t(n) * 10'000'000;
    while (counter > 0)
        counter = counter - 1;
}

void SVCheckUp::SenderMessageWhenTerminateNatural()
{
    killCurrentTask();
}

void SVCheckUp::killCurrentTask()
{
    // The pointer is null after the first call, so ending twice does no harm.
    if (!m_checkTask)
        return;
    if (m_checkTask->state() != QProcess::NotRunning) {
        m_checkTask->terminate();
        // A polite request gets 3 seconds, then the process is killed; the caller may block for
        // about 4 seconds.
        if (!m_checkTask->waitForFinished(3000)) {
            m_checkTask->kill();
            m_checkTask->waitForFinished(1000);
        }
    }
    delete m_checkTask;
    m_checkTask = nullptr;
}
