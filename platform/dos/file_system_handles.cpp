// Open files: DOS handles over host descriptors.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "platform/dos/file_system.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"
#include "platform/dos/open_file.h"

namespace platform::dos {

namespace {

// 0-4 are the standard handles DOS opens for every program.
constexpr Handle firstHandle = 5;
constexpr std::size_t maxOpenFiles = 64;
constexpr std::int64_t largestPosition = std::numeric_limits<std::uint32_t>::max();
constexpr mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;

bool canWrite(OpenMode mode) {
    return mode != OpenMode::read;
}
bool canRead(OpenMode mode) {
    return mode != OpenMode::write;
}

std::uint32_t clampedSize(off_t size) {
    return size > largestPosition ? std::numeric_limits<std::uint32_t>::max()
                                  : static_cast<std::uint32_t>(size);
}

// DOS hands out the lowest handle not in use.
template <typename Files>
Handle lowestFreeHandle(const Files& files) {
    Handle handle = firstHandle;
    for (const auto& [used, file] : files) {
        if (used != handle) {
            break;
        }
        ++handle;
    }
    return handle;
}

}  // namespace

Error FileSystem::open(std::string_view path, OpenMode mode, Handle& handle) {
    Located at;
    if (const Error error = locate(path, EntryKind::file, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named || !at.exists) {
        return Error::fileNotFound;
    }
    if (at.image) {
        return openOnImage(at, mode, handle);
    }
    // Only a regular file holds data a DOS program can read: a directory, a FIFO or a device is
    // refused before it is opened, as opening some of them waits or acts. The write bit is checked
    // here rather than left to the host, whose superuser may write anywhere.
    if (!S_ISREG(at.info.st_mode) || (canWrite(mode) && (at.info.st_mode & S_IWUSR) == 0)) {
        return Error::accessDenied;
    }
    if (files_.size() >= maxOpenFiles) {
        return Error::tooManyOpenFiles;
    }
    const int access = mode == OpenMode::read    ? O_RDONLY
                       : mode == OpenMode::write ? O_WRONLY
                                                 : O_RDWR;
    host::Descriptor descriptor(host::openRegularFile(at.hostPath, access));
    if (descriptor.get() < 0) {
        return host::errorOf(errno, Error::fileNotFound);
    }
    handle = lowestFreeHandle(files_);
    files_.emplace(handle, std::make_unique<OpenFile>(OpenFile{std::move(descriptor), mode}));
    return Error::none;
}

Error FileSystem::openOnImage(const Located& at, OpenMode mode, Handle& handle) {
    // A CD-ROM drive refuses any opening for writing, as it refuses every other change.
    if (at.info.st_mode != (S_IFREG | 0444) || canWrite(mode)) {
        return Error::accessDenied;
    }
    if (files_.size() >= maxOpenFiles) {
        return Error::tooManyOpenFiles;
    }
    auto file = std::make_unique<OpenFile>(OpenFile{host::Descriptor(), mode});
    file->image = at.image;
    file->entry = *at.imageEntries.back();
    handle = lowestFreeHandle(files_);
    files_.emplace(handle, std::move(file));
    return Error::none;
}

Error FileSystem::create(std::string_view path, std::uint8_t attributes, Handle& handle) {
    Located at;
    if (const Error error = locate(path, EntryKind::file, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named) {
        return Error::pathNotFound;
    }
    if (at.image) {
        return Error::accessDenied;
    }
    if ((attributes & (attribute::directory | attribute::volumeLabel)) != 0) {
        return Error::accessDenied;
    }
    if (at.exists && (!S_ISREG(at.info.st_mode) || (at.info.st_mode & S_IWUSR) == 0)) {
        return Error::accessDenied;
    }
    if (files_.size() >= maxOpenFiles) {
        return Error::tooManyOpenFiles;
    }
    step("create");
    host::Descriptor descriptor(
        host::openRegularFile(at.hostPath, O_RDWR | O_CREAT | O_TRUNC, 0666));
    if (descriptor.get() < 0) {
        return host::errorOf(errno, Error::pathNotFound);
    }
    // Like DOS, a file created read-only is still writable through the handle that created it.
    struct stat info {};
    if ((attributes & attribute::readOnly) != 0 && ::fstat(descriptor.get(), &info) == 0) {
        host::retry([&] { return ::fchmod(descriptor.get(), info.st_mode & ~writeBits); });
    }
    handle = lowestFreeHandle(files_);
    files_.emplace(
        handle, std::make_unique<OpenFile>(OpenFile{std::move(descriptor), OpenMode::readWrite}));
    return Error::none;
}

Error FileSystem::read(Handle handle, void* buffer, std::uint32_t count,
                       std::uint32_t& transferred) {
    transferred = 0;
    const auto found = files_.find(handle);
    if (found == files_.end()) {
        return Error::invalidHandle;
    }
    if (!canRead(found->second->mode)) {
        return Error::accessDenied;
    }
    if (OpenFile& file = *found->second; file.image) {
        const Error error = file.image->read(file.entry, file.position, buffer, count, transferred);
        file.position += transferred;
        return error;
    }
    auto* bytes = static_cast<char*>(buffer);
    const int fd = found->second->descriptor.get();
    while (transferred < count) {
        const ssize_t done =
            host::retry([&] { return ::read(fd, bytes + transferred, count - transferred); });
        if (done < 0) {
            return host::errorOf(errno, Error::accessDenied);
        }
        if (done == 0) {
            break;
        }
        transferred += static_cast<std::uint32_t>(done);
    }
    return Error::none;
}

Error FileSystem::write(Handle handle, const void* buffer, std::uint32_t count,
                        std::uint32_t& transferred) {
    transferred = 0;
    const auto found = files_.find(handle);
    if (found == files_.end()) {
        return Error::invalidHandle;
    }
    if (!canWrite(found->second->mode)) {
        return Error::accessDenied;
    }
    step("write");
    const int fd = found->second->descriptor.get();
    if (count == 0) {
        // DOS's way to cut a file: write nothing at the position where it should end.
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position < 0 || host::retry([&] { return ::ftruncate(fd, position); }) != 0) {
            return host::errorOf(errno, Error::accessDenied);
        }
        return Error::none;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    while (transferred < count) {
        const ssize_t done =
            host::retry([&] { return ::write(fd, bytes + transferred, count - transferred); });
        if (done < 0) {
            // A full disk is not an error to DOS: the caller sees fewer bytes written.
            return errno == ENOSPC ? Error::none : host::errorOf(errno, Error::accessDenied);
        }
        if (done == 0) {
            break;  // the host took nothing and gave no reason; asking again would spin
        }
        transferred += static_cast<std::uint32_t>(done);
    }
    return Error::none;
}

Error FileSystem::seek(Handle handle, std::int32_t offset, SeekOrigin origin,
                       std::uint32_t& position) {
    const auto found = files_.find(handle);
    if (found == files_.end()) {
        return Error::invalidHandle;
    }
    OpenFile& file = *found->second;
    const int fd = file.descriptor.get();
    std::int64_t base = 0;
    if (origin == SeekOrigin::current) {
        base = file.image ? file.position : ::lseek(fd, 0, SEEK_CUR);
    } else if (origin == SeekOrigin::end) {
        struct stat info {};
        base = file.image ? file.entry.size : ::fstat(fd, &info) == 0 ? info.st_size : -1;
    }
    if (base < 0) {
        return host::errorOf(errno, Error::accessDenied);
    }
    // Beyond the end is fine (a later write fills the gap); before the start or past what a
    // 32-bit position can say is not.
    const std::int64_t target = base + offset;
    if (target < 0 || target > largestPosition) {
        return Error::accessDenied;
    }
    if (file.image) {
        file.position = static_cast<std::uint32_t>(target);
        position = file.position;
        return Error::none;
    }
    if (::lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) {
        return host::errorOf(errno, Error::accessDenied);
    }
    position = static_cast<std::uint32_t>(target);
    return Error::none;
}

Error FileSystem::close(Handle handle) {
    return files_.erase(handle) == 1 ? Error::none : Error::invalidHandle;
}

Error FileSystem::length(Handle handle, std::uint32_t& bytes) {
    const auto found = files_.find(handle);
    if (found == files_.end()) {
        return Error::invalidHandle;
    }
    if (found->second->image) {
        bytes = found->second->entry.size;
        return Error::none;
    }
    struct stat info {};
    if (::fstat(found->second->descriptor.get(), &info) != 0) {
        return host::errorOf(errno, Error::accessDenied);
    }
    bytes = clampedSize(info.st_size);
    return Error::none;
}

}  // namespace platform::dos
