#pragma once
// Finding DOS names among host entries. DOS names ignore case and host names do not, so each
// component is matched to the entry the host really has. One DOS name may have several host
// spellings ("DATA" a file, "data" a directory); what the caller needs the name to be decides.

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/disc_image.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"

namespace platform::dos {

struct HostEntry {
    std::string name;  // as the host stores it
    struct stat info {};
};

// What a caller needs a name to be: a directory to go into or search, a regular file to open, or
// whatever is there.
enum class EntryKind { any, directory, file };

// Finds `name` in a host directory. Of the entries that equal it ignoring ASCII case and are of
// the `wanted` kind, the one of exactly that spelling if there is one, else the first in byte
// order. When none is of that kind, the same choice among all of them, so the caller sees what is
// there and refuses it. fileNotFound when there is none at all.
Error findEntry(const std::string& directory, std::string_view name, EntryKind wanted,
                HostEntry& entry);

// Where a DOS path lies on the host.
struct Located {
    DosPath dos;
    std::vector<std::string> hostNames;  // each component as the host spells it; a missing last
                                         // one as DOS would make it (the caller's spelling, cut
                                         // to 8.3 when longer)
    std::string hostDirectory;           // the directory holding the last component
    std::string hostPath;
    bool exists = false;
    struct stat info {};  // valid when `exists`
    // On a drive that holds a disc image: the image, and each component's entry on it (the last
    // one only when it exists). `info` then shows the entry as a read-only host entry would be
    // shown, and the host paths are empty: nothing on the host may be touched through them.
    std::shared_ptr<const DiscImage> image;
    std::vector<const DiscImage::Entry*> imageEntries;
};

// Walks the components of `dos` below the host directory `root`. Every component but the last must
// be an existing directory (else pathNotFound); the last may be missing, and is looked for as the
// `wanted` kind. A name longer than 8.3 is looked for whole, then as DOS cuts it.
Error locateOnHost(const std::string& root, DosPath dos, EntryKind wanted, Located& at);

// The DOS attributes a host entry shows.
std::uint8_t attributesOf(std::string_view hostName, const struct stat& info);

}  // namespace platform::dos
