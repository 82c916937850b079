#pragma once
// The game files a script names, for the tools that check a game's scripts against its files.
// The engine itself never collects them: it opens each file when it needs it.

#include <vector>

#include "engine/base/string.h"

namespace engine {

enum class ResourceKind {
    position,          // a position: its script (.RCS) and its panorama (.BOB)
    film,              // .FLC
    icon,              // .MIC, opened when it is shown or taken in hand
    animation,         // .PAN
    sound,             // .RAW
    savedGame,         // .SAV, read by load and die
    savedGameWritten,  // .SAV, written by save
    item,              // an inventory item: a name only, no file is opened for it
};

struct ResourceReference {
    ResourceKind kind;
    String name;
};

using ResourceReferences = std::vector<ResourceReference>;

}  // namespace engine
