// The meeting point of a recovery worker and the stop question: pause and stop flags under
// one lock with its condition, the destination check and the failure count. Owned by the
// page's recovery run, so it outlives every worker that waits on it.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <sys/types.h>

class SVRecoveryControl
{
public:
    // Shows an alert with the localized message (on the main thread, waiting for it).
    using Alert = std::function<void(const QString &message)>;

    // The device number of a path (0 when it does not exist); tests stand in for the volume layer.
    using DeviceOf = std::function<dev_t(const QString &path)>;

    explicit SVRecoveryControl(Alert alert, DeviceOf deviceOf = {});

    // A new run into destination: flags and counters cleared, the destination's device kept.
    void reset(const QString &destination);

    // Main thread, the stop question: pause before asking, then the answer.
    void requestPause();
    void answer(bool stop);
    bool pauseRequested() const;

    // Worker: before each record (and each chunk of a copy). False when the run must end:
    // destination gone (after the alert) or stop decided; waits while a pause is requested.
    bool checkpoint();
    // The pause and stop part of checkpoint alone (between the chunks of one copy).
    bool pausePoint();
    // True, after one "recovery failed" alert per run, when the destination folder cannot be
    // opened or lies on another device than at the start (a volume gone from its mount point).
    bool destinationGone();

    // Failed folder and file writes; the run reports them once at its end.
    void noteFailure() { ++m_failures; }
    int failures() const { return m_failures; }
    // Reports "recovery failed" once when something failed and nothing was reported yet.
    void reportFailures();

    std::atomic<qint64> &written() { return m_written; }

private:
    void alertOnce();

    Alert m_alert;
    DeviceOf m_deviceOf;
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_clickStopFlag = false;
    bool m_stopWriteData = false;
    QString m_destination;
    dev_t m_device = 0;
    std::atomic<bool> m_alerted{false};
    std::atomic<int> m_failures{0};
    std::atomic<qint64> m_written{0};
};
