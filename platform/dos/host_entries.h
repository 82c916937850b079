#pragma once
// Finding DOS names among host entries. DOS names ignore case and host names do not, so each
// component is matched to the entry the host really has.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/file_system.h"

namespace platform::dos {

struct HostEntry {
    std::string name;  // as the host stores it
    struct stat info {};
};

// Finds `name` in a host directory: the entry of exactly that name if there is one, else the
// first entry, in byte order, that equals it ignoring ASCII case. fileNotFound when there is none.
Error findEntry(const std::string& directory, std::string_view name, HostEntry& entry);

// Where a DOS path lies on the host.
struct Located {
    DosPath dos;
    std::vector<std::string> hostNames;  // each component as the host spells it; a missing last
                                         // one as the caller spelled it
    std::string hostDirectory;           // the directory holding the last component
    std::string hostPath;
    bool exists = false;
    struct stat info {};  // valid when `exists`
};

// Walks the components of `dos` below the host directory `root`. Every component but the last must
// be an existing directory (else pathNotFound); the last may be missing.
Error locateOnHost(const std::string& root, DosPath dos, Located& at);

// The DOS attributes a host entry shows.
std::uint8_t attributesOf(std::string_view hostName, const struct stat& info);

}  // namespace platform::dos
