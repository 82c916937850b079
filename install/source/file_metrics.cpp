/*
 * Asks the platform file system for a name's attributes. A missing file system, an empty name or
 * any error from the query counts as the name not existing. A directory is an existing name whose
 * attribute byte has the 0x10 bit set.
 */
#include "install/source/file_metrics.h"

#include "platform/context.h"
#include "platform/dos/file_system.h"

namespace install {

bool FileMetrics::exists(std::string_view pathname, std::uint8_t* attributes) {
    platform::dos::FileSystem* files = platform::context().files;
    std::uint8_t found = 0;
    if (files == nullptr || pathname.empty() ||
        files->getAttributes(pathname, found) != platform::dos::Error::none) {
        return false;
    }
    if (attributes != nullptr) {
        *attributes = found;
    }
    return true;
}

bool FileMetrics::isDirectory(std::string_view pathname) {
    std::uint8_t attributes = 0;
    return exists(pathname, &attributes) && (attributes & kDirectoryAttribute) != 0;
}

}  // namespace install
