// What each action parser builds from its tokens, and the result code the built statement gives.
#include <string>

#include <gtest/gtest.h>

#include "engine/actions/action_catalogue.h"
#include "engine/actions/bare_actions.h"
#include "engine/actions/movement_actions.h"
#include "engine/actions/name_actions.h"
#include "engine/actions/named_action.h"
#include "engine/actions/view_actions.h"
#include "engine/state/game.h"
#include "tests/actions/script_text.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::parseActionText;
using testing_support::ParsedText;

// The fields of whatever action was built, in one line, so that a table can say what it expects.
std::string describe(const Statement* statement) {
    // A null pointer, which the parse gives for text that is not an action, is described as
    // "nothing".
    if (statement == nullptr) {
        return "nothing";
    }
    // NamedAction is checked first and covers every one-name action, effect through die. Its kind
    // carries the keyword, so a different keyword shows up in the description.
    if (auto* a = dynamic_cast<const NamedAction*>(statement)) {
        return std::string(a->kind().keyword) + " " + a->name().text();
    }
    // Journey fields appear in parse order: start bearing, film name, end bearing and position
    // name.
    if (auto* a = dynamic_cast<const JourneyAction*>(statement)) {
        return "journey " + std::to_string(a->start()) + " " + a->film().text() + " " +
               std::to_string(a->end()) + " " + a->position().text();
    }
    // A position without a bearing shows -1, which the execution test shows keeps the current
    // bearing.
    if (auto* a = dynamic_cast<const PositionAction*>(statement)) {
        return std::string("position ") + a->position().text() + " " + std::to_string(a->bearing());
    }
    if (auto* a = dynamic_cast<const FaceAction*>(statement)) {
        return "face " + std::to_string(a->bearing());
    }
    if (auto* a = dynamic_cast<const TurnAction*>(statement)) {
        return "turn " + std::to_string(a->amount());
    }
    // animation and cyclicAnimation build the same type, told apart by cyclic(), printed as 0 or
    // 1.
    if (auto* a = dynamic_cast<const AnimationAction*>(statement)) {
        return std::string("animation ") + a->name().text() + " " + std::to_string(a->cyclic());
    }
    if (auto* a = dynamic_cast<const SaveAction*>(statement)) {
        return std::string("save ") + a->name().text();
    }
    if (auto* a = dynamic_cast<const InspectAction*>(statement)) {
        return std::string("inspect ") + a->name().text();
    }
    if (dynamic_cast<const DropItAction*>(statement) != nullptr) {
        return "dropIt";
    }
    if (dynamic_cast<const LeaveInventoryAction*>(statement) != nullptr) {
        return "leaveInventory";
    }
    if (dynamic_cast<const EndAction*>(statement) != nullptr) {
        return "end";
    }
    // Any other statement type the parser returns is reported rather than skipped, so the table
    // fails on it.
    return "unknown statement";
}

TEST(ActionStatements, ParsersBuildTheirStatementAndStopAfterTheSemicolon) {
    struct Case {
        const char* text;
        const char* built;
        // An empty `next` means the current token is not checked for that case.
        const char* next;  // the current token once the parser has returned
        bool error;
    };
    // Bearings show as the converted values: 90 is 352, 180 is 736, 0 is 1504, 7.5 is 0 and 359.9
    // is 1503.
    const Case cases[] = {
        {"effect(boom); next", "effect boom", "next", false},
        {"voice(hello); next", "voice hello", "next", false},
        {"flic(crash); next", "flic crash", "next", false},
        {"stopEffect(boom); next", "stopEffect boom", "next", false},
        {"restAnimation(fan); next", "restAnimation fan", "next", false},
        {"removeAnimation(fan); next", "removeAnimation fan", "next", false},
        {"get(key); next", "get key", "next", false},
        {"drop(key); next", "drop key", "next", false},
        {"destroy(key); next", "destroy key", "next", false},
        {"icon(talk); next", "icon talk", "next", false},
        {"own(key); next", "own key", "next", false},
        {"load(game1); next", "load game1", "next", false},
        {"die(dead); next", "die dead", "next", false},
        {"journey(90,walk,180,hall); next", "journey 352 walk 736 hall", "next", false},
        {"position(hall); next", "position hall -1", "next", false},
        {"position(hall,90); next", "position hall 352", "next", false},
        {"face(0); next", "face 1504", "next", false},
        {"turn(7.5); next", "turn 0", "next", false},
        {"turn(359.9); next", "turn 1503", "next", false},
        {"animation(fan); next", "animation fan 0", "next", false},
        {"cyclicAnimation(fan); next", "animation fan 1", "next", false},
        {"save(game1); next", "save game1", "next", false},
        {"inspect(#t); next", "inspect t", "next", false},
        {"inspect(%v); next", "inspect v", "next", false},
        {"dropIt(); next", "dropIt", "next", false},
        {"leaveInventory(); next", "leaveInventory", "next", false},
        {"end(); next", "end", "next", false},
        // Reported faults still build the statement from the tokens that stood there.
        {"effect(12);", "effect 12", "", true},
        {"face(x);", "face 1504", "", true},
        {"journey(x,12,y,3);", "journey 1504 12 1504 3", "", true},
        // A missing ';' swallows the next statement's first token.
        {"effect(boom) position(p);", "effect boom", "(", true},
        // Not an action: nothing built, nothing consumed.
        {"Effect(boom);", "nothing", "Effect", false},
        {"user();", "nothing", "user", false},
        {"{", "nothing", "{", false},
    };
    for (const Case& c : cases) {
        const ParsedText parsed = parseActionText(c.text);
        EXPECT_EQ(describe(parsed.statement.get()), c.built) << c.text;
        // The check is skipped for texts whose parse ran to the end of the text.
        if (*c.next != '\0') {
            EXPECT_EQ(parsed.nextToken, c.next) << c.text;
        }
        // A case expects a message exactly when `error` is set. The printed text is appended to
        // help read a failure.
        EXPECT_EQ(!parsed.printed.empty(), c.error) << c.text << ": " << parsed.printed;
    }
}

