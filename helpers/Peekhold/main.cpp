#include "helpers/HelperLifetime.h"
#include "platform/DistributedNotifications.h"

#include <QCoreApplication>

// The preview helper: tells the application it runs, then waits until the application ends
// it, and ends with the application when that goes without asking.
int main(int argc, char **argv)
{
    sigset_t set;
    if (!HelperLifetime::bindToApplication(set))
        return 0;
    QCoreApplication app(argc, argv);
    DistributedNotifications::post(QStringLiteral("sender_ChildMessage"));
    HelperLifetime::waitForEnd(set);
    return 0;
}
