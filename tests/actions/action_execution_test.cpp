// What running the actions does to the game: moves, turns, the cursor icon, and how their result
// codes end the statement sequences they stand in.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "engine/script/statement_parser.h"
#include "engine/state/cursor.h"
#include "engine/state/game.h"
#include "engine/view/view_operations.h"
#include "tests/actions/script_text.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::parseActionText;

// Each test starts with the verb icons written to the test disk, so that icon(talk) below has an
// icon whose first pixel can be compared with iconColour("talk").
class ActionExecution : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }

    // Parses one action, which must parse cleanly, and runs it.
    std::uint8_t run(Game& game, const char* text) {
        // The text is parsed on its own, so a message printed by the parser fails the test with
        // the text that caused it.
        testing_support::ParsedText parsed = parseActionText(text);
        EXPECT_EQ(parsed.printed, "") << text;
        // A null statement means the text was not recognised as an action. The test is failed here
        // and 0 is returned, so the caller's own checks still run.
        if (parsed.statement == nullptr) {
            ADD_FAILURE() << "nothing built from " << text;
            return 0;
        }
        return parsed.statement->execute(game);
    }

    // The bearings shown while `body` runs, one per presented frame.
    template <typename Body>
    std::vector<std::uint16_t> shownBearings(Game& game, Body body) {
        std::vector<std::uint16_t> seen;
        // The observer captures `seen` and `game` by reference and records the cursor bearing each
        // time a frame is presented while `body` runs.
        machine.display.setObserver(
            [&](const platform::Vga&, std::uint64_t) { seen.push_back(game.cursor.bearing); });
        body();
        // The observer is cleared before returning, so the display keeps no callback that refers
        // to the local vector after it goes out of scope.
        machine.display.setObserver({});
        return seen;
    }
};

// Without a bearing, position keeps the current one: 100 stays 100. With a bearing, the value is
// converted: 90 becomes 352, in the cursor and in the mouse alike. Both forms set sceneChange to 1
// and return kPositionChanged.
TEST_F(ActionExecution, PositionKeepsOrSetsTheBearing) {
    Game game("zeph", 1, 0);
    setBearing(game, 100);
    EXPECT_EQ(run(game, "position(hall);"), kPositionChanged);
    EXPECT_EQ(game.position, "hall");
    EXPECT_EQ(game.cursor.bearing, 100);
    EXPECT_EQ(game.sceneChange, 1);

    // sceneChange is reset so the second check sees only what the second action set.
    game.sceneChange = 0;
    EXPECT_EQ(run(game, "position(cellar,90);"), kPositionChanged);
    EXPECT_EQ(game.position, "cellar");
    EXPECT_EQ(game.cursor.bearing, 352);
    EXPECT_EQ(game.cursor.mouse.bearing(), 352);
    EXPECT_EQ(game.sceneChange, 1);
}

TEST_F(ActionExecution, JourneyTurnsToTheStartThenArrivesFacingTheEnd) {
    Game game("zeph", 1, 0);
    struct Case {
        std::uint16_t from;
        const char* text;
        std::size_t turningFrames;
        std::uint16_t firstStep;
    };
    // In the third case the first frame shows 9 and ten frames are expected, so the turn from 10
    // goes down by one per frame to the start. In every case the arrival bearing is 736, taken
    // from the end vector 180, whatever the starting bearing.
    const Case cases[] = {
        // Already facing the start: straight to the film, no turning.
        {352, "journey(90,walk,180,hall);", 0, 0},
        // Exactly half a turn away: toward the higher columns.
        {0, "journey(187.5,walk,180,hall);", 768, 1},
        {10, "journey(7.5,walk,180,hall);", 10, 9},
    };
    // The position is reset to "start" on each pass, so arriving at "hall" is visible. sceneChange
    // is reset so each case's own scene change is checked.
    for (const Case& c : cases) {
        setBearing(game, c.from);
        game.position = "start";
        game.sceneChange = 0;
        std::uint8_t result = 0;
        const auto seen = shownBearings(game, [&] { result = run(game, c.text); });
        EXPECT_EQ(result, kPositionChanged) << c.text;
        // ASSERT stops the case before front() is read, if the number of frames is wrong.
        ASSERT_EQ(seen.size(), c.turningFrames) << c.text;
        if (!seen.empty()) {
            EXPECT_EQ(seen.front(), c.firstStep) << c.text;
        }
        EXPECT_EQ(game.position, "hall") << c.text;
        EXPECT_EQ(game.cursor.bearing, 736) << c.text;
        EXPECT_EQ(game.sceneChange, 1) << c.text;
    }
}

