/*
 * Forwards device queries and lost-partition writes to the application controller, fetched anew on
 * each call; without one the count is 0, a lookup gives null and a write is dropped.
 */
#include "disk/SVDeviceSource.h"

#include "app/SVAppController.h"

int SVDeviceSource::deviceNum() const
{
    const SVAppController *app = SVAppController::GetAppControllor();
    return app ? app->deviceNum() : 0;
}

IDevice *SVDeviceSource::GetPDeviceEnt(int index) const
{
    const SVAppController *app = SVAppController::GetAppControllor();
    return app ? app->GetPDeviceEnt(index) : nullptr;
}

void SVDeviceSource::SetLostDeviceList(IDevice *device, int index)
{
    if (SVAppController *app = SVAppController::GetAppControllor())
        app->SetLostDeviceList(device, index);
}
