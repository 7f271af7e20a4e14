#pragma once

#include "device.h"

#include <string>
#include <vector>

// The machine's disks and partitions, then the image files named in SALVANE_DISK_IMAGES;
// at most kMaxDeviceCount entries, each drive followed by its partitions.
std::vector<DeviceDescription> listDevices();

// One image file: a drive with its partitions, or a single partition for a bare file system.
void appendImageDevices(const std::string& imagePath, int diskNumber, std::vector<DeviceDescription>& out);
