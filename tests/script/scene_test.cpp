// Scripts in the main loop: each scene loads its position's script and runs its entry; the
// inventory reuses the script loaded with the Game; Esc ends the game; the host is asked between
// scenes that show no frame, and may end the game there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/actions/variables.h"
#include "engine/language/scramble.h"
#include "engine/loop/main_loop.h"
#include "engine/script/script.h"
#include "engine/state/game.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

class Scenes : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }
    void writeScript(const std::string& name, const std::string& text) {
        disk.write("INST/" + name + ".RCS", scrambleText(text));
    }
};

TEST_F(Scenes, TheInventoryReusesItsScriptAndEachPositionSceneLoadsItsOwn) {
    writeScript("invent", "r {} e { %globalOpened = %globalOpened + 1; %seen = 1; } f {}\n");
    writeScript("str", "r {} e { %globalEntered = %globalEntered + 1; } f { #frames = 99; }\n");
    script(
        "1 click right\n"  // the inventory verb
        "3 click left\n"   // opens the inventory
        "5 click right\n"  // the inventory verb again
        "7 click left\n"   // closes it
        "9 key esc\n");
    Game game("zeph", 1, 0);
    ASSERT_NE(game.inventoryProgram, nullptr);
    disk.write("INST/invent.RCS", "");  // the loaded script is the one that counts from now on
    mainLoop(game);
    EXPECT_EQ(game.quit, 1);
    EXPECT_EQ(game.program, nullptr);
    EXPECT_EQ(getVariable(game, "globalOpened"), 1);
    EXPECT_EQ(getVariable(game, "globalEntered"), 2);
    EXPECT_EQ(game.position, "str");
}

TEST_F(Scenes, TheHostIsAskedBetweenScenesThatShowNoFrame) {
    writeScript("invent", "r {} e {} f {}\n");
    std::vector<std::uint64_t> asked;
    bool end = false;
    setFramelessSceneObserver([&](std::uint64_t scenesInARow) {
        asked.push_back(scenesInARow);
        return end && scenesInARow == 3;
    });

    // Three scenes move on in their entry; the fourth shows a frame and moves on in the next
    // frame statement, so the count starts again; the fifth moves on in its entry, and the sixth
    // shows frames until Esc, which the host never hears of.
    writeScript("str",
                "r {} e { %globalScenes = %globalScenes + 1; "
                "if %globalScenes < 4 or %globalScenes == 5 position ( str ) ; } "
                "f { if %globalScenes == 4 { if %shown == 1 position ( str ) ; %shown = 1 ; } }\n");
    script("10 key esc\n");
    {
        Game game("zeph", 1, 0);
        mainLoop(game);
        EXPECT_EQ(game.quit, 1);
        EXPECT_EQ(getVariable(game, "globalScenes"), 6);
    }
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 2, 3, 1}));

    // A position that only ever moves to itself, and one whose frame statement always ends the
    // scene: the game goes on as its rules say until the host ends it.
    const char* loops[] = {
        "r {} e { %globalScenes = %globalScenes + 1; position ( str ) ; } f {}\n",
        "r {} e { %globalScenes = %globalScenes + 1; } f { end ( ) ; }\n",
    };
    end = true;
    for (const char* loop : loops) {
        asked.clear();
        writeScript("str", loop);
        script("");
        Game game("zeph", 1, 0);
        mainLoop(game);
        EXPECT_EQ(game.quit, 1) << loop;
        EXPECT_EQ(getVariable(game, "globalScenes"), 3) << loop;
        EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 2, 3})) << loop;
    }
    setFramelessSceneObserver({});
}

}  // namespace
}  // namespace engine
