#include "platform/DistributedNotifications.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// The preview helper: tells the application it runs, then waits until the application ends
// it, and ends with the application when that goes without asking.
int main(int argc, char **argv)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 0;
    QCoreApplication app(argc, argv);
    DistributedNotifications::post(QStringLiteral("sender_ChildMessage"));
    int sig = 0;
    sigwait(&set, &sig);
    return 0;
}
