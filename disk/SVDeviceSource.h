#pragma once

class IDevice;

// Where the disk page's lists find their devices: by default the application controller's
// device list (read) and lost-partition list (written). Tests list devices of their own.
class SVDeviceSource
{
public:
    virtual ~SVDeviceSource() = default;
    virtual int deviceNum() const;
    virtual IDevice *GetPDeviceEnt(int index) const;
    virtual void SetLostDeviceList(IDevice *device, int index);
};
