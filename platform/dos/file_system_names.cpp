// Calls on named entries: attributes, length, delete, rename and replace.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#include "platform/dos/file_system.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

namespace {

constexpr mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::uint8_t unsettable = attribute::directory | attribute::volumeLabel;

}  // namespace

Error FileSystem::getAttributes(std::string_view path, std::uint8_t& attributes) {
    Located at;
    if (const Error error = locate(path, EntryKind::any, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named || !at.exists) {
        return Error::fileNotFound;
    }
    attributes = attributesOf(at.hostNames.back(), at.info);
    return Error::none;
}

Error FileSystem::setAttributes(std::string_view path, std::uint8_t attributes) {
    Located at;
    if (const Error error = locate(path, EntryKind::any, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named || !at.exists) {
        return Error::fileNotFound;
    }
    if ((attributes & unsettable) != 0 || at.image) {
        return Error::accessDenied;
    }
    // Only read-only has a host meaning. On a directory it is left alone: DOS still lets files be
    // made in a read-only directory and the host would not.
    if (S_ISDIR(at.info.st_mode)) {
        return Error::none;
    }
    const mode_t mode = at.info.st_mode & 07777;
    const mode_t wanted =
        (attributes & attribute::readOnly) != 0 ? mode & ~writeBits : mode | S_IWUSR;
    if (wanted != mode && host::retry([&] { return ::chmod(at.hostPath.c_str(), wanted); }) != 0) {
        return host::errorOf(errno, Error::fileNotFound);
    }
    return Error::none;
}

Error FileSystem::fileLength(std::string_view path, std::uint32_t& bytes) {
    Located at;
    if (const Error error = locate(path, EntryKind::file, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named || !at.exists) {
        return Error::fileNotFound;
    }
    if (S_ISDIR(at.info.st_mode)) {
        return Error::accessDenied;
    }
    constexpr off_t largest = std::numeric_limits<std::uint32_t>::max();
    bytes = static_cast<std::uint32_t>(at.info.st_size > largest ? largest : at.info.st_size);
    return Error::none;
}

Error FileSystem::remove(std::string_view path) {
    Located at;
    if (const Error error = locate(path, EntryKind::file, at); error != Error::none) {
        return error;
    }
    if (!at.dos.named || !at.exists) {
        return Error::fileNotFound;
    }
    // The host would delete a read-only file from a writable directory; DOS refuses.
    if (at.image || S_ISDIR(at.info.st_mode) || (at.info.st_mode & S_IWUSR) == 0) {
        return Error::accessDenied;
    }
    step("remove");
    if (host::retry([&] { return ::unlink(at.hostPath.c_str()); }) != 0) {
        return host::errorOf(errno, Error::fileNotFound);
    }
    return Error::none;
}

// Both ends of a rename or a replacement: the source must exist, the target must be a name.
Error FileSystem::locateMove(std::string_view from, std::string_view to, EntryKind wanted,
                             Located& source, Located& target) const {
    if (const Error error = locate(from, wanted, source); error != Error::none) {
        return error;
    }
    if (!source.dos.named || !source.exists) {
        return Error::fileNotFound;
    }
    if (const Error error = locate(to, wanted, target); error != Error::none) {
        return error;
    }
    return target.dos.named ? Error::none : Error::pathNotFound;
}

Error FileSystem::rename(std::string_view from, std::string_view to) {
    Located source;
    Located target;
    if (const Error error = locateMove(from, to, EntryKind::any, source, target);
        error != Error::none) {
        return error;
    }
    // DOS never replaces an entry by renaming; that includes a change of case only, since to DOS
    // the target is the same name.
    if (target.exists || source.image || target.image) {
        return Error::accessDenied;
    }
    step("rename");
    if (host::retry([&] { return ::rename(source.hostPath.c_str(), target.hostPath.c_str()); }) !=
        0) {
        return host::errorOf(errno, Error::pathNotFound);
    }
    return Error::none;
}

Error FileSystem::replace(std::string_view from, std::string_view to) {
    Located source;
    Located target;
    if (const Error error = locateMove(from, to, EntryKind::file, source, target);
        error != Error::none) {
        return error;
    }
    // What DOS could not delete, the host may not replace either.
    if (source.image || target.image || !S_ISREG(source.info.st_mode) ||
        (target.exists &&
         (!S_ISREG(target.info.st_mode) || (target.info.st_mode & S_IWUSR) == 0))) {
        return Error::accessDenied;
    }
    // Without this the rename could reach the disk before the data: after a power cut the name
    // would then stand for an empty or partial file, and the old one would be gone.
    step("replace: sync");
    {
        const host::Descriptor descriptor(host::openRegularFile(source.hostPath, O_RDONLY));
        if (descriptor.get() < 0) {
            return host::errorOf(errno, Error::fileNotFound);
        }
        if (host::retry([&] { return ::fsync(descriptor.get()); }) != 0) {
            return host::errorOf(errno, Error::accessDenied);
        }
    }
    step("replace: rename");
    if (host::retry([&] { return ::rename(source.hostPath.c_str(), target.hostPath.c_str()); }) !=
        0) {
        return host::errorOf(errno, Error::pathNotFound);
    }
    // The new file is in place from here on, whatever the directory sync says: some file
    // systems cannot sync a directory at all, and a failure now is no reason to call the
    // replacement failed.
    step("replace: sync directory");
    const host::Descriptor directory(host::retry(
        [&] { return ::open(target.hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (directory.get() >= 0) {
        host::retry([&] { return ::fsync(directory.get()); });
    }
    return Error::none;
}

}  // namespace platform::dos
