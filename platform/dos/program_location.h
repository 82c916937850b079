#pragma once
// Where the running program lives, and host paths written as DOS paths.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"

namespace platform::dos {

// The host path of the running program's file, or "" when the host cannot tell.
std::string executablePath();

// The host directory holding the running program (no trailing slash), or "".
std::string executableDirectory();

// The DOS path of a host path: through the drive whose root holds it (the deepest such root
// wins, then the lowest letter). Nothing when no drive holds it.
std::optional<std::string> dosPathOfHost(const DriveTable& drives, std::string_view hostPath);

}  // namespace platform::dos
