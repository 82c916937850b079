#pragma once
// Checking scripts: each is parsed by the engine's own parser; with a game's two directories,
// every file a script names is looked for where the engine will look and read as the engine
// reads it; with the game's name too, the game is walked from its start position. Every problem
// is one line, "FILE:LINE:COLUMN: message", LINE and COLUMN (1-based) where the script names
// what the problem is about.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rcs {

struct GameDirectories {
    std::string data;     // the game disc's data directory
    std::string install;  // the installation directory
    // The game's name: walk from its start position through every journey and position, check
    // each script reached, and name the installed scripts nothing reaches.
    std::optional<std::string> name;
};

inline constexpr int kCheckClean = 0;
inline constexpr int kCheckFoundProblems = 1;
inline constexpr int kCheckUnreadable = 2;

// Checks every file (stored or plain text, told apart by detectForm). A script with a parse error
// gets one line for it (its files are not looked for: the script is only partly built); with
// `game`, each script that parsed gets one line per missing or damaged file it names, each file
// once. A saved game that a checked script writes with `save` is not required to exist. Files
// that cannot be read are reported on `errors`. Returns kCheckUnreadable if a file could not be
// read, else kCheckFoundProblems if anything was reported, else kCheckClean.
// Where a parse error stands for an author. The engine's counters give the line and the column
// just after the offending token; this finds that token in the script's plain text and gives
// the line and column of its first character and the token itself. Counters that end no token
// (the end of the text) are given back as they are, with no token.
struct ErrorPlace {
    int line = 1;
    int column = 1;
    std::string token;
};
ErrorPlace offendingToken(std::string_view text, int line, int column);

int checkScripts(const std::vector<std::string>& paths, const std::optional<GameDirectories>& game,
                 std::ostream& out, std::ostream& errors);

}  // namespace rcs
