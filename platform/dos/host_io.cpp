#include "platform/dos/host_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

int openRegularFile(const std::string& path, int flags, unsigned mode) {
    // The caller has looked at the entry already, but it may have been replaced since; only the
    // descriptor tells for sure what was opened, and without O_NONBLOCK a FIFO would not even
    // let us ask.
    Descriptor descriptor(retry(
        [&] { return ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode); }));
    if (descriptor.get() < 0) {
        return -1;
    }
    // Closed first, so that the caller sees this errno and not one of closing.
    const auto fail = [&](int error) {
        descriptor = Descriptor();
        errno = error;
        return -1;
    };
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) {
        return fail(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(EACCES);
    }
    const int status = ::fcntl(descriptor.get(), F_GETFL);
    if (status < 0 || ::fcntl(descriptor.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        return fail(errno);
    }
    return descriptor.release();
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
