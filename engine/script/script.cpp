/*
 * Connects a parsed script to the game's moments: arrival, every frame, pointing and clicking.
 * Hover and click both scan the objects in file order and pick the first whose region contains the
 * point and whose conditions hold. Overlapping objects are therefore decided by their order, and
 * an inactive object lets the ones after it show through.
 */
#include "engine/script/script.h"

#include "engine/script/language_statements.h"
#include "engine/state/cursor.h"

namespace engine {

ScriptObject::ScriptObject(const Region& region, std::unique_ptr<ConditionList> conditions,
                           StatementPointer action, String icon)
    : region_(region),
      conditions_(std::move(conditions)),
      action_(std::move(action)),
      icon_(std::move(icon)) {}

bool ScriptObject::conditionsHold(Game& game) {
    // An object without a condition list is always active.
    return !conditions_ || conditions_->hold(game);
}

std::uint8_t ScriptObject::run(Game& game) {
    return executeOrGoOn(action_, game);
}

std::uint8_t Script::runEntry(Game& game) {
    return executeOrGoOn(entryStatement, game);
}

std::uint8_t Script::runEveryFrame(Game& game) {
    return executeOrGoOn(frameStatement, game);
}

bool Script::hover(std::uint16_t y, std::uint16_t x, Game& game) {
    for (const auto& object : objects) {
        if (object->region().contains(y, x) && object->conditionsHold(game)) {
            showIcon(game, object->icon());
            return true;
        }
    }
    return false;
}

std::uint8_t Script::click(std::uint16_t y, std::uint16_t x, Game& game) {
    for (const auto& object : objects) {
        if (object->region().contains(y, x) && object->conditionsHold(game)) {
            return object->run(game);
        }
    }
    return kGoOn;
}

}  // namespace engine
