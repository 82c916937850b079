#pragma once
// DOS path text: drive prefix, both separators, "." and "..", resolved against the current
// directory of each drive. Pure text work; the host is never touched here.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"

namespace platform::dos {

// Longer names cannot come from a DOS program; refusing them keeps host calls bounded.
inline constexpr std::size_t maxPathLength = 1024;
inline constexpr std::size_t maxComponentLength = 255;

struct DosPath {
    int drive = 0;
    std::vector<std::string> components;  // from the drive's root, "." and ".." resolved
    // False when the text names no entry: nothing after the drive, or a path that ends at the
    // root. Calls that act on a file refuse such a path.
    bool named = false;
};

// Current directory of each drive in DOS form, without leading backslash ("GAMES\ZEPH").
using CurrentDirectories = std::map<int, std::string>;

// Whether a component holds DOS wildcards, which only a search may use.
bool hasWildcards(std::string_view name);

// Resolves `text` to an absolute path; a name ending in its only dot ("SAVE.") loses the dot.
// Fails with invalidDrive for an unmounted drive and with pathNotFound for ".." above the root or
// over-long names. Wildcards are left in place.
Error parsePath(std::string_view text, int currentDrive, const DriveTable& drives,
                const CurrentDirectories& current, DosPath& path);

// Splits a search pattern such as "C:\GAMES\*.TXT" into the directory part "C:\GAMES\" and the
// wildcard name "*.TXT". "C:*.*" gives "C:" and "*.*".
std::pair<std::string_view, std::string_view> splitPattern(std::string_view text);

std::string joinDos(const std::vector<std::string>& components);
std::vector<std::string> splitDos(std::string_view text);

}  // namespace platform::dos
