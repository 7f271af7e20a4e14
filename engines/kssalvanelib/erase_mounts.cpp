#include "erase_mounts.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string firstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool sameFile(const std::string& a, const struct stat& b)
{
    struct stat st {};
    return !a.empty() && ::stat(a.c_str(), &st) == 0 && st.st_dev == b.st_dev && st.st_ino == b.st_ino;
}

// The mounted device itself, and the whole disk it is a partition of.
bool deviceBelongsTo(const std::string& sysDevBlock, const std::string& devno, const struct stat& source)
{
    const std::string node = sysDevBlock + "/" + devno;
    for (const std::string& dir : {node, node + "/.."}) {
        const std::string number = firstLine(dir + "/dev");
        unsigned major = 0, minor = 0;
        if (S_ISBLK(source.st_mode) && std::sscanf(number.c_str(), "%u:%u", &major, &minor) == 2
            && makedev(major, minor) == source.st_rdev)
            return true;
        if (S_ISREG(source.st_mode) && sameFile(firstLine(dir + "/loop/backing_file"), source))
            return true;
    }
    return false;
}

} // namespace

bool sourceIsMounted(const std::string& path, const std::string& mountinfoPath, const std::string& sysDevBlock)
{
    struct stat source {};
    if (::stat(path.c_str(), &source) != 0)
        return true;
    std::ifstream in(mountinfoPath);
    if (!in)
        return true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, devno, field;
        if (!(fields >> id >> parent >> devno))
            continue;
        while (fields >> field && field != "-") {
        }
        std::string type, mountSource;
        fields >> type >> mountSource;
        if (deviceBelongsTo(sysDevBlock, devno, source))
            return true;
        if (sameFile(unescape(mountSource), source) && (S_ISBLK(source.st_mode) || S_ISREG(source.st_mode)))
            return true;
    }
    return false;
}
