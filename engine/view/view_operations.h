#pragma once
// Turning the view: the bearing is the panorama column at the view's left edge.

#include <cstdint>

namespace engine {

class Game;

// The bearing becomes b, and the turning mouse measures its next motion from there.
void setBearing(Game& game, std::uint16_t bearing);
// Turns by d columns (0 to 1535), wrapping around the panorama.
void turnBy(Game& game, std::uint16_t columns);
// Turns one column per display refresh, the shorter way (right on a tie), showing every step
// with the "move" cursor. Nothing else runs meanwhile.
void turnTo(Game& game, std::uint16_t bearing);

}  // namespace engine
