#include "engine/state/game.h"

#include "engine/actions/film/film_player.h"
#include "engine/actions/media.h"
#include "engine/base/game_directories.h"
#include "engine/base/resource_path.h"
#include "engine/script/script.h"
#include "engine/view/picture_loader.h"

// The Game's construction plays the intro (sounds, films) and loads the inventory's script, so it
// stands above every subsystem, with the loop that runs the game.

namespace engine {

Game::Game(const String& gameName, std::int32_t gnomeBoxState, std::int32_t bunnyBoxState)
    : verbIcons(defaultIcon()) {
    static_cast<void>(gameName);
    backgroundStrips.setAllFlags(1);
    globalVariables.lookupOrAppend("globalBoxGnomeState") =
        static_cast<std::int16_t>(gnomeBoxState);
    globalVariables.lookupOrAppend("globalBoxBunnyState") =
        static_cast<std::int16_t>(bunnyBoxState);
    // The image kit knows no format but GIF, so there is nothing to switch off.
    panoramaPixelsTarget = &panoramaPixels;
    screen.setGraphicsMode();
    // The intro, which the player cannot skip. Each jingle plays on under the films that follow
    // it. The films stay open until the constructor ends and are closed, as locals are, in the
    // reverse order: "devanim", "presents", "pubanim1".
    FilmPlayer pubanim1(screen);
    FilmPlayer presents(screen);
    FilmPlayer devanim(screen);
    playSound(*this, "pubsnd1", false);
    pubanim1.open(resourcePath("pubanim1", ".FLC"));
    pubanim1.playPaced();
    presents.open(resourcePath("presents", ".FLC"));
    presents.playPaced();
    playSound(*this, "devsnd2", false);
    devanim.open(resourcePath("devanim", ".FLC"));
    devanim.playPaced();
    inventoryProgram = loadScript(kInventoryScript);
    heldItem = "default";
    previousVerb = verb;
    position = startPosition;
    for (const char* name : kVerbNames) {
        verbIconStore_.push_back(loadIcon(name));
        verbIcons.lookupOrAppend(name) = verbIconStore_.back().get();
    }
}

Game::~Game() {
    screen.setTextMode();
    heldIcon.reset();
    verbIconStore_.clear();
    releaseDefaultIcon();
    program = nullptr;
    inventoryProgram.reset();
    if (panoramaPixelsTarget == &panoramaPixels) {
        panoramaPixelsTarget = nullptr;
    }
}

}  // namespace engine
