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

// Copies size bytes of source into the new file target; a short source is padded with zeros.
CopyResult copyFile(const SVFilmNode &film, const QString &target, const SVExportContext &context)
{
    Fd out;
    out.fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out.fd < 0) {
        context.noteFailure();
        return CopyResult::Failed;
    }
    Fd in;
    in.fd = ::open(QFile::encodeName(film.filmPath()).constData(), O_RDONLY | O_CLOEXEC);
    const std::unique_ptr<char[]> buffer(new char[size_t(std::min(kChunk, std::max<int64_t>(film.size(), 1)))]);
    int64_t left = film.size();
    bool sourceGood = in.fd >= 0;
    while (left > 0) {
        if (!context.checkpoint())
            return CopyResult::End;
        const int64_t chunk = std::min(left, kChunk);
        left -= chunk;
        std::fill_n(buffer.get(), chunk, '\0');
        if (sourceGood && readUpTo(in.fd, buffer.get(), chunk) < 0)
            sourceGood = false;
        if (!sourceGood)
            break;
        if (!writeAll(out.fd, buffer.get(), chunk)) {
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
