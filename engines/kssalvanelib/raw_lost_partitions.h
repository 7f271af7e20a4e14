#pragma once

#include "device.h"

#include <functional>

class INotifySink;

// Searches a drive (or any device) for lost partitions: progress through code 4, then each
// partition found through code 9 as the device keep makes of its description. EngineStopped
// when the sink answers -1 (the partitions found up to then are still reported).
int searchLostPartitionsOf(const DeviceDescription& drive, INotifySink* sink, const std::function<IDevice*(DeviceDescription)>& keep);
