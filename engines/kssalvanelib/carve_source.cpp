/*
 * Reads a window of an open descriptor, and opens an image or device to learn its size: from the
 * driver for a block device, from the file's status otherwise. pread takes its own offset, so the
 * descriptor's file position is neither used nor moved.
 */
#include "carve_source.h"

#include "source_file.h"

#include <cerrno>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t ByteSource::read(uint64_t pos, void* buffer, size_t length) const
{
    if (pos >= size_)
        return 0;
    // Written as a subtraction because pos + length could overflow; pos is below size_ here.
    if (length > size_ - pos)
        length = static_cast<size_t>(size_ - pos);
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < length) {
        const ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(base_ + pos + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

ReadBuffer makeReadBuffer(size_t bytes)
{
    constexpr size_t kPage = 4096;
    // aligned_alloc wants a multiple of the alignment: 5000 bytes become 8192.
    return ReadBuffer(static_cast<uint8_t*>(std::aligned_alloc(kPage, (bytes + kPage - 1) / kPage * kPage)));
}

ReadOnlyFile::ReadOnlyFile(const std::string& path)
{
    fd_ = openSource(path);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISBLK(st.st_mode)) {
        uint64_t bytes = 0;
        if (::ioctl(fd_, BLKGETSIZE64, &bytes) == 0)
            size_ = bytes;
    } else {
        size_ = static_cast<uint64_t>(st.st_size);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}
