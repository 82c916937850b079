#pragma once
// The position currently shown: its picture name, its local variables and timers, its overlay
// animations and the strips they have drawn into.

#include <array>
#include <memory>

#include "engine/base/name_table.h"
#include "engine/base/string.h"
#include "engine/state/strip.h"
#include "engine/view/overlay_animation.h"

namespace engine {

class Game;

inline constexpr int kAnimationSlotCount = 30;

class Panorama {
  public:
    // Reads no file: the first loadPicture does.
    Panorama(Game& owner, const String& name);
    ~Panorama();

    // Loads the position's picture (name, ".BOB") into the game's panorama, makes the clean strip
    // copy and draws it, and starts the position afresh: no animations, no local variables or
    // timers. A picture that cannot be read leaves the previous pixels.
    void loadPicture(const String& name);

    // The 30 animation slots. Names compare exactly, the first slot from 0 that matches counts.
    void startAnimation(const String& name, bool cyclic);
    void restAnimation(const String& name);
    void removeAnimation(const String& name);
    bool isAnimationPlaying(const String& name) const;
    // Draws the flagged animation strips under the view and clears their flags.
    void drawPendingAnimationStrips(std::uint16_t bearing);
    // Removes finished animations and steps the others, slot by slot.
    void stepAnimations();
    void destroyAllAnimations();

    Game& owner;
    std::array<std::unique_ptr<Animation>, kAnimationSlotCount> animationSlots;
    StripSet animationStrips;
    ValueTable localVariables;
    ValueTable localTimers;
    String pictureName;

  private:
    std::unique_ptr<Animation>* findSlot(const String& name);
};

}  // namespace engine
