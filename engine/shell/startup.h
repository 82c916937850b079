#pragma once
// From program entry to program exit: the banner, the command line, the process-wide names and
// the out-of-memory handler.

#include <functional>

#include "engine/shell/string.h"

namespace engine {

// The game disc's data directory and the installation directory, from the command line, and the
// position a new game starts at.
extern String dataDirectory;
extern String installDirectory;
extern String startPosition;

inline constexpr int kExitOutOfMemory = 23;

inline constexpr int kExitPlatformFailed = 1;

// The program's main operation: banner, argument check, names, then run(). `startPlatform` brings
// up the host services a game needs (files, window) once the command line is known to be right;
// it says what went wrong itself and returns false when the game cannot start. Returns the exit
// code.
int vramaMain(int argc, const char* const argv[], const std::function<bool()>& startPlatform);

// Hooks the break keys, plays the game and returns its exit code.
int run(const String& gameName, int gnomeBoxState, int bunnyBoxState);

// Makes every failed object allocation end the game with the out-of-memory message.
void installOutOfMemoryHandler();
[[noreturn]] void outOfMemory();

}  // namespace engine
