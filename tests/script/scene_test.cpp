// Scripts in the main loop: each scene loads its position's script and runs its entry; the
// inventory reuses the script loaded with the Game; Esc ends the game.
#include <gtest/gtest.h>

#include "engine/actions/variables.h"
#include "engine/loop/main_loop.h"
#include "engine/script/scramble.h"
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

}  // namespace
}  // namespace engine
