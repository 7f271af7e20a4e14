#include "backup/SVExportMedia.h"

#include "backup/SVExportContext.h"
#include "backup/SVExportNames.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeNode.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int64_t kChunk = 8 * 1024 * 1024;

// Name of the copy: ":" as ".", one safe component; a name already used in this export
// (or present in the folder) is numbered "<stem> <n>.<ext>" with a counter shared by the
// export; a name without extension gets ".png".
class MediaNames
{
public:
    explicit MediaNames(const QString &folder) : m_names(folder) {}

    QString next(const QString &filmName)
    {
        QString name = filmName;
        name.replace(QLatin1Char(':'), QLatin1Char('.'));
        name = safeFileComponent(name);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const bool hasExtension = dot > 0;
        const QString stem = hasExtension ? name.left(dot) : name;
        const QString extension = hasExtension ? name.mid(dot + 1) : QString();
        const QString png = hasExtension ? QString() : QStringLiteral(".png");
        QString candidate = fitFileName(name, png);
        while (!m_names.take(candidate))
            candidate = fitFileName(stem, QStringLiteral(" %1.%2").arg(m_counter++).arg(extension) + png);
        return candidate;
    }

private:
    SVFolderNames m_names;
    int m_counter = 2;
};

struct Fd
{
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char *data, int64_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, size_t(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

int64_t readUpTo(int fd, char *data, int64_t length)
{
    int64_t total = 0;
    while (total < length) {
        const ssize_t n = ::read(fd, data + total, size_t(length - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

enum class CopyResult { Done, Failed, End };
enum class ChunkResult { Copied, ReadFailed, WriteFailed };

// Copies length bytes in the kernel while the source has them; then fills the rest of the
// chunk from reads, zeros standing where the source ends.
ChunkResult copyChunk(int in, int out, int64_t length, std::unique_ptr<char[]> &buffer, bool &kernelCopy)
{
    while (kernelCopy && length > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(length), 0);
        if (n > 0) {
            length -= n;
            continue;
        }
        if (n == 0)
            break;                      // end of the source: zeros follow
        if (errno == EINTR)
            continue;
        if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
            return ChunkResult::WriteFailed;
        kernelCopy = false;             // not between these files: plain reads and writes
    }
    if (length == 0)
        return ChunkResult::Copied;
    if (!buffer)
        buffer.reset(new char[size_t(kChunk)]);
    std::fill_n(buffer.get(), length, '\0');
    if (readUpTo(in, buffer.get(), length) < 0)
        return ChunkResult::ReadFailed;
    return writeAll(out, buffer.get(), length) ? ChunkResult::Copied : ChunkResult::WriteFailed;
}

// Copies size bytes of source into the new file target; a short source is padded with zeros.
CopyResult copyFile(const SVFilmNode &film, const QString &target, const SVExportContext &context)
{
    Fd out;
    out.fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out.fd < 0) {
        context.noteFailure();
        return CopyResult::Failed;
    }
    Fd in;
    in.fd = ::open(QFile::encodeName(film.filmPath()).constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        return CopyResult::Done;        // the copy stays empty
    std::unique_ptr<char[]> buffer;
    bool kernelCopy = true;
    int64_t left = film.size();
    while (left > 0) {
        if (!context.pausePoint())
            return CopyResult::End;
        const int64_t chunk = std::min(left, kChunk);
        left -= chunk;
        const ChunkResult result = copyChunk(in.fd, out.fd, chunk, buffer, kernelCopy);
        if (result == ChunkResult::ReadFailed)
            break;
        if (result == ChunkResult::WriteFailed) {
            // A copy cut short would pass for the whole file: it goes.
            ::close(out.fd);
            out.fd = -1;
            ::unlink(QFile::encodeName(target).constData());
            if (context.destinationGone())
                return CopyResult::End;
            context.noteFailure();
            return CopyResult::Failed;
        }
        context.addWritten(chunk);
    }
    return CopyResult::Done;
}

} // namespace

int recoverFilmFiles(const SVIphoneTreeNode &category, const SVExportContext &context)
{
    MediaNames names(context.categoryFolder);
    const SVRecordNodeList &records = category.fileChildren();
    for (int i = 0; i < int(records.size()); ++i) {
        if (context.destinationGone())
            return -1;
        const auto *film = dynamic_cast<const SVFilmNode *>(records[size_t(i)].get());
        if (!film || !context.choice.chosen(i, *film))
            continue;
        if (!context.checkpoint())
            return -1;
        const QString target = context.categoryFolder + QLatin1Char('/') + names.next(film->filmName());
        if (copyFile(*film, target, context) == CopyResult::End)
            return -1;
    }
    return 0;
}
