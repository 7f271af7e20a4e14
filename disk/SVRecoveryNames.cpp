#include "disk/SVRecoveryNames.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// Cuts UTF-8 text to at most limit bytes without splitting a character.
QByteArray cutUtf8(const QByteArray &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype end = limit < 0 ? 0 : limit;
    while (end > 0 && (uchar(text[end]) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

// A suffix longer than this is treated as part of the name, so the number always fits.
constexpr qsizetype kMaxSuffixBytes = 64;

// stem + tail within the name limit, the stem giving way.
QByteArray fitName(const QByteArray &stem, const QByteArray &tail)
{
    return cutUtf8(stem, SVRecoveryNames::kMaxNameBytes - tail.size()) + tail;
}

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

QByteArray safeComponent(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name)
        clean.append(c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u'_') : c);
    if (clean.isEmpty() || clean == u"." || clean == u"..")
        clean = QString(std::max<qsizetype>(clean.size(), 1), u'_');
    const QByteArray bytes = clean.toUtf8();
    if (bytes.size() <= kMaxNameBytes)
        return bytes;
    const qsizetype dot = bytes.lastIndexOf('.');
    const qsizetype suffixBytes = dot > 0 ? bytes.size() - dot : 0;
    if (suffixBytes > 0 && suffixBytes <= kMaxSuffixBytes)
        return cutUtf8(bytes.left(dot), kMaxNameBytes - suffixBytes) + bytes.mid(dot);
    return cutUtf8(bytes, kMaxNameBytes);
}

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
