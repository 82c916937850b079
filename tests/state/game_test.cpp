/*
 * Tests of the Game state and the operations on it: construction and destruction switching the
 * video mode, the right-button verb cycle, the inventory toggle, the cursor icon, input read frame
 * by frame, and turning the view. SetUp writes the verb icons before each test builds its own
 * Game. Tests drive the fixture's emulated machine, counting display refreshes or feeding scripted
 * input by frame. Bearings run over a panorama of 1536 columns and wrap at its end.
 */
#include "engine/state/game.h"

#include <gtest/gtest.h>

#include "engine/loop/input.h"
#include "engine/state/cursor.h"
#include "engine/view/view_operations.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::GameFixture;

class GameTest : public GameFixture {
  protected:
    // Construction loads the nine verb icons, so they must be on disk before any Game is built.
    void SetUp() override { writeVerbIcons(); }
};

TEST_F(GameTest, ConstructionSetsEveryFieldInOrder) {
    Game game("zeph", 1, 0);
    // Constructing the game is enough to switch the video mode to graphics.
    EXPECT_EQ(machine.vga.mode(), platform::kModeGraphics);
    ASSERT_EQ(game.globalVariables.count(), 2u);
    EXPECT_EQ(game.globalVariables.entries()[0].name, "globalBoxGnomeState");
    EXPECT_EQ(game.globalVariables.entries()[0].value, 1);
    EXPECT_EQ(game.globalVariables.entries()[1].name, "globalBoxBunnyState");
    EXPECT_EQ(game.globalVariables.entries()[1].value, 0);
    ASSERT_EQ(game.verbIcons.count(), 9u);
    const char* order[] = {"move", "invent",  "use",  "get", "talk",
                           "drop", "examine", "load", "save"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(game.verbIcons.entries()[i].name, order[i]);
        EXPECT_EQ(game.verbIcons.entries()[i].value->pixels[0], iconColour(order[i]));
    }
    EXPECT_EQ(game.position, "str");
    EXPECT_EQ(game.verb, "default");
    EXPECT_EQ(game.previousVerb, "default");
    EXPECT_EQ(game.heldItem, "default");
    EXPECT_EQ(game.savedPosition, "unknown");
    EXPECT_EQ(game.holding, 0);
    EXPECT_EQ(game.inventoryMode, 0);
    EXPECT_EQ(game.cursor.bearing, 0);
    // The mouse starts at 768, half of 1536, while the cursor bearing starts at 0.
    EXPECT_EQ(game.cursor.mouse.bearing(), 768);
    EXPECT_TRUE(std::all_of(game.backgroundStrips.flags.begin(), game.backgroundStrips.flags.end(),
                            [](std::int32_t f) { return f == 1; }));
}

TEST_F(GameTest, DestructionReturnsToTextMode) {
    {
        Game game("zeph", 1, 0);
        // A held icon is loaded so that destruction with an icon in hand still ends in text mode.
        game.heldIcon = loadIcon("talk");
    }
    EXPECT_EQ(machine.vga.mode(), platform::kModeText);
}

TEST_F(GameTest, VerbCycleFollowsTheRightButtonRules) {
    Game game("zeph", 1, 0);
    struct Case {
        const char* verb;
        const char* held;
        std::int32_t holding;
        std::int32_t inventoryMode;
        const char* nextVerb;
        std::int32_t nextHolding;
    };
    // For example, default with a drill gives drill and holding 1, invent in inventory mode 1 with
    // a drill gives drill again, and talk stays talk.
    const Case cases[] = {
        {"default", "default", 0, 0, "invent", 0}, {"invent", "default", 0, 0, "default", 0},
        {"default", "drill", 0, 0, "drill", 1},    {"drill", "drill", 1, 0, "invent", 0},
        {"invent", "drill", 0, 0, "default", 0},   {"invent", "drill", 0, 1, "drill", 1},
        {"invent", "default", 0, 1, "default", 0}, {"talk", "default", 0, 0, "talk", 0},
    };
    for (const Case& c : cases) {
        game.verb = c.verb;
        game.heldItem = c.held;
        game.holding = c.holding;
        game.inventoryMode = c.inventoryMode;
        cycleVerb(game);
        EXPECT_EQ(game.verb, c.nextVerb) << c.verb << " holding " << c.held;
        EXPECT_EQ(game.holding, c.nextHolding) << c.verb << " holding " << c.held;
    }
}

TEST_F(GameTest, InventoryOpensAndClosesWithTheInventoryVerb) {
    Game game("zeph", 1, 0);
    game.position = "hall";
    game.verb = "invent";
    toggleInventory(game);
    EXPECT_EQ(game.position, "invent");
    EXPECT_EQ(game.savedPosition, "hall");
    EXPECT_EQ(game.inventoryMode, 1);
    EXPECT_EQ(game.sceneChange, 1);
    EXPECT_EQ(game.verb, "default");

    game.verb = "invent";
    toggleInventory(game);
    EXPECT_EQ(game.position, "hall");
    EXPECT_EQ(game.inventoryMode, 0);
    EXPECT_EQ(game.verb, "default");
}

