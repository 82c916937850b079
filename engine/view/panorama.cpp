#include "engine/view/panorama.h"

#include "engine/base/resource_path.h"
#include "engine/state/game.h"
#include "engine/view/picture_loader.h"

namespace engine {

Panorama::Panorama(Game& owner, const String& name) : owner(owner), pictureName(name) {
    animationStrips.setAllFlags(1);
}

// The animations go first: they refer to the strips that follow them.
Panorama::~Panorama() {
    destroyAllAnimations();
}

void Panorama::loadPicture(const String& name) {
    pictureName = name;
    const String path = resourcePath(name, ".BOB");
    animationStrips.setAllFlags(0);
    destroyAllAnimations();
    localVariables.clear();
    localTimers.clear();
    const bool newColours = loadPanoramaPicture(path, owner.screen.palette());
    for (int i = 0; i < kStripCount; ++i) {
        snapshotStrip(owner.panoramaPixels, owner.backgroundStrips, i);
    }
    // Converting the palette again when no picture brought new colours would darken the old ones
    // fourfold; only a colour table that arrived is installed.
    if (newColours) {
        owner.paletteChanged = 1;
    }
    for (int i = 0; i < kStripCount; ++i) {
        drawStrip(owner.panoramaPixels, owner.backgroundStrips, i);
    }
}

}  // namespace engine
