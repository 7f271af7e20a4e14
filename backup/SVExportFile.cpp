#include "backup/SVExportFile.h"

#include "platform/Bundle.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryFile>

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
    if (::lstat(dst.constData(), &st) == 0 || errno != ENOENT)
        return false;
    return ::rename(src.constData(), dst.constData()) == 0;
}

bool writeNewFile(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo::exists(path))
        return false;
    QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.salvane-XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
        return false;
    temp.close();
    if (!moveNoReplace(temp.fileName(), path))
        return false;
    temp.setAutoRemove(false);
    return true;
}

QByteArray utf16LeWithBom(const QString &text)
{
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
