#pragma once
// Whether a DOS name exists, and whether it is a directory.

#include <cstdint>
#include <string_view>

namespace install {

struct FileMetrics {
    static constexpr std::uint8_t kDirectoryAttribute = 0x10;

    // True when the system reports the name's attributes (a file or a directory); they are
    // handed out through `attributes` when asked for.
    static bool exists(std::string_view pathname, std::uint8_t* attributes = nullptr);
    static bool isDirectory(std::string_view pathname);
};

}  // namespace install
