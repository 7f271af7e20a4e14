/*
 * Copies the chosen files into the destination folder, one after the other, and keeps a list of
 * those that failed. run opens the destination once and reaches folders and targets through
 * descriptors below it; recoverOne opens the source, creates a new target and copies in chunks.
 * Between files and between chunks the worker passes the control's waitPoint, where a pause holds
 * it, and then asks for a stop. A failure of one file lets the run continue, while an error that
 * makes the destination unusable ends it. Files left incomplete are renamed with ".partial".
 */
#include "disk/SVDiskRecoveryRun.h"

#include "disk/SVRecoveryNames.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SVRecoveryNames::alternativeName;
using SVRecoveryNames::safeComponent;

constexpr int kMaxAlternatives = 100000;
constexpr uint32_t kFullPathRoom = 1024;

// Errors after which nothing more can be written to the destination.
bool endsTheRun(int error)
{
    // Other errors, such as a refused name or a missing permission, concern one file only, and the
    // run goes on with the next.
    return error == ENOSPC || error == EIO || error == ENODEV || error == EROFS;
}

// Goes on after short writes: if 300 of 1000 bytes are taken, the next call offers the other 700.
// A write that takes nothing counts as EIO, since trying again could loop forever.
bool writeAll(int fd, const char *data, size_t size, int *error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Depth first, with names as the path from the top folder down to this one. A folder in state 0 is
// left out with everything below it; any other state is searched, but only files in state 1 that
// have a record are taken. Each append needs its removeLast, or the folders visited next would get
// this name in their path.
void collect(const SVScanInfoTreeNode *folder, QStringList &names, std::vector<SVRecoveryItem> &out)
{
    if (folder->isSelected() == 0)
        return;
    names.append(folder->nodeName());
    for (const SVScanInfoListNodePtr &entry : folder->fileChildren())
        if (entry->isSelected() == 1 && entry->pHandle())
            out.push_back({names, entry->nodeName(), entry->pHandle(), entry->pHandle()->GetFileSize()});
    for (const SVScanInfoTreeNodePtr &sub : folder->children())
        collect(sub.get(), names, out);
    names.removeLast();
}

// Closes a descriptor when it goes out of scope.
struct Fd
{
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::vector<SVRecoveryItem> checkedItems(const std::vector<const SVScanInfoTreeNode *> &topFolders)
{
    std::vector<SVRecoveryItem> out;
    QStringList names;
    for (const SVScanInfoTreeNode *folder : topFolders)
        if (folder)
            collect(folder, names, out);
    return out;
}

SVRecoveryItem itemOf(const SVScanInfoListNode &entry)
{
    SVRecoveryItem item;
    // Goes from the file up to the top; prepending yields the topmost folder first, the same order
    // that collect produces.
    for (const SVScanInfoTreeNode *folder = entry.parent(); folder; folder = folder->parent())
        item.folders.prepend(folder->nodeName());
    item.name = entry.nodeName();
    item.file = entry.pHandle();
    item.size = item.file ? item.file->GetFileSize() : 0;
    return item;
}

void SVDiskRecoveryControl::pause()
{
    // Only sets the flag. The worker may still finish the read or write it is in and halts at its
    // next waitPoint.
    std::lock_guard lock(mutex);
    StopSaveOut = true;
}

void SVDiskRecoveryControl::resume(bool stop)
{
    {
        // Both flags change under one lock, so a worker released from waitPoint already finds the
        // stop request when it asks for it.
        std::lock_guard lock(mutex);
        StopSaveOut = false;
        if (stop)
            stopWriteData = true;
    }
    condition.notify_all();
}

void SVDiskRecoveryControl::waitPoint()
{
    std::unique_lock lock(mutex);
    if (!StopSaveOut)
        return;
    halted_ = true;
    // The condition is tested again after each wake-up, so a spurious one doesn't release the
    // worker. halted_ is true just while it waits here.
    condition.wait(lock, [this] { return !StopSaveOut.load(); });
    halted_ = false;
}

SVDiskRecoveryRun::SVDiskRecoveryRun(IScanOperator *scanOperator, SVDiskRecoveryControl &control)
    : scanOperator_(scanOperator), control_(control)
{
}

bool SVDiskRecoveryRun::destinationStillThere() const
{
    // The folder's path must still lead to the folder the run opened: an unmounted or
    // replaced destination ends the run instead of writing into a detached file system.
    struct stat byPath;
    struct stat opened;
    if (::stat(destination_.toUtf8().constData(), &byPath) != 0 || ::fstat(destinationFd_, &opened) != 0)
        return false;
    return byPath.st_dev == opened.st_dev && byPath.st_ino == opened.st_ino;
}

void SVDiskRecoveryRun::fail(const QString &path, const QString &reason)
{
    result_.failures.push_back({path, reason});
}

SVDiskRecoveryRun::Outcome SVDiskRecoveryRun::fatal(const QString &path, int error)
{
    fail(path, errorText(error));
    result_.errorNumber = error;
    return Fatal;
}

// Checks pause, stop and destination before each file, in that order, because the destination may
// have gone during a long pause. Leaving the loop by a break sets the kind of end; running through
// the list leaves the initial one. The descriptors are closed on both ways.
SVDiskRecoveryResult SVDiskRecoveryRun::run(const QString &destinationFolder, const std::vector<SVRecoveryItem> &items)
{
    result_ = {};
    destination_ = destinationFolder;
    owner_ = SVRecoveryNames::invokingUser();
    destinationFd_ = ::open(destinationFolder.toUtf8().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (destinationFd_ < 0) {
        result_.end = SVDiskRecoveryResult::DestinationFailed;
        result_.errorNumber = errno;
        return result_;
    }
    buffer_.assign(kChunkSize, '\0');
    for (const SVRecoveryItem &item : items) {
        control_.waitPoint();
        if (control_.stopRequested()) {
            result_.end = SVDiskRecoveryResult::Stopped;
            break;
        }
        if (!destinationStillThere()) {
            result_.end = SVDiskRecoveryResult::DestinationLost;
            break;
        }
        const Outcome outcome = recoverOne(item);
        if (outcome == Fatal) {
            result_.end = SVDiskRecoveryResult::DestinationFailed;
            break;
        }
        if (outcome == StoppedHere) {
            result_.end = SVDiskRecoveryResult::Stopped;
            break;
        }
    }
    closeFolder();
    ::close(destinationFd_);
    destinationFd_ = -1;
    return result_;
}

void SVDiskRecoveryRun::closeFolder()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
    folderNames_.clear();
    folderText_.clear();
}

// Opens the item's folder below the destination and creates missing levels. The descriptor stays
// with this object and is kept for the next item, so a caller must not close it. Returns -1 with
// *error set when a level fails.
int SVDiskRecoveryRun::openFolders(const QStringList &folders, int *error)
{
    // Neighbouring items mostly share a folder; the names are compared in their raw form, as they
    // are stored below.
    if (folderFd_ >= 0 && folders == folderNames_)
        return folderFd_;
    closeFolder();
    // A second descriptor of the destination, because the loop closes each level after opening the
    // next and destinationFd_ must stay open.
    int fd = ::openat(destinationFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        *error = errno;
    QStringList shown;
    for (const QString &folder : folders) {
        const QByteArray name = safeComponent(folder);
        shown.append(QString::fromUtf8(name));
        const bool made = fd >= 0 && ::mkdirat(fd, name.constData(), 0777) == 0;
        if (fd >= 0 && !made && errno != EEXIST) {
            *error = errno;
            ::close(fd);
            fd = -1;
        }
        if (fd < 0)
            break;
        // O_NOFOLLOW makes a symbolic link in the place of a folder an error instead of a way out
        // of the destination. errno is saved at once, since the close after it may change it.
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        *error = errno;
        ::close(fd);
        fd = next;
        if (fd >= 0 && made)
            SVRecoveryNames::giveTo(fd, owner_);
    }
    // Set on failure too, with the levels down to the one that failed, so that the report can name
    // the place.
    folderText_ = shown.join(u'/');
    if (fd < 0)
        return -1;
    folderFd_ = fd;
    folderNames_ = folders;
    return fd;
}

// Creates nothing until the source is open, then copies, closes and judges the result. Failed
// concerns this file alone, Fatal ends the run, StoppedHere passes on the user's stop.
SVDiskRecoveryRun::Outcome SVDiskRecoveryRun::recoverOne(const SVRecoveryItem &item)
{
    int error = 0;
    const int folderFd = openFolders(item.folders, &error);
    const QByteArray name = safeComponent(item.name);
    const QString shownFolder = folderText_.isEmpty() ? QString() : folderText_ + u'/';
    QString shown = shownFolder + QString::fromUtf8(name);
    if (folderFd < 0)
        return endsTheRun(error) ? fatal(shown, error) : (fail(shown, errorText(error)), Failed);
    if (!item.file) {
        fail(shown, QStringLiteral("no file record"));
        return Failed;
    }

    // The source first: what cannot be opened leaves nothing behind.
    Fd source;
    IFileAccess *access = nullptr;
    const bool live = item.file->IsExistingFile() != 0;
    if (live) {
        std::vector<wchar_t> path(kFullPathRoom, L'\0');
        uint32_t length = kFullPathRoom;
        if (item.file->GetFullPath(path.data(), &length) == 0)
            source.fd = ::open(QString::fromUcs4(reinterpret_cast<const char32_t *>(path.data())).toUtf8().constData(),
                               O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (source.fd < 0) {
            fail(shown, QStringLiteral("the file could not be read"));
            return Failed;
        }
    } else if (!scanOperator_ || scanOperator_->OpenFile(item.file, &access) != 0 || !access) {
        fail(shown, QStringLiteral("the file could not be read"));
        return Failed;
    }

    Fd target;
    QByteArray targetName = name;
    // O_EXCL means an existing file is never overwritten. For a taken name the number goes up
    // before use, so the first alternative is made with 2, the next with 3. An interrupted call
    // tries the same name again.
    for (int n = 1; target.fd < 0; ) {
        target.fd = ::openat(folderFd, targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (target.fd >= 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EEXIST || n >= kMaxAlternatives) {
            error = errno;
            if (endsTheRun(error))
                return fatal(shown, error);
            fail(shown, error == ENAMETOOLONG || error == EINVAL || error == EILSEQ
                            ? QStringLiteral("the destination refuses the name")
                            : errorText(error));
            return Failed;
        }
        targetName = alternativeName(name, ++n);
    }
    SVRecoveryNames::giveTo(target.fd, owner_);
    shown = shownFolder + QString::fromUtf8(targetName);

    bool readFailed = false;
    bool stopped = false;
    int writeError = 0;
    uint64_t offset = 0;
    uint64_t remaining = item.size;
    for (;;) {
        uint32_t got = 0;
        int status = 0;
        if (live) {
            // An existing file is read to its real end, not to the size noted earlier, so one that
            // has grown since is copied whole.
            const ssize_t n = ::read(source.fd, buffer_.data(), kChunkSize);
            if (n < 0 && errno == EINTR)
                continue;
            status = n < 0 ? -1 : 0;
            got = n > 0 ? uint32_t(n) : 0;
            if (n == 0)
                break;
        } else {
            if (remaining == 0)
                break;
            const uint32_t chunk = uint32_t(std::min<uint64_t>(remaining, kChunkSize));
            // Cleared each time, so that bytes the reader leaves unset come out as zeros and not
            // as remains of the chunk before.
            std::memset(buffer_.data(), 0, kChunkSize);
            status = access->ReadData(buffer_.data(), chunk, offset, &got);
            // Clipped to what was asked for, so a larger count can't make the write run past the
            // buffer. Nothing read with bytes still due is a failure; going on would repeat the
            // same read endlessly.
            got = std::min(got, chunk);
            if (got == 0) {
                readFailed = true;
                break;
            }
        }
        // Between read and write: a pause holds the chunk in the buffer, and a stop drops it
        // unwritten.
        control_.waitPoint();
        if (control_.stopRequested()) {
            stopped = true;
            break;
        }
        if (status != 0) {
            readFailed = true;
            break;
        }
        if (!writeAll(target.fd, buffer_.data(), got, &writeError))
            break;
        offset += got;
        // Clipped at zero, because a file that has grown can deliver more bytes than its noted
        // size.
        remaining -= std::min<uint64_t>(remaining, got);
        control_.addWritten(got);
    }
    const int fd = target.fd;
    // Closed by hand because close can report a write error that came late. The field is cleared
    // first, so the destructor doesn't close the same number again.
    target.fd = -1;
    if (::close(fd) != 0 && writeError == 0)
        writeError = errno;

    // An existing file that was stopped always counts as incomplete, since only a read of zero
    // bytes proves its end and remaining says nothing certain about it.
    const bool complete = !readFailed && writeError == 0 && !(stopped && (live || remaining > 0));
    if (!complete)
        shown = shownFolder + QString::fromUtf8(keepAsPartial(folderFd, targetName));
    // A write error goes before a stop and a read failure, so a full disk ends the run even if the
    // user has just stopped it.
    if (writeError != 0)
        return endsTheRun(writeError) ? fatal(shown, writeError) : (fail(shown, errorText(writeError)), Failed);
    if (stopped)
        return StoppedHere;
    if (readFailed) {
        fail(shown, QStringLiteral("the file could not be read fully"));
        return Failed;
    }
    ++result_.recovered;
    return Done;
}

// Turns "a.jpg" into "a.jpg.partial" and answers the name the file really has afterwards.
// RENAME_NOREPLACE protects a file of that name, and numbered alternatives are tried from 2 on. If
// renaming fails for another reason, the file stays under its old name.
QByteArray SVDiskRecoveryRun::keepAsPartial(int folderFd, const QByteArray &name)
{
    const QByteArray suffix(".partial");
    // The suffix takes 8 bytes; a name that would pass the limit with it goes through
    // safeComponent again.
    const QByteArray first = name.size() + suffix.size() <= SVRecoveryNames::kMaxNameBytes
                                 ? name + suffix
                                 : SVRecoveryNames::safeComponent(QString::fromUtf8(name + suffix));
    QByteArray partial = first;
    for (int n = 2; n < kMaxAlternatives; ++n) {
        if (::renameat2(folderFd, name.constData(), folderFd, partial.constData(), RENAME_NOREPLACE) == 0)
            return partial;
        if (errno != EEXIST)
            break;
        partial = alternativeName(first, n);
    }
    return name;
}

// With 250 of 1000 bytes after 10 seconds and a maximum of 100, the fraction is 0.25, so percent
// is 25 and 750 * 10 / 250 = 30 seconds remain. A total of 0 gives 0 percent until the final call.
SVRecoveryProgress recoveryProgress(uint64_t written, uint64_t total, float elapsedSeconds, int barMaximum, bool final)
{
    SVRecoveryProgress progress;
    const float fraction = final ? 1.0f : total == 0 ? 0.0f : float(written) / float(total);
    progress.percent = int(fraction * float(barMaximum));
    // 99 is the highest value, for the final call as well and when more was written than the
    // total.
    if (progress.percent > 98)
        progress.percent = 99;
    // The conditions keep the division from a zero divisor and the unsigned difference from
    // wrapping around; otherwise the remaining time keeps its initial value.
    if (!final && written > 0 && written < total)
        progress.remainingSeconds = uint64_t(float(total - written) * elapsedSeconds / float(written));
    return progress;
}
