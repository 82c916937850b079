/*
 * Routes each named variable or timer to one of four ValueTables: the Game's global pair for names
 * that begin with the prefix, otherwise the current panorama's local pair. A single template picks
 * the table and keeps it const when the game is const. The public getters, finders and setters
 * each pass their Kind to one shared helper, which reads, scans or writes that table.
 */
#include "engine/actions/variables.h"

#include <string_view>
#include <type_traits>

#include "engine/state/game.h"
#include "engine/view/panorama.h"

namespace engine {

namespace {

// Compared byte for byte with the start of the name, so "globalScore" is global but "GlobalScore"
// is not.
constexpr std::string_view kGlobalPrefix = "global";

enum class Kind { variable, timer };

// The table that holds `name`, as const as the game it is taken from; nothing for a local name
// while no panorama is current.
template <typename GameType, typename Table = std::conditional_t<std::is_const_v<GameType>,
                                                                 const ValueTable, ValueTable>>
Table* table(GameType& game, const String& name, Kind kind) {
    if (isGlobalName(name)) {
        return kind == Kind::variable ? &game.globalVariables : &game.globalTimers;
    }
    // Local names need a current panorama; the null returned here makes reads give 0 and writes do
    // nothing.
    if (game.panorama == nullptr) {
        return nullptr;
    }
    return kind == Kind::variable ? &game.panorama->localVariables : &game.panorama->localTimers;
}

std::int16_t get(const Game& game, const String& name, Kind kind) {
    const ValueTable* values = table(game, name, kind);
    // With no table the read is 0 and no table is touched.
    return values != nullptr ? values->find(name) : 0;
}

std::optional<std::int16_t> lookUp(const Game& game, const String& name, Kind kind) {
    if (const ValueTable* values = table(game, name, kind)) {
        // This scans the entries instead of calling find(), because only the scan can tell an
        // absent name from a stored 0.
        for (const auto& entry : values->entries()) {
            if (entry.name == name) {
                return entry.value;
            }
        }
    }
    return std::nullopt;
}

void set(Game& game, const String& name, std::int32_t value, Kind kind) {
    ValueTable* values = table(game, name, kind);
    if (values != nullptr) {
        // The cast keeps the low 16 bits: 70000 is stored as 4464 (70000 − 65536).
        values->lookupOrAppend(name) = static_cast<std::int16_t>(value);
    }
}

}  // namespace

bool isGlobalName(const String& name) {
    // substr clamps to the name's length, so a name shorter than the prefix, such as "glob",
    // simply compares unequal.
    return name.view().substr(0, kGlobalPrefix.size()) == kGlobalPrefix;
}

std::int16_t getVariable(const Game& game, const String& name) {
    return get(game, name, Kind::variable);
}

std::int16_t getTimer(const Game& game, const String& name) {
    return get(game, name, Kind::timer);
}

std::optional<std::int16_t> findVariable(const Game& game, const String& name) {
    return lookUp(game, name, Kind::variable);
}

std::optional<std::int16_t> findTimer(const Game& game, const String& name) {
    return lookUp(game, name, Kind::timer);
}

void setVariable(Game& game, const String& name, std::int32_t value) {
    set(game, name, value, Kind::variable);
}

void setTimer(Game& game, const String& name, std::int32_t value) {
    set(game, name, value, Kind::timer);
}

}  // namespace engine
