#pragma once

#include "device.h"

#include <filesystem>
#include <string>
#include <vector>

// The machine's disks and partitions, then the image files named in SALVANE_DISK_IMAGES;
// at most kMaxDeviceCount entries, each drive followed by its partitions.
std::vector<DeviceDescription> listDevices();

// The shown name of the disk whose sysfs folder is sysDir: its model, else its kernel name.
std::string driveModel(const std::filesystem::path& sysDir, const std::string& kernelName);

// One image file: a drive followed by its partitions, or by one partition for a bare file system.
void appendImageDevices(const std::string& imagePath, int diskNumber, std::vector<DeviceDescription>& out);
