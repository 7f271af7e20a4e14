// Runs the tests on an X server of their own: an Xvfb that picks a free display itself and
// reports it. Without Xvfb the program runs offscreen and the tests skip.
#include "XServer.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Written by main before the tests run and only read afterwards.
bool startedXServer = false;
}

bool xServerAvailable()
{
    return startedXServer;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The 0 keeps a TZ that the caller has set, while the 1 below always replaces the
    // configuration directory.
    setenv("TZ", "UTC", 0);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);

    QProcess xvfb;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!GTEST_FLAG_GET(list_tests) && !server.isEmpty()) {
        // With -displayfd 1 the server writes its display number and a newline to its standard
        // output, which QProcess captures.
        xvfb.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QByteArray number;
        // The number may arrive in pieces, so reading goes on to the newline. A timeout or an
        // early exit ends the loop too.
        while (!number.endsWith('\n') && xvfb.waitForReadyRead(10000))
            number += xvfb.readAllStandardOutput();
        number = number.trimmed();
        if (!number.isEmpty()) {
            setenv("DISPLAY", (":" + number).constData(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            startedXServer = true;
        }
    }
    if (!startedXServer)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int result = 0;
    {
        // The platform variables must be set before this, and the inner block destroys the
        // application before its X server is terminated.
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished();
    }
    return result;
}
