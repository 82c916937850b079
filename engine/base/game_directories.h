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

}  // namespace engine
