#pragma once

#include <map>
#include <string>

// Mount points by "major:minor" of the mounted device, from /proc/self/mountinfo.
std::map<std::string, std::string> readMountTable(const std::string& mountinfoPath = "/proc/self/mountinfo");
