// What the recovery sheet shows each second.
#pragma once

#include <QString>

struct SVRecoveryProgress
{
    float bar = 0;               // 0 .. 1
    int percent = 0;             // 0 .. 100
    qint64 remainingSeconds = 0; // -1 while nothing has been written (unbounded)
    QString percentText;         // "n%"
    QString remainingText;
};

// elapsed: seconds since the run was requested; total: the estimate; written: so far.
SVRecoveryProgress recoveryProgress(int elapsed, qint64 total, qint64 written);
