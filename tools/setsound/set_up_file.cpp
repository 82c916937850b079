#include "tools/setsound/set_up_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace setsound {

namespace {

std::string reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view text, int& error) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Once the rename is made, the directory entry itself must reach the disk too, or a power cut
// could still leave no file. A directory that cannot be synced (some file systems refuse) does
// not make the file any less written.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeSetUpFile(const std::string& directory, const std::string& name, std::string_view text,
                    std::string& error) {
    const std::string path = directory + "/" + name;
    // Not a DOS name (two dots), so the game's file layer never sees a half-written set-up.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".partial";
    int fd;
    do {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = reason("cannot create " + temporary, errno);
        return false;
    }
    int failure = 0;
    bool ok = writeAll(fd, text, failure);
    if (ok && ::fsync(fd) != 0) {
        failure = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename " + temporary + " to " + name, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!ok) {
        error = reason("cannot write " + path, failure);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    return true;
}

}  // namespace setsound
