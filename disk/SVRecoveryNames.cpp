/*
 * Builds numbered alternatives to a file name within the byte limit, and hands files created as
 * root to the user behind sudo or pkexec. invokingUser works out that owner from the environment,
 * and giveTo applies it to an open descriptor.
 */
#include "disk/SVRecoveryNames.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

using FileNames::cutUtf8;
using FileNames::kMaxSuffixBytes;

// stem + tail within the name limit, the stem giving way.
QByteArray fitName(const QByteArray &stem, const QByteArray &tail)
{
    return cutUtf8(stem, SVRecoveryNames::kMaxNameBytes - tail.size()) + tail;
}

// Accepts a number only if the whole text is consumed, so "1000x" fails; *out is written on
// success alone.
bool parseId(const char *text, unsigned long *out)
{
    if (!text || !*text)
        return false;
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0')
        return false;
    *out = value;
    return true;
}

} // namespace

namespace SVRecoveryNames {

// With n = 2, "photo.jpg" becomes "photo 2.jpg". An ending longer than kMaxSuffixBytes, dot
// included, counts as part of the stem.
QByteArray alternativeName(const QByteArray &name, int n)
{
    const QByteArray number = ' ' + QByteArray::number(n);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0 || name.size() - dot > kMaxSuffixBytes)
        return fitName(name, number);
    return fitName(name.left(dot), number + name.mid(dot));
}

Owner invokingUser()
{
    Owner owner;
    if (::geteuid() != 0)
        return owner;
    unsigned long uid = 0;
    unsigned long gid = 0;
    if (parseId(std::getenv("SUDO_UID"), &uid)) {
        owner.uid = uid_t(uid);
        owner.gid = parseId(std::getenv("SUDO_GID"), &gid) ? gid_t(gid) : gid_t(-1);
    } else if (parseId(std::getenv("PKEXEC_UID"), &uid)) {
        owner.uid = uid_t(uid);
    } else {
        return owner;
    }
    // Without a group from sudo, the user's primary group is looked up.
    if (owner.gid == gid_t(-1)) {
        struct passwd entry;
        struct passwd *found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(owner.uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
            owner.gid = found->pw_gid;
    }
    return owner;
}

void giveTo(int fd, const Owner &owner)
{
    if (owner.change() && fd >= 0)
        (void)::fchown(fd, owner.uid, owner.gid);
}

} // namespace SVRecoveryNames
