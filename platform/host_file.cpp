/*
 * Reads a host file whole with POSIX open and read, retrying any call a signal interrupted.
 */
#include "platform/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int readHostFile(const std::string& path, std::string& text) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    // `text` is cleared only once the open succeeds, so a failed open leaves it untouched, while a
    // failed read leaves what had arrived so far.
    text.clear();
    char buffer[4096];
    int result = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 means end of file and gives 0.
        if (count <= 0) {
            result = count < 0 ? errno : 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return result;
}

}  // namespace platform
