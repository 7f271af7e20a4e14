#pragma once

#include "platform/FileNames.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Names and ownership of what a recovery creates. Found names come from the scanned medium
// and are made safe before they reach the file system.
namespace SVRecoveryNames {

constexpr int kMaxNameBytes = FileNames::kMaxNameBytes;

using FileNames::safeComponent;

// The n-th alternative of a name (n >= 2): "photo 2.jpg", "archive.tar 2.gz", "README 2",
// " 2.profile"; also kept within 255 bytes.
QByteArray alternativeName(const QByteArray &name, int n);

// The user a created file should belong to: the invoking user when running as root under
// sudo or pkexec; -1 (leave as is) otherwise.
struct Owner
{
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    bool change() const { return uid != uid_t(-1); }
};
Owner invokingUser();
// Gives a newly created file or folder (by descriptor) to owner; nothing when there is none.
void giveTo(int fd, const Owner &owner);

} // namespace SVRecoveryNames
