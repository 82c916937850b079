#pragma once
// Thin wrappers over the POSIX calls the DOS file layer makes: retry after signals, map errno to
// DOS errors, and own descriptors.

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_system.h"

namespace platform::dos::host {

// Repeats a host call that a signal interrupted before it did anything.
template <typename Call>
auto retry(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) {
        result = call();
    }
    return result;
}

// The DOS error for a failed host call; `missing` is what ENOENT means at this point (a missing
// last name is fileNotFound, a missing directory on the way pathNotFound).
Error errorOf(int hostError, Error missing);

// "directory/name", without doubling the slash of the root directory.
std::string join(std::string_view directory, std::string_view name);

// The host's current directory, or "/" when it cannot be told.
std::string currentDirectory();

// The names in a host directory other than "." and ".."; returns 0 or the errno.
int listDirectory(const std::string& path, std::vector<std::string>& names);

// Opens `path` with `flags` (and `mode` for a file it creates) only when it is a regular file.
// A FIFO or a device could hold up the open, or every read after it, for ever; so nothing waits:
// anything else fails at once with errno EACCES. Returns the descriptor, or -1 with errno set.
int openRegularFile(const std::string& path, int flags, unsigned mode = 0);

// An open host file descriptor, closed when it goes away.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

}  // namespace platform::dos::host
