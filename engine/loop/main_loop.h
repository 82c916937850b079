#pragma once
// Scene after scene, and inside a scene frame after frame at one frame every 6 hundredths.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/string.h"
#include "engine/script/region.h"

namespace engine {

class Game;

// Returns when the game's quit flag is set.
void mainLoop(Game& game);
// Runs frames until one ends with a code other than 0 (the input step's codes), and returns it.
int frameLoop(Game& game);

// Called after each frame has been shown, for programs that watch a game (the replay tool).
using FrameObserver = std::function<void(const Game&)>;
void setFrameObserver(FrameObserver observer);

// Called after each scene that showed no frame, with how many such scenes have come in a row.
// A position whose entry statement moves to itself, or whose every-frame statement always ends
// the scene, goes from scene to scene without ever reading the keyboard: this is where the host
// keeps control of it. Returning true ends the game as Esc would; while it returns false (or
// none is set) the game goes on exactly as its scripts say.
using FramelessSceneObserver = std::function<bool(std::uint64_t scenesInARow)>;
void setFramelessSceneObserver(FramelessSceneObserver observer);

// One object of the current script as the player would find it now: where it is, its cursor
// icon and whether its conditions hold (evaluated without effects: an `intro` query counts 0).
struct ObjectFacts {
    Region region;
    String icon;
    bool active = false;
};
std::vector<ObjectFacts> currentObjects(Game& game);

// For programs that show an author the current script's objects: called after each frame has
// been shown (after the FrameObserver), with the objects in file order.
using ObjectsObserver = std::function<void(const Game&, const std::vector<ObjectFacts>&)>;
void setObjectsObserver(ObjectsObserver observer);

// Asked after each frame has been shown: true restarts the current position as arriving there
// again would (its script and picture read afresh, its entry statement run; in the inventory, the
// inventory's script). Without one, or while it answers false, nothing changes.
using RestartRequest = std::function<bool()>;
void setRestartRequest(RestartRequest request);

}  // namespace engine
