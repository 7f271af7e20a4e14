/*
 * Lets a worker wait between steps while the stop question is open, and ends its run on a stop or
 * a lost destination. requestPause raises the pause flag, pausePoint sleeps until answer lowers it
 * and then reports the stop flag. reset has to precede each run, since the stop flag and the alert
 * mark last until then.
 */
#include "backup/SVRecoveryControl.h"

#include "platform/Volume.h"

#include <QFile>

#include <dirent.h>

SVRecoveryControl::SVRecoveryControl(Alert alert, DeviceOf deviceOf)
    : m_alert(std::move(alert)), m_deviceOf(deviceOf ? std::move(deviceOf) : DeviceOf(Volume::deviceNumberOf))
{
}

void SVRecoveryControl::reset(const QString &destination)
{
    std::lock_guard lock(m_mutex);
    m_clickStopFlag = false;
    m_stopWriteData = false;
    m_destination = destination;
    m_device = m_deviceOf(destination);
    m_alerted = false;
    m_failures = 0;
    m_written = 0;
}

void SVRecoveryControl::requestPause()
{
    std::lock_guard lock(m_mutex);
    m_clickStopFlag = true;
}

void SVRecoveryControl::answer(bool stop)
{
    {
        // Both flags change under one lock, so a woken worker sees the decision together with the
        // end of the pause.
        std::lock_guard lock(m_mutex);
        if (stop)
            m_stopWriteData = true;
        m_clickStopFlag = false;
    }
    m_condition.notify_all();
}

bool SVRecoveryControl::pauseRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_clickStopFlag;
}

bool SVRecoveryControl::checkpoint()
{
    return !destinationGone() && pausePoint();
}

bool SVRecoveryControl::pausePoint()
{
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return !m_clickStopFlag; });
    return !m_stopWriteData;
}

bool SVRecoveryControl::destinationGone()
{
    QString destination;
    dev_t device;
    {
        // Copied out so that the folder check and the alert run without the lock.
        std::lock_guard lock(m_mutex);
        destination = m_destination;
        device = m_device;
    }
    DIR *dir = ::opendir(QFile::encodeName(destination).constData());
    if (dir)
        ::closedir(dir);
    if (dir && m_deviceOf(destination) == device)
        return false;
    alertOnce();
    return true;
}

void SVRecoveryControl::reportFailures()
{
    if (m_failures > 0)
        alertOnce();
}

void SVRecoveryControl::alertOnce()
{
    // exchange lets just one caller through, even when two arrive together.
    if (!m_alerted.exchange(true) && m_alert)
        m_alert(QStringLiteral("recovery failed"));
}
