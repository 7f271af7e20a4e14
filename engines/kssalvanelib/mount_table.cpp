#include "mount_table.h"

#include <fstream>
#include <sstream>

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes as three octal digits.
std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()
            && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' && s[i + 2] <= '7'
            && s[i + 3] >= '0' && s[i + 3] <= '7') {
            out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

} // namespace

std::map<std::string, std::string> readMountTable(const std::string& mountinfoPath)
{
    std::map<std::string, std::string> table;
    std::ifstream in(mountinfoPath);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, devno, root, mountPoint;
        if (!(fields >> id >> parent >> devno >> root >> mountPoint))
            continue;
        // A bind mount of a sub-folder is not where the volume itself is mounted.
        if (root != "/")
            continue;
        table.emplace(devno, unescape(mountPoint));
    }
    return table;
}
