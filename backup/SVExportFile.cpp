/*
 * Writes whole files so that a half-written one never gets the wanted name. writeBeside puts the
 * bytes into a randomly named file in the target's own folder, and a rename within that folder
 * then gives it the final name. writeNewFile renames through moveNoReplace, which refuses an
 * existing name, while replaceFile renames over it; both remove the temporary file when the rename
 * fails.
 */
#include "backup/SVExportFile.h"

#include "platform/Bundle.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool moveNoReplace(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Just these two errors mean that the flag or the call is unsupported; others, such as EEXIST,
    // are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails on an existing name too.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor hard links (FAT, exFAT): a plain rename after looking.
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as an existing name. An
    // error other than ENOENT leaves the question open and is treated as a refusal.
    if (::lstat(dst.constData(), &st) == 0 || errno != ENOENT)
        return false;
    return ::rename(src.constData(), dst.constData()) == 0;
}

namespace {

// Writes bytes to a new file beside path (mode 0666 less the umask); its name, or empty.
QByteArray writeBeside(const QString &path, const QByteArray &bytes)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Only a name collision leads to another attempt; other open errors end the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            folder + "/.salvane-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        qsizetype done = 0;
        // write may take less than asked: if 4096 of 10000 bytes go out, the next round starts at
        // offset 4096 with 5904 left. Empty input skips the loop and gives an empty file.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        // Some file systems report a failed write only at close, so its result counts too.
        const bool closed = ::close(fd) == 0;
        if (done == bytes.size() && closed)
            return name;
        ::unlink(name.constData());
        return {};
    }
    return {};
}
}

bool writeNewFile(const QString &path, const QByteArray &bytes)
{
    // Saves writing a temporary file for nothing; the final decision is made by moveNoReplace.
    if (QFileInfo::exists(path))
        return false;
    const QByteArray temp = writeBeside(path, bytes);
    if (temp.isEmpty())
        return false;
    if (moveNoReplace(QFile::decodeName(temp), path))
        return true;
    ::unlink(temp.constData());
    return false;
}

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = writeBeside(path, bytes);
    if (temp.isEmpty())
        return false;
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temp.constData());
    return false;
}

QByteArray utf16LeWithBom(const QString &text)
{
    // The encoder adds no mark of its own by default, so the one below is the only one: "A"
    // becomes FF FE 41 00.
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(encoder(text));
    return bytes;
}

bool copyBundleImage(const QString &name, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (QFileInfo::exists(target))
        return true;
    QFile source(Bundle::pathForResource(name, QStringLiteral("png")));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return writeNewFile(target, source.readAll());
}
