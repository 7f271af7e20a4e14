#include "helpers/HelperLifetime.h"

// The crash-report helper: it waits until the application ends it, and ends with the
// application when that goes without asking (a crash or a kill).
int main()
{
    sigset_t set;
    if (!HelperLifetime::bindToApplication(set))
        return 0;
    HelperLifetime::waitForEnd(set);
    return 0;
}
