#pragma once

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// The lifetime of a helper the application starts: it ends when the application ends it, and
// with the application when that goes without asking (a crash or a kill).
namespace HelperLifetime {

// Blocks the ending signals so that waitForEnd() takes them; false when the application is
// already gone.
inline bool bindToApplication(sigset_t &set)
{
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    return getppid() == parent;
}

inline void waitForEnd(const sigset_t &set)
{
    int sig = 0;
    sigwait(&set, &sig);
}
}
