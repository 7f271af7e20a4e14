#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// The crash-report helper: it waits until the application ends it, and ends with the
// application when that goes without asking (a crash or a kill).
int main()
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
    int sig = 0;
    sigwait(&set, &sig);
    return 0;
}
