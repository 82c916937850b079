#pragma once
// The engine's side of the fuzz machine: one Game for the whole run, and game files written
// where the engine looks for them.

#include <cstddef>
#include <cstdint>

#include "engine/base/string.h"
#include "engine/state/game.h"

namespace fuzz {

// The process's Game on the fuzz machine (graphics mode set, verb icons missing: each empty).
engine::Game& game();

// Writes the bytes as the game file (name, extension), in the directory the engine reads it
// from, and answers its DOS path.
engine::String writeGameFile(const char* name, const char* extension, const std::uint8_t* data,
                             std::size_t size);

}  // namespace fuzz
