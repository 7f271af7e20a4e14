/*
 * Reads a whole regular file into memory or returns nothing, with Fd closing the descriptor on
 * every way out.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenholt {

namespace {

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

std::optional<std::vector<unsigned char>> readRegularFile(const std::string &path, size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO returns at once; it is refused right after.
    const Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one read, and the limit applies
    // before memory is allocated.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) > maxBytes)
        return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero here means the file shrank since fstat; an empty file skips the loop and gives an
        // empty vector.
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return bytes;
}

}  // namespace brenholt
