#pragma once
// The scripts' named 16-bit values. A name that begins with "global" lives in the Game for the
// whole run (and is saved with it); every other name lives in the current panorama and is
// forgotten when the next picture is loaded. Variables (%name) keep their value; timers (#name)
// count down by one every frame while positive. A variable and a timer of one name are two values.

#include <cstdint>
#include <optional>

#include "engine/base/string.h"

namespace engine {

class Game;

// True when `name` begins with "global", exactly as written.
bool isGlobalName(const String& name);

// A name without an entry reads 0 and is not added. Without a current panorama local names read 0.
std::int16_t getVariable(const Game& game, const String& name);
std::int16_t getTimer(const Game& game, const String& name);

// The value when the name has an entry in its table, nothing when it has none: for programs that
// watch a game, which must tell a value that was never set from a 0.
std::optional<std::int16_t> findVariable(const Game& game, const String& name);
std::optional<std::int16_t> findTimer(const Game& game, const String& name);

// Stores the low 16 bits of `value`, appending the name on first use. Without a current panorama
// a local name has nowhere to go and the value is dropped.
void setVariable(Game& game, const String& name, std::int32_t value);
void setTimer(Game& game, const String& name, std::int32_t value);

}  // namespace engine