// die and load are looked up in the catalogue and share one operation. Lookup is exact in case,
// and journey, which has its own parser, is not in the catalogue.
TEST(ActionStatements, DieAndLoadCallTheSameOperation) {
    const NamedActionKind* die = findNamedActionKind("die");
    const NamedActionKind* load = findNamedActionKind("load");
    ASSERT_NE(die, nullptr);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(die->operation, load->operation);
    EXPECT_EQ(findNamedActionKind("journey"), nullptr);
    EXPECT_EQ(findNamedActionKind("Die"), nullptr);
}

class ActionResults : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }
};

// All cases run one after another on one Game, so each action runs on the state the previous ones
// left.
TEST_F(ActionResults, OnlyMovesAndEndStopTheSequence) {
    Game game("zeph", 1, 0);
    struct Case {
        const char* text;
        std::uint8_t result;
    };
    const Case cases[] = {
        {"effect(a);", kGoOn},
        {"voice(a);", kGoOn},
        {"flic(a);", kGoOn},
        {"stopEffect(a);", kGoOn},
        {"restAnimation(a);", kGoOn},
        {"removeAnimation(a);", kGoOn},
        {"get(a);", kGoOn},
        {"drop(a);", kGoOn},
        {"destroy(a);", kGoOn},
        {"icon(a);", kGoOn},
        {"own(a);", kGoOn},
        {"load(a);", kGoOn},
        {"die(a);", kGoOn},
        {"face(90);", kGoOn},
        {"turn(90);", kGoOn},
        {"animation(a);", kGoOn},
        {"cyclicAnimation(a);", kGoOn},
        {"inspect(%a);", kGoOn},
        {"save(a);", kGoOn},
        {"dropIt();", kGoOn},
        {"leaveInventory();", kGoOn},
        {"end();", kStopSequence},
        {"position(p);", kPositionChanged},
        {"journey(7.5,f,7.5,p);", kPositionChanged},
    };
    // ASSERT stops the test at the first text that builds nothing, before execute would be called
    // through a null pointer.
    for (const Case& c : cases) {
        ParsedText parsed = parseActionText(c.text);
        ASSERT_NE(parsed.statement, nullptr) << c.text;
        EXPECT_EQ(parsed.statement->execute(game), c.result) << c.text;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Gives each resource kind a word for the expected strings below. Every enumerator is named in the
// switch.
const char* kindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::position:
            return "position";
        case ResourceKind::film:
            return "film";
        case ResourceKind::icon:
            return "icon";
        case ResourceKind::animation:
            return "animation";
        case ResourceKind::sound:
            return "sound";
        case ResourceKind::savedGame:
            return "savedGame";
        case ResourceKind::savedGameWritten:
            return "savedGameWritten";
        case ResourceKind::item:
            return "item";
    }
    // Reached only for a value that matches none of the enumerators.
    return "?";
}

// Each statement reports the files it uses, with their kinds. Actions without a name report none.
TEST(ActionStatements, NameTheFilesTheyUse) {
    struct Case {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {"effect(a);", "sound a"},
        {"voice(a);", "sound a"},
        {"stopEffect(a);", "sound a"},
        {"flic(a);", "film a"},
        {"restAnimation(a);", "animation a"},
        {"removeAnimation(a);", "animation a"},
        {"animation(a);", "animation a"},
        {"cyclicAnimation(a);", "animation a"},
        {"get(a);", "icon a"},
        {"icon(a);", "icon a"},
        {"drop(a);", "item a"},
        {"destroy(a);", "item a"},
        {"own(a);", "item a"},
        {"load(a);", "savedGame a"},
        {"die(a);", "savedGame a"},
        {"save(a);", "savedGameWritten a"},
        {"journey(0,walk,0,hall);", "film walk, position hall"},
        {"position(hall,9);", "position hall"},
        {"face(9);", ""},
        {"turn(9);", ""},
        {"inspect(%a);", ""},
        {"dropIt();", ""},
        {"leaveInventory();", ""},
        {"end();", ""},
    };
    for (const Case& c : cases) {
        const ParsedText parsed = parseActionText(c.text);
        ASSERT_NE(parsed.statement, nullptr) << c.text;
        // A fresh list for each statement, so names from earlier cases never mix in.
        ResourceReferences references;
        parsed.statement->collectResources(references);
        std::string names;
        // Names are joined with ", " in the order collectResources adds them. For journey that is
        // the film, then the position.
        for (const ResourceReference& r : references) {
            names +=
                (names.empty() ? "" : ", ") + std::string(kindName(r.kind)) + " " + r.name.text();
        }
        EXPECT_EQ(names, c.names) << c.text;
    }
}

}  // namespace
}  // namespace engine
