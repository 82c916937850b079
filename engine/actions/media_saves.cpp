#include "engine/actions/media.h"

// Until saved games are built, nothing is written and nothing is read.

namespace engine {

void saveGame(Game&, const String&) {}
void loadGame(Game&, const String&) {}

}  // namespace engine
