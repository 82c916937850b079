#include <string>

#include "engine/actions/media.h"
#include "engine/base/binary_file.h"
#include "engine/base/binary_record.h"
#include "engine/base/resource_path.h"
#include "engine/state/game.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"

// A saved game is twelve fields of the Game, in a fixed order, with the binary record primitives:
// position, global variables, global timers, inventory, the reserved list, verb, previous verb,
// hover flag, inventory flag, saved position, holding flag, held item.

namespace engine {

namespace {

// Everything a saved game holds, read whole before any of it reaches the Game.
struct SavedState {
    String position;
    ValueTable globalVariables;
    ValueTable globalTimers;
    StringList inventory;
    StringList reservedList;
    String verb;
    String previousVerb;
    std::int32_t verbFromHover = 0;
    std::int32_t inventoryMode = 0;
    String savedPosition;
    std::int32_t holding = 0;
    String heldItem;
};

bool writeFields(BinaryFile& file, const Game& game) {
    bool complete = writeString(file, game.position);
    complete = writeValueTable(file, game.globalVariables) && complete;
    complete = writeValueTable(file, game.globalTimers) && complete;
    complete = writeStringList(file, game.inventory) && complete;
    complete = writeStringList(file, StringList()) && complete;  // reserved: always empty
    complete = writeString(file, game.verb) && complete;
    complete = writeString(file, game.previousVerb) && complete;
    complete = writeInt32(file, game.verbFromHover) && complete;
    complete = writeInt32(file, game.inventoryMode) && complete;
    complete = writeString(file, game.savedPosition) && complete;
    complete = writeInt32(file, game.holding) && complete;
    complete = writeString(file, game.heldItem) && complete;
    return complete;
}

// Whether the file holds all twelve fields whole, learnt without keeping any of them.
bool holdsEveryField(BinaryFile& file) {
    RecordWalker fields(file);
    return fields.string() && fields.valueTable() && fields.valueTable() && fields.stringList() &&
           fields.stringList() && fields.string() && fields.string() && fields.int32() &&
           fields.int32() && fields.string() && fields.int32() && fields.string();
}

// Stops at the first field the file cannot give whole; the readers never reach past its end.
bool readFields(BinaryFile& file, SavedState& state) {
    return readString(file, state.position) && readValueTable(file, state.globalVariables) &&
           readValueTable(file, state.globalTimers) && readStringList(file, state.inventory) &&
           readStringList(file, state.reservedList) && readString(file, state.verb) &&
           readString(file, state.previousVerb) && readInt32(file, state.verbFromHover) &&
           readInt32(file, state.inventoryMode) && readString(file, state.savedPosition) &&
           readInt32(file, state.holding) && readString(file, state.heldItem);
}

void report(const String& path, const char* what) {
    platform::reportProblem("vrama: saved game " + std::string(path.view()) + " " + what);
}

// The file beside the saved game that a new save is written to first.
String besidePath(const String& path) {
    String beside(path);
    beside.erase(beside.length() - 4, 4);
    beside.append(".$$$");
    return beside;
}

}  // namespace

void saveGame(Game& game, const String& name) {
    const String path = resourcePath(name, ".SAV");
    const String beside = besidePath(path);
    platform::dos::FileSystem* files = platform::context().files;
    // The previous saved game is replaced only by a complete new one, and in one step: a disk
    // that fills up half-way, or a game killed while it saves, must not cost the player the game
    // saved before.
    bool written = false;
    {
        BinaryFile file(beside, BinaryFile::Mode::write);
        written = file.valid() && writeFields(file, game);
    }
    if (files == nullptr) {
        return;
    }
    if (!written) {
        files->remove(beside.view());
        report(path, "could not be written; the previous one is kept");
        return;
    }
    if (files->replace(beside.view(), path.view()) != platform::dos::Error::none) {
        files->remove(beside.view());
        report(path, "cannot be replaced; the previous one is kept");
    }
}

void loadGame(Game& game, const String& name) {
    dropHeldItem(game);
    const String path = resourcePath(name, ".SAV");
    SavedState state;
    {
        BinaryFile file(path);
        if (!file.valid()) {
            report(path, "cannot be opened; the game goes on");
            return;
        }
        // A damaged file is found out before its records are held: a file of many tiny records
        // would otherwise take several times its size in memory only to be refused.
        if (!holdsEveryField(file)) {
            report(path, "is damaged or cut short; the game goes on");
            return;
        }
        file.seek(0);
        if (!readFields(file, state)) {
            report(path, "is damaged or cut short; the game goes on");
            return;
        }
    }
    game.position = state.position;
    game.globalVariables = std::move(state.globalVariables);
    game.globalTimers = std::move(state.globalTimers);
    game.inventory = std::move(state.inventory);
    game.reservedList = std::move(state.reservedList);
    game.verb = state.verb;
    game.previousVerb = state.previousVerb;
    game.verbFromHover = state.verbFromHover;
    game.inventoryMode = state.inventoryMode;
    game.savedPosition = state.savedPosition;
    game.holding = state.holding;
    game.heldItem = state.heldItem;
    if (game.holding == 1) {
        getItem(game, state.heldItem);
    }
    game.sceneChange = 1;
    game.keepPanorama = 1;
    stopAllSounds();
}

}  // namespace engine
