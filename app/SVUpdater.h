#pragma once

class QObject;

// The software-update checker: it only holds its delegate, the automatic flag and the check
// interval. It never downloads anything.
class SVUpdater
{
public:
    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    bool automaticallyChecksForUpdates() const { return m_automatic; }
    void setAutomaticallyChecksForUpdates(bool automatic) { m_automatic = automatic; }
    double updateCheckInterval() const { return m_interval; }
    void setUpdateCheckInterval(double seconds) { m_interval = seconds; }

private:
    QObject *m_delegate = nullptr;
    bool m_automatic = false;
    double m_interval = 0;
};
