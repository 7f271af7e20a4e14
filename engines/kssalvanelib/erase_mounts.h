#pragma once

#include <string>

// True when the file system on the device or image file at path, or on any partition of it,
// is mounted: by its device number, through a loop device backed by the file, or as the
// source a user-space mount names. Also true when path cannot be examined.
bool sourceIsMounted(const std::string& path, const std::string& mountinfoPath = "/proc/self/mountinfo",
                     const std::string& sysDevBlock = "/sys/dev/block");