TEST_F(GameTest, CursorIconFollowsHoverHandAndVerb) {
    Game game("zeph", 1, 0);
    writeIcon("drill", 1, 1, 77);
    game.heldItem = "drill";
    game.heldIcon = loadIcon("drill");
    game.holding = 1;
    game.verb = "drill";
    EXPECT_EQ(cursorIcon(game).pixels[0], 77);

    showIcon(game, "talk");  // hovering shows the object's icon even with an item in hand
    EXPECT_EQ(cursorIcon(game).pixels[0], iconColour("talk"));
    EXPECT_EQ(game.previousVerb, "drill");

    game.verbFromHover = 0;
    game.holding = 0;
    game.verb = "nosuchverb";
    EXPECT_EQ(cursorIcon(game).pixels[0], iconColour("default"));

    game.verb = "invent";
    showIcon(game, "talk");  // the inventory icon stays
    EXPECT_EQ(game.verb, "invent");
    EXPECT_EQ(game.verbFromHover, 0);
}

TEST_F(GameTest, InputStepReadsKeysAndButtonEdges) {
    script(
        "0 press left\n"
        "3 release left\n"
        "4 click right\n"
        "6 key x\n"
        "7 key p\n"
        "9 key esc\n"
        "12 key esc\n");
    Game game("zeph", 1, 0);
    std::vector<int> codes;
    for (int frame = 0; frame < 8; ++frame) {
        codes.push_back(inputStep(game));
        machine.vga.waitRetrace();
    }
    // Held for three frames, the left button clicks once. Frame 4 cycles the verb; P at frame 7
    // pauses until the next key, the Esc of frame 9, which is spent on ending the pause.
    EXPECT_EQ(codes, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game.verb, "invent");
    // The Esc of frame 9 went into ending the pause, so this step reports nothing.
    EXPECT_EQ(inputStep(game), 0);
    // Runs on to frame 12 so the second Esc, which no pause swallows, makes the step return 1.
    while (machine.display.frames() < 12) {
        machine.vga.waitRetrace();
    }
    EXPECT_EQ(inputStep(game), 1);
}

TEST_F(GameTest, TurnToTakesTheShorterWayOneColumnPerRefresh) {
    Game game("zeph", 1, 0);
    struct Case {
        std::uint16_t from;
        std::uint16_t to;
        std::vector<std::uint16_t> firstSteps;
        std::uint64_t refreshes;
    };
    // 10 to 1530 goes down through 0 in 16 steps (10 to 0, then 1535 to 1530); 0 to 768 is a tie
    // and goes upward in 768; 1535 to 1 wraps in 2; equal bearings take no refresh.
    const Case cases[] = {
        {10, 1530, {9, 8}, 16},
        {0, 768, {1, 2}, 768},
        {1535, 1, {0, 1}, 2},
        {300, 300, {}, 0},
    };
    for (const Case& c : cases) {
        setBearing(game, c.from);
        std::vector<std::uint16_t> seen;
        // One entry per refresh, so the count is the number of refreshes and the entries are the
        // columns stepped through.
        machine.display.setObserver(
            [&](const platform::Vga&, std::uint64_t) { seen.push_back(game.cursor.bearing); });
        turnTo(game, c.to);
        // Removed at once because it captures this iteration's seen vector by reference.
        machine.display.setObserver({});
        EXPECT_EQ(seen.size(), c.refreshes) << c.from << " to " << c.to;
        for (std::size_t k = 0; k < c.firstSteps.size() && k < seen.size(); ++k) {
            EXPECT_EQ(seen[k], c.firstSteps[k]) << c.from << " to " << c.to;
        }
        EXPECT_EQ(game.cursor.bearing, c.to);
        EXPECT_EQ(game.cursor.mouse.bearing(), c.to);
    }
}

TEST_F(GameTest, TurnByWrapsAroundThePanorama) {
    Game game("zeph", 1, 0);
    setBearing(game, 0);
    // 0 + 1535 = 1535, then 1535 + 2 = 1537 wraps to 1.
    turnBy(game, 1535);
    EXPECT_EQ(game.cursor.bearing, 1535);
    turnBy(game, 2);
    EXPECT_EQ(game.cursor.bearing, 1);
    EXPECT_EQ(machine.mouse.peek().x, 319);
}

TEST_F(GameTest, BearingsOffThePanoramaAreTakenModuloItsWidth) {
    Game game("zeph", 1, 0);
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {1535, 1535}, {1536, 0}, {1600, 64}, {3072, 0}, {65535, 1023}};
    for (const auto& [given, column] : cases) {
        setBearing(game, given);
        EXPECT_EQ(game.cursor.bearing, column) << given;
        EXPECT_EQ(game.cursor.mouse.bearing(), column) << given;
        game.screen.compose(game.panoramaPixels, game.cursor.bearing, 0, Icon{});
        setBearing(game, 10);
        turnBy(game, given);
        // turnBy reduces its amount the same way: from 10, turning by 65535 lands on (10 + 1023) %
        // 1536 = 1033.
        EXPECT_EQ(game.cursor.bearing, (10 + column) % kPanoramaWidth) << given;
    }
}

}  // namespace
}  // namespace engine
