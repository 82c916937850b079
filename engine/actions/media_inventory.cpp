#include "engine/actions/media.h"

// Until the inventory is built, items are names that nothing keeps.

namespace engine {

void ownItem(Game&, const String&) {}
void getItem(Game&, const String&) {}
void dropItem(Game&, const String&) {}
void dropHeldItem(Game&) {}
void destroyItem(Game&, const String&) {}
void leaveInventory(Game&) {}

}  // namespace engine
