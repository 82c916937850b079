#pragma once
// The process-wide names the command line gives the game: where its files are and where a new
// game starts. Everything that places a file reads them; only start-up writes them.

#include "engine/base/string.h"

namespace engine {

// The game disc's data directory and the installation directory, from the command line, and the
// position a new game starts at.
extern String dataDirectory;
extern String installDirectory;
extern String startPosition;

// Where every game starts, and the script the inventory runs: the tools that walk a game from
// its start need them as much as start-up does.
inline constexpr const char* kFirstPosition = "str";
inline constexpr const char* kInventoryScript = "invent";

}  // namespace engine