// face sets an absolute bearing, so face(90) gives 352 from 100. turn changes the bearing relative
// to the current one, and 1535 with turn(15) wraps to 31. Neither presents a frame or sets
// sceneChange, and both return kGoOn.
TEST_F(ActionExecution, FaceAndTurnMoveTheViewAtOnce) {
    Game game("zeph", 1, 0);
    struct Case {
        std::uint16_t from;
        const char* text;
        std::uint16_t to;
    };
    const Case cases[] = {
        {100, "face(90);", 352}, {100, "face(0);", 1504},  {100, "turn(7.5);", 100},
        {100, "turn(0);", 68},   {1400, "turn(90);", 216}, {0, "turn(359.9);", 1503},
        {1535, "turn(15);", 31},
    };
    for (const Case& c : cases) {
        setBearing(game, c.from);
        game.sceneChange = 0;
        const auto seen = shownBearings(game, [&] { EXPECT_EQ(run(game, c.text), kGoOn); });
        EXPECT_TRUE(seen.empty()) << c.text;
        EXPECT_EQ(game.cursor.bearing, c.to) << c.text;
        EXPECT_EQ(game.sceneChange, 0) << c.text;
    }
}

// icon(talk) sets the verb, marks it as coming from hover and makes the talk icon the cursor icon.
// While the verb is "invent", icon(use) leaves it unchanged.
TEST_F(ActionExecution, IconShowsTheNamedCursorForThisFrame) {
    Game game("zeph", 1, 0);
    EXPECT_EQ(run(game, "icon(talk);"), kGoOn);
    EXPECT_EQ(game.verb, "talk");
    EXPECT_EQ(game.verbFromHover, 1);
    EXPECT_EQ(cursorIcon(game).pixels[0], iconColour("talk"));

    game.verb = "invent";
    run(game, "icon(use);");
    EXPECT_EQ(game.verb, "invent");
}

// inspect takes a timer name (#) or a variable name (%), returns kGoOn and creates no entry. "str"
// is the position a fresh Game starts at, as the saved-game tests also expect.
TEST_F(ActionExecution, InspectChangesNothing) {
    Game game("zeph", 1, 0);
    setBearing(game, 40);
    const auto variables = game.globalVariables.count();
    const auto timers = game.globalTimers.count();
    EXPECT_EQ(run(game, "inspect(#t);"), kGoOn);
    EXPECT_EQ(run(game, "inspect(%globalT);"), kGoOn);
    EXPECT_EQ(game.globalVariables.count(), variables);
    EXPECT_EQ(game.globalTimers.count(), timers);
    EXPECT_EQ(game.cursor.bearing, 40);
    EXPECT_EQ(game.position, "str");
    EXPECT_EQ(game.sceneChange, 0);
}

// A stop result ends the enclosing block even from a nested block or an if. The nested block
// leaves the assignment after it unrun as well.
TEST_F(ActionExecution, EndAndMovesStopTheirBlockButLeavingTheInventoryDoesNot) {
    struct Case {
        const char* block;
        std::uint8_t result;
        std::int16_t after;  // 1 when the statement after the action ran
    };
    const Case cases[] = {
        {"{ end(); %globalAfter = 1; }", kStopSequence, 0},
        {"{ { end(); } %globalAfter = 1; }", kStopSequence, 0},
        {"{ position(p); %globalAfter = 1; }", kPositionChanged, 0},
        {"{ journey(7.5,f,7.5,p); %globalAfter = 1; }", kPositionChanged, 0},
        {"{ leaveInventory(); %globalAfter = 1; }", kGoOn, 1},
        {"{ if 1 end(); %globalAfter = 1; }", kStopSequence, 0},
        {"{ effect(a); die(x); load(x); %globalAfter = 1; }", kGoOn, 1},
    };
    for (const Case& c : cases) {
        Game game("zeph", 1, 0);
        setBearing(game, 0);
        // The parser reads text in the form scrambleText produces, so each block is converted
        // before a ParseContext is made from it.
        const std::string stored = scrambleText(c.block);
        ParseContext context(stored);
        const StatementPointer block = parseStatement(context);
        ASSERT_TRUE(block && context.noError()) << c.block;
        EXPECT_EQ(block->execute(game), c.result) << c.block;
        // find gives 0 for a name never assigned, so 0 means the assignment after the action was
        // skipped.
        EXPECT_EQ(game.globalVariables.find("globalAfter"), c.after) << c.block;
    }
}

}  // namespace
}  // namespace engine
