#include "platform/dos/host_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace platform::dos::host {

Error errorOf(int hostError, Error missing) {
    switch (hostError) {
        case ENOENT:
            return missing;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return Error::pathNotFound;
        case EEXIST:
            return Error::fileExists;
        case EMFILE:
        case ENFILE:
            return Error::tooManyOpenFiles;
        case EBADF:
            return Error::invalidHandle;
        default:
            // EACCES, EPERM, EISDIR, EROFS, ENOTEMPTY, EXDEV and the rest: DOS has no finer word
            // for a refusal than "access denied".
            return Error::accessDenied;
    }
}

std::string join(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string currentDirectory() {
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return "/";
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

int listDirectory(const std::string& path, std::vector<std::string>& names) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(path.c_str()), ::closedir);
    if (!directory) {
        return errno;
    }
    names.clear();
    for (;;) {
        errno = 0;  // readdir tells the end from a failure only through errno
        const dirent* entry = ::readdir(directory.get());
        if (entry == nullptr) {
            return errno;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);  // not retried: after EINTR Linux has already released the descriptor
    }
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

}  // namespace platform::dos::host
