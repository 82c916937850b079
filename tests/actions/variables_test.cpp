// Variables and timers: the scope a name chooses, reading without adding, 16-bit storage.
#include "engine/actions/variables.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/state/game.h"
#include "engine/view/panorama.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

// Writes the verb icons before every test, ahead of the Game that each test builds.
class Variables : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }
};

TEST_F(Variables, TheNameChoosesTheScope) {
    struct Case {
        const char* name;
        bool global;
    };
    // Only names that begin with exactly "global" in lowercase are global. That includes "global"
    // alone, but not "Global1", "myglobal", "glob" or the empty name.
    const std::vector<Case> cases = {
        {"global", true},   {"globalDoor", true}, {"globalBoxGnomeState", true},
        {"Global1", false}, {"myglobal", false},  {"door", false},
        {"glob", false},    {"", false},
    };
    Game game("zeph", 1, 0);
    Panorama panorama(game, "str");
    game.panorama = &panorama;
    for (const Case& c : cases) {
        EXPECT_EQ(isGlobalName(c.name), c.global) << c.name;
        setVariable(game, c.name, 11);
        setTimer(game, c.name, 22);
        // The value must be in the table of the scope that the name chose.
        const ValueTable& variables = c.global ? game.globalVariables : panorama.localVariables;
        const ValueTable& timers = c.global ? game.globalTimers : panorama.localTimers;
        EXPECT_EQ(variables.find(c.name), 11) << c.name;
        EXPECT_EQ(timers.find(c.name), 22) << c.name;
        EXPECT_EQ(getVariable(game, c.name), 11) << c.name;
        EXPECT_EQ(getTimer(game, c.name), 22) << c.name;
    }
    game.panorama = nullptr;
}

TEST_F(Variables, ReadingAddsNothingAndValuesKeepSixteenBits) {
    Game game("zeph", 1, 0);
    Panorama panorama(game, "str");
    game.panorama = &panorama;
    EXPECT_EQ(getVariable(game, "score"), 0);
    EXPECT_EQ(getTimer(game, "globalClock"), 0);
    // Reading names that were never set returned 0 and added no entries.
    EXPECT_EQ(panorama.localVariables.count(), 0u);
    EXPECT_EQ(game.globalTimers.count(), 0u);
    // A new game already holds 1 for this name, while the name next to it reads 0.
    EXPECT_EQ(getVariable(game, "globalBoxGnomeState"), 1);
    EXPECT_EQ(getVariable(game, "globalBoxBunnyState"), 0);

    setVariable(game, "score", 40000);
    // Values are stored in 16 bits: 40000 − 65536 = −25536.
    EXPECT_EQ(getVariable(game, "score"), -25536);
    setTimer(game, "t", -5);
    // decrementPositive leaves a negative timer as it is, so −5 stays −5.
    panorama.localTimers.decrementPositive();
    EXPECT_EQ(getTimer(game, "t"), -5);

    // The next picture forgets the local names, not the global ones.
    setVariable(game, "globalScore", 3);
    panorama.loadPicture("str");
    EXPECT_EQ(getVariable(game, "score"), 0);
    EXPECT_EQ(getVariable(game, "globalScore"), 3);
    game.panorama = nullptr;
}

TEST_F(Variables, WithoutAPanoramaLocalNamesReadZeroAndKeepNothing) {
    Game game("zeph", 1, 0);
    // With no panorama, a local name keeps nothing and reads 0, while global names still work.
    setVariable(game, "door", 4);
    EXPECT_EQ(getVariable(game, "door"), 0);
    setVariable(game, "globalDoor", 4);
    EXPECT_EQ(getVariable(game, "globalDoor"), 4);
}

}  // namespace
}  // namespace engine
