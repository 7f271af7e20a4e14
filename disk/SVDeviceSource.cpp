#include "disk/SVDeviceSource.h"

#include "ui/SVAppServices.h"

int SVDeviceSource::deviceNum() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app ? app->deviceNum() : 0;
}

IDevice *SVDeviceSource::GetPDeviceEnt(int index) const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app ? app->GetPDeviceEnt(index) : nullptr;
}

void SVDeviceSource::SetLostDeviceList(IDevice *device, int index)
{
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->SetLostDeviceList(device, index);
}
