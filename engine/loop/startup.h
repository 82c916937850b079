#pragma once
// From program entry to program exit: the banner, the command line, the process-wide names and
// the out-of-memory handler.

#include <functional>

#include "engine/base/game_directories.h"
#include "engine/base/string.h"

namespace engine {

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
