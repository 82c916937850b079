/*
 * Keeps the panorama's overlay animations in 30 slots looked up by name. findSlot answers the
 * first slot holding that name, finished or not, and start, rest and remove all go through it, so
 * a name is never started twice while its slot is held. A finished animation keeps its slot until
 * the next stepAnimations resets it, or until startAnimation puts a new animation there. Drawing
 * copies only the flagged animation strips among the 11 under the view and clears their flags, so
 * changed strips off the view stay pending until they come into view.
 */
#include "engine/state/game.h"
#include "engine/view/panorama.h"

namespace engine {

std::unique_ptr<Animation>* Panorama::findSlot(const String& name) {
    for (auto& slot : animationSlots) {
        if (slot && slot->name == name) {
            return &slot;
        }
    }
    return nullptr;
}

void Panorama::startAnimation(const String& name, bool cyclic) {
    if (findSlot(name) != nullptr) {
        return;  // running, or finished and not yet removed: never restarted
    }
    // Opening places frame 1 in the animation strips, so even an animation that finds no free
    // slot is drawn once.
    std::unique_ptr<Animation> animation;
    if (cyclic) {
        animation = std::make_unique<CyclicAnimation>(*this, name);
    } else {
        animation = std::make_unique<OneShotAnimation>(*this, name);
    }
    // A slot holding a finished animation counts as free. When every slot is busy, the new
    // animation is destroyed on return, but the strips it placed stay flagged.
    for (auto& slot : animationSlots) {
        if (!slot || slot->finished != 0) {
            slot = std::move(animation);
            return;
        }
    }
}

void Panorama::restAnimation(const String& name) {
    if (auto* slot = findSlot(name)) {
        (*slot)->rest();
    }
}

void Panorama::removeAnimation(const String& name) {
    if (auto* slot = findSlot(name)) {
        slot->reset();
    }
}

bool Panorama::isAnimationPlaying(const String& name) const {
    for (const auto& slot : animationSlots) {
        if (slot && slot->name == name) {
            return slot->finished == 0;
        }
    }
    return false;
}

void Panorama::drawPendingAnimationStrips(std::uint16_t bearing) {
    for (const int i : visibleStrips(bearing)) {
        if (animationStrips.flags[i] != 0) {
            drawStrip(owner.panoramaPixels, animationStrips, i);
            animationStrips.flags[i] = 0;
        }
    }
}

void Panorama::stepAnimations() {
    for (auto& slot : animationSlots) {
        if (!slot) {
            continue;
        }
        // An animation that sets finished during its step keeps its slot until the following pass
        // resets it, so isAnimationPlaying answers false for it in between.
        if (slot->finished != 0) {
            slot.reset();
        } else {
            slot->step();
        }
    }
}

void Panorama::destroyAllAnimations() {
    for (auto& slot : animationSlots) {
        slot.reset();
    }
}

}  // namespace engine
