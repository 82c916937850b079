#pragma once
// Checking scripts: each is parsed by the engine's own parser, and its first parse error is shown
// as the engine prints it; with a game's two directories, every file a script names is looked
// for where the engine will look.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rcs {

struct GameDirectories {
    std::string data;     // the game disc's data directory
    std::string install;  // the installation directory
};

inline constexpr int kCheckClean = 0;
inline constexpr int kCheckFoundProblems = 1;
inline constexpr int kCheckUnreadable = 2;

// Checks every file (stored or plain text, told apart by detectForm). For a script with a parse
// error, writes its name and the engine's three lines to `out`; with `game`, writes one line per
// missing file of each script that parsed. A saved game that a checked script writes with `save`
// is not required to exist. Files that cannot be read are reported on `errors`.
// Returns kCheckUnreadable if a file could not be read, else kCheckFoundProblems if anything was
// reported, else kCheckClean.
int checkScripts(const std::vector<std::string>& paths, const std::optional<GameDirectories>& game,
                 std::ostream& out, std::ostream& errors);

}  // namespace rcs
