#pragma once

#include <QString>

class QProcess;

// Starts the crash-report helper FaultCourier from the bundle at launch and ends it at quit.
// A missing helper is silent.
class SVCheckUp
{
public:
    explicit SVCheckUp(const QString &bundlePath);
    ~SVCheckUp();
    SVCheckUp(const SVCheckUp &) = delete;
    SVCheckUp &operator=(const SVCheckUp &) = delete;

    static QString helperPath(const QString &bundlePath);

    void SenderMessageWhenTerminateNatural();
    void killCurrentTask();
    // Null once ended.
    QProcess *checkTask() const { return m_checkTask; }

private:
    static void mysleep(int n);

    QProcess *m_checkTask = nullptr;
};
