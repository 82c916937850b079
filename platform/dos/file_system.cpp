#include "platform/dos/file_system.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/dos/disc_image.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/host_entries.h"
#include "platform/dos/host_io.h"
#include "platform/dos/open_file.h"

namespace platform::dos {

namespace {

constexpr int driveCount = 26;
constexpr int driveC = 2;

// Where a host directory lies on one drive.
struct PlaceOnDrive {
    bool inside = false;         // the directory is the drive's root or lies below it
    std::size_t rootLength = 0;  // of the canonical root: the deepest root holding it wins
    std::string directory;       // DOS form, "" for the root or a name no DOS path can spell
};

PlaceOnDrive placeOnDrive(const std::string& root, const std::string& hostDirectory) {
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
    PlaceOnDrive place{true, base.size(), {}};
    std::vector<std::string> names;
    std::size_t start = base.size();
    while (start < inside.size()) {
        const std::size_t end = inside.find('/', start);
        const std::string name = inside.substr(start, end - start);
        if (name.find('\\') != std::string::npos || name.size() > maxComponentLength) {
            return place;
        }
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string directory = joinDos(names);
    if (directory.size() <= maxPathLength) {
        place.directory = std::move(directory);
    }
    return place;
}

// How a host directory listing would show an entry of a disc: nothing on a disc can be written.
struct stat infoOf(const DiscImage::Entry& entry) {
    struct stat info {};
    info.st_mode = entry.directory ? (S_IFDIR | 0555) : (S_IFREG | 0444);
    info.st_size = entry.directory ? 0 : static_cast<off_t>(entry.size);
    info.st_mtime = static_cast<time_t>(entry.modified);
    info.st_nlink = 1;
    return info;
}

// The image's counterpart of locateOnHost: the same walk, over the names the disc records.
Error locateOnImage(std::shared_ptr<const DiscImage> image, DosPath dos, Located& at) {
    at = Located{};
    at.image = std::move(image);
    const DiscImage::Entry* current = &at.image->root();
    const std::size_t count = dos.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const std::vector<DiscImage::Entry>* entries = nullptr;
        if (const Error listed = at.image->list(at.imageEntries, entries); listed != Error::none) {
            return listed;
        }
        const std::string name = upperCase(dos.components[i]);
        const std::optional<std::string> cut = cutName(name);
        const DiscImage::Entry* found = nullptr;
        for (const std::string& wanted : {name, cut.value_or(std::string())}) {
            for (const DiscImage::Entry& entry : *entries) {
                if (!wanted.empty() && entry.name == wanted) {
                    found = &entry;
                    break;
                }
            }
            if (found != nullptr) {
                break;
            }
        }
        if (found == nullptr && last) {
            at.hostNames.push_back(cut ? *cut : name);
            at.dos = std::move(dos);
            return Error::none;
        }
        if (found == nullptr || (!last && !found->directory)) {
            return Error::pathNotFound;
        }
        at.imageEntries.push_back(found);
        at.hostNames.push_back(found->name);
        current = found;
    }
    at.info = infoOf(*current);
    at.exists = true;
    at.dos = std::move(dos);
    return Error::none;
}

}  // namespace

FileSystem::FileSystem(DriveTable drives) : drives_(std::move(drives)) {
    // The program starts where it was started: on C: when C: holds the start directory (always
    // so with the standard table), else on the drive that holds it (the deepest root, then the
    // lowest letter), else on C:, or on the first drive when C: is not mounted.
    const std::string hostDirectory = host::currentDirectory();
    int firstDrive = -1;
    int holdingDrive = -1;
    std::size_t holdingLength = 0;
    bool cHoldsStart = false;
    for (int drive = 0; drive < driveCount; ++drive) {
        const auto& root = drives_.root(drive);
        if (!root) {
            continue;
        }
        const PlaceOnDrive place = placeOnDrive(*root, hostDirectory);
        currentDirectories_[drive] = place.directory;
        if (firstDrive < 0) {
            firstDrive = drive;
        }
        if (drive == driveC) {
            cHoldsStart = place.inside;
        }
        if (place.inside && (holdingDrive < 0 || place.rootLength > holdingLength)) {
            holdingDrive = drive;
            holdingLength = place.rootLength;
        }
    }
    startedOnADrive_ = holdingDrive >= 0;
    if (cHoldsStart || (drives_.root(driveC) && holdingDrive < 0)) {
        currentDrive_ = driveC;
    } else if (holdingDrive >= 0) {
        currentDrive_ = holdingDrive;
    } else if (firstDrive >= 0) {
        currentDrive_ = firstDrive;
    }
}

FileSystem::~FileSystem() = default;

std::string startedOffTheDrivesNotice(const FileSystem& files) {
    if (files.startedOnADrive()) {
        return {};
    }
    const std::string& table = files.drives().source();
    std::string directory;
    files.currentDirectory(-1, directory);
    return "the current directory " + host::currentDirectory() + " is on no drive of " +
           (table.empty() ? std::string("the standard drive table") : "the drive table " + table) +
           "; working from " + static_cast<char>('A' + files.currentDrive()) + ":\\" + directory +
           " instead";
}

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
    if (const auto& image = drives_.image(dos.drive)) {
        return locateOnImage(image, std::move(dos), at);
    }
    return locateOnHost(*drives_.root(dos.drive), std::move(dos), wanted, at);
}

DateTime FileSystem::now() {
    timespec host{};
    ::clock_gettime(CLOCK_REALTIME, &host);
    return localDateTime(host.tv_sec, host.tv_nsec);
}

}  // namespace platform::dos
