#include "engine/shell/game.h"

#include "engine/actions/film/film_player.h"
#include "engine/actions/media.h"
#include "engine/actions/resource_path.h"
#include "engine/script/script.h"
#include "engine/shell/startup.h"
#include "engine/view/picture_loader.h"

namespace engine {

namespace {

std::unique_ptr<Icon>& defaultIconSlot() {
    static std::unique_ptr<Icon> icon;
    return icon;
}

}  // namespace

const Icon* defaultIcon() {
    std::unique_ptr<Icon>& slot = defaultIconSlot();
    if (!slot) {
        slot = loadIcon("default");
    }
    return slot.get();
}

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
    inventoryProgram = loadScript("invent");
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
    defaultIconSlot().reset();
    program = nullptr;
    inventoryProgram.reset();
    if (panoramaPixelsTarget == &panoramaPixels) {
        panoramaPixelsTarget = nullptr;
    }
}

}  // namespace engine
