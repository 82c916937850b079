/*
 * Holds the shared "default" icon in one function-local slot: loaded on the first defaultIcon
 * call, freed by releaseDefaultIcon, then loaded again on demand.
 */
#include "engine/state/game.h"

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

void releaseDefaultIcon() {
    defaultIconSlot().reset();
}

}  // namespace engine
