// Directories, drives and the naming of paths.

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"

namespace platform::dos {

Error FileSystem::makeDirectory(std::string_view path) {
    Located at;
    if (const Error error = locate(path, EntryKind::any, at); error != Error::none) {
        return error;
    }
    // With nothing to name, a bare drive root (no components) is refused as accessDenied and any
    // other such path as pathNotFound.
    if (!at.dos.named) {
        return at.dos.components.empty() ? Error::accessDenied : Error::pathNotFound;
    }
    // A drive holding a disc image is refused too, as a CD takes no new directory.
    if (at.exists || at.image) {
        return Error::accessDenied;  // DOS says no more than that about an existing name
    }
    if (host::retry([&] { return ::mkdir(at.hostPath.c_str(), 0777); }) != 0) {
        return host::errorOf(errno, Error::pathNotFound);
    }
    return Error::none;
}

Error FileSystem::removeDirectory(std::string_view path) {
    Located at;
    if (const Error error = locate(path, EntryKind::directory, at); error != Error::none) {
        return error;
    }
    if (!at.exists || !S_ISDIR(at.info.st_mode)) {
        return Error::pathNotFound;
    }
    // The drive's current directory is stored in host spelling, and hostNames are too, so any case
    // the caller types still matches: with C: in Games\Zeph, removing c:\GAMES\ZEPH is refused.
    const auto current = currentDirectories_.find(at.dos.drive);
    if (current != currentDirectories_.end() && current->second == joinDos(at.hostNames)) {
        return Error::currentDirectory;
    }
    // This comes after the current-directory test, so a root that is current reports
    // currentDirectory rather than accessDenied.
    if (at.dos.components.empty() || at.image) {
        return Error::accessDenied;
    }
    if (host::retry([&] { return ::rmdir(at.hostPath.c_str()); }) != 0) {
        return host::errorOf(errno, Error::pathNotFound);
    }
    return Error::none;
}

Error FileSystem::changeDirectory(std::string_view path) {
    Located at;
    if (const Error error = locate(path, EntryKind::directory, at); error != Error::none) {
        return error;
    }
    if (!at.exists || !S_ISDIR(at.info.st_mode)) {
        return Error::pathNotFound;
    }
    // Kept in the host's spelling, so that later relative names resolve through the very directory
    // chosen here even where another spelling of it exists; reported in DOS's upper case.
    currentDirectories_[at.dos.drive] = joinDos(at.hostNames);
    return Error::none;
}

// Only the drive changes; each drive keeps its own entry in currentDirectories_.
Error FileSystem::setCurrentDrive(int drive) {
    if (!drives_.root(drive)) {
        return Error::invalidDrive;
    }
    currentDrive_ = drive;
    return Error::none;
}

// -1 picks the current drive; a mounted drive with no stored entry reports its root as the empty
// string.
Error FileSystem::currentDirectory(int drive, std::string& directory) const {
    if (drive == -1) {
        drive = currentDrive_;
    }
    if (!drives_.root(drive)) {
        return Error::invalidDrive;
    }
    const auto found = currentDirectories_.find(drive);
    directory = found == currentDirectories_.end() ? std::string() : upperCase(found->second);
    return Error::none;
}

// The path is resolved by parsePath alone, without touching the host, so a missing name still gets
// a path: with C:\GAMES\ZEPH current, "..\save" gives C:\GAMES\SAVE.
Error FileSystem::fullPath(std::string_view path, std::string& full) const {
    DosPath dos;
    if (const Error error = parsePath(path, currentDrive_, drives_, currentDirectories_, dos);
        error != Error::none) {
        return error;
    }
    full = std::string(1, static_cast<char>('A' + dos.drive)) + ":\\" +
           upperCase(joinDos(dos.components));
    return Error::none;
}

Error FileSystem::hostPath(std::string_view path, std::string& host) const {
    Located at;
    if (const Error error = locate(path, EntryKind::any, at); error != Error::none) {
        return error;
    }
    // An entry on a disc image has no host path to hand out.
    if (at.image) {
        return Error::accessDenied;
    }
    host = at.hostPath;
    return Error::none;
}

}  // namespace platform::dos
