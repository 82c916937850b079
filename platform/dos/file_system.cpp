#include "platform/dos/file_system.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/dos/dos_path.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"
#include "platform/dos/open_file.h"

namespace platform::dos {

namespace {

constexpr int driveCount = 26;
constexpr int driveC = 2;

// The DOS form of where `hostDirectory` lies inside `root`, or "" (the root) when it lies
// elsewhere or has a name no DOS path can spell.
std::string directoryWithin(const std::string& root, const std::string& hostDirectory) {
    // The host's current directory is canonical, so the root must be too before comparing.
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(root.c_str(), nullptr),
                                                          std::free);
    std::string base = resolved ? std::string(resolved.get()) : root;
    if (base.empty()) {
        return {};
    }
    if (base.back() != '/') {
        base += '/';
    }
    const std::string inside = hostDirectory + '/';
    if (inside.compare(0, base.size(), base) != 0) {
        return {};
    }
    std::vector<std::string> names;
    std::size_t start = base.size();
    while (start < inside.size()) {
        const std::size_t end = inside.find('/', start);
        const std::string name = inside.substr(start, end - start);
        if (name.find('\\') != std::string::npos || name.size() > maxComponentLength) {
            return {};
        }
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string directory = joinDos(names);
    return directory.size() > maxPathLength ? std::string() : directory;
}

}  // namespace

FileSystem::FileSystem(DriveTable drives) : drives_(std::move(drives)) {
    const std::string hostDirectory = host::currentDirectory();
    bool haveDrive = false;
    for (int drive = 0; drive < driveCount; ++drive) {
        const auto& root = drives_.root(drive);
        if (!root) {
            continue;
        }
        currentDirectories_[drive] = directoryWithin(*root, hostDirectory);
        if (!haveDrive || drive == driveC) {
            currentDrive_ = drive;
            haveDrive = true;
        }
    }
}

FileSystem::~FileSystem() = default;

Error FileSystem::locate(std::string_view path, EntryKind wanted, Located& at) const {
    DosPath dos;
    if (const Error error = parsePath(path, currentDrive_, drives_, currentDirectories_, dos);
        error != Error::none) {
        return error;
    }
    // A host name may hold '*' or '?', but a DOS program naming one means a search, not a file.
    for (const std::string& name : dos.components) {
        if (hasWildcards(name)) {
            return Error::pathNotFound;
        }
    }
    return locateOnHost(*drives_.root(dos.drive), std::move(dos), wanted, at);
}

DateTime FileSystem::now() {
    timespec host{};
    ::clock_gettime(CLOCK_REALTIME, &host);
    return localDateTime(host.tv_sec, host.tv_nsec);
}

}  // namespace platform::dos
