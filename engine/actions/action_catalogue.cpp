/*
 * Maps each action keyword to the way it is parsed. The table is searched in order by findEntry.
 * An entry with a parser of its own uses it; an entry with a null parser is a one-name action
 * handed to the shared parseNamedAction. parseAction dispatches on the current token.
 * findNamedActionKind returns only the one-name entries, so a keyword that findEntry finds can
 * still yield nullptr there.
 */
#include "engine/actions/action_catalogue.h"

#include "engine/actions/bare_actions.h"
#include "engine/actions/media.h"
#include "engine/actions/movement_actions.h"
#include "engine/actions/name_actions.h"
#include "engine/actions/named_action.h"
#include "engine/actions/view_actions.h"
#include "engine/language/parse_context.h"
#include "engine/state/cursor.h"

namespace engine {

namespace {

// These two wrappers give the one-name table an operation of the shape it stores. They differ only
// in the flag they pass to playSound.
void playEffect(Game& game, const String& name) {
    playSound(game, name, false);
}

void playVoice(Game& game, const String& name) {
    playSound(game, name, true);
}

using ActionParser = StatementPointer (*)(ParseContext& context);

// A keyword either has a parser of its own or is a one-name action, whose parser is shared and
// whose messages name the extension of the file the name stands for.
struct CatalogueEntry {
    NamedActionKind named;
    ActionParser parse;
};

// An entry built this way has no extension and no operation. Its NamedActionKind never reaches
// parseNamedAction, because the entry's parser is set, and findNamedActionKind skips it for the
// same reason.
constexpr NamedActionKind ownParser(const char* keyword) {
    return {keyword, nullptr, nullptr, ResourceKind::item};
}

// In the order the keywords are tested. `die` loads a saved game by the very operation `load` uses.
const CatalogueEntry kCatalogue[] = {
    {{"effect", ".RAW", playEffect, ResourceKind::sound}, nullptr},
    {{"voice", ".RAW", playVoice, ResourceKind::sound}, nullptr},
    {ownParser("journey"), parseJourney},
    {ownParser("position"), parsePosition},
    {{"flic", ".FLC", playPacedFilm, ResourceKind::film}, nullptr},
    {ownParser("face"), parseFace},
    {ownParser("turn"), parseTurn},
    {{"stopEffect", ".RAW", stopSound, ResourceKind::sound}, nullptr},
    {ownParser("animation"), parseAnimation},
    {ownParser("cyclicAnimation"), parseCyclicAnimation},
    {{"restAnimation", ".PAN", restAnimation, ResourceKind::animation}, nullptr},
    {{"removeAnimation", ".PAN", removeAnimation, ResourceKind::animation}, nullptr},
    {ownParser("inspect"), parseInspect},
    {{"get", ".MIC", getItem, ResourceKind::icon}, nullptr},
    {{"drop", ".MIC", dropItem, ResourceKind::item}, nullptr},
    {ownParser("dropIt"), parseDropIt},
    {{"destroy", ".MIC", destroyItem, ResourceKind::item}, nullptr},
    {{"icon", ".MIC", showIcon, ResourceKind::icon}, nullptr},
    {{"own", ".MIC", ownItem, ResourceKind::item}, nullptr},
    {{"load", ".SAV", loadGame, ResourceKind::savedGame}, nullptr},
    {ownParser("save"), parseSave},
    {{"die", ".SAV", loadGame, ResourceKind::savedGame}, nullptr},
    {ownParser("end"), parseEnd},
    {ownParser("leaveInventory"), parseLeaveInventory},
};

// Linear search by exact comparison, so "drop" does not match "dropIt". No keyword appears twice
// in the table, so the first match is the only one. An unknown word gives nullptr.
const CatalogueEntry* findEntry(const String& keyword) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (keyword == entry.named.keyword) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

StatementPointer parseAction(ParseContext& context) {
    const CatalogueEntry* entry = findEntry(context.token());
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->parse != nullptr) {
        return entry->parse(context);
    }
    return parseNamedAction(context, entry->named);
}

const NamedActionKind* findNamedActionKind(const String& keyword) {
    const CatalogueEntry* entry = findEntry(keyword);
    return entry != nullptr && entry->parse == nullptr ? &entry->named : nullptr;
}

}  // namespace engine
