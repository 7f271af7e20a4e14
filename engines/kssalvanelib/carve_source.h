#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/types.h>

// Read-only window on an open file or device: bytes [base, base + size) of the descriptor,
// addressed from 0. It never writes and does not own the descriptor.
class ByteSource {
public:
    ByteSource(int fd, uint64_t base, uint64_t size) : fd_(fd), base_(base), size_(size) {}

    uint64_t size() const { return size_; }
    int fd() const { return fd_; }
    uint64_t base() const { return base_; }
    // Bytes read at pos, short at the end of the window; -1 on a read error.
    ssize_t read(uint64_t pos, void* buffer, size_t length) const;

private:
    int fd_;
    uint64_t base_;
    uint64_t size_;
};

// A read buffer on a page boundary: the kernel copies from the page cache into it several
// times faster than into one that is not.
struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
using ReadBuffer = std::unique_ptr<uint8_t[], FreeDeleter>;
ReadBuffer makeReadBuffer(size_t bytes);

// An image file or block device opened read-only for the life of the object; anything else
// (a pipe, a folder) is refused.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    uint64_t size() const { return size_; }
    int error() const { return error_; }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    int error_ = 0;
};
