#pragma once
// Lets a program that watches a game (the replay tool) see every action as it starts, and every
// intro film the scripts ask for, to check that a recorded play exercises the whole catalogue.
// Nothing in the game reads it.

#include <cstdint>
#include <functional>

#include "engine/base/string.h"

namespace engine {

// The keyword as scripts write it and its name argument (empty for actions that take none;
// the film name for `journey`, the position for `position`, the bearing's column for `face` and
// `turn`; "intro" with the film's name for the intro query).
using ActionObserver = std::function<void(const char* keyword, const String& argument)>;
void setActionObserver(ActionObserver observer);

void reportAction(const char* keyword, const String& argument = String());
// A number argument is written out only when someone watches: `turn` runs in frame statements.
void reportAction(const char* keyword, std::int32_t argument);

}  // namespace engine
