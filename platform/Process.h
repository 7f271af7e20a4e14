#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program by full path with an argument list, never through a shell. Standard output
// is read to its end before the exit status.
struct ProcessResult
{
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool ok() const { return started && !crashed && exitCode == 0; }
};

ProcessResult runProcess(const QString &program, const QStringList &arguments, int timeoutMs = 30000);
