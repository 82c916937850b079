#pragma once
// Pointer motion in window pixels turned into whole mouse driver units at the player's
// sensitivity. Fractions are carried to the next motion, so that slow movements still add up
// and moving back and forth by the same amount returns to the same place.

#include <cstdint>
#include <utility>

namespace platform::sdl {

class RelativeMotion {
  public:
    explicit RelativeMotion(double sensitivity) : sensitivity_(sensitivity) {}

    // Adds pointer motion; returns the whole driver units it completes.
    std::pair<int, int> add(int dx, int dy);
    // Forgets carried fractions (the mouse was released).
    void reset() { x_ = y_ = Axis{}; }

  private:
    // The units delivered are always the whole part of all pixels moved times the sensitivity,
    // worked out afresh each time, so rounding errors cannot pile up.
    struct Axis {
        std::int64_t pixels = 0;
        std::int64_t delivered = 0;
    };
    int step(Axis& axis, int pixels) const;

    double sensitivity_;
    Axis x_;
    Axis y_;
};

}  // namespace platform::sdl
