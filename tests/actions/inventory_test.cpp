// The inventory and the hand, through the operations the script actions call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/media.h"
#include "engine/state/cursor.h"
#include "engine/state/game.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

// The fixture writes the verb icons in its constructor and holds one Game shared by a test's
// steps.
class Inventory : public testing_support::GameFixture {
  protected:
    Inventory() { writeVerbIcons(); }

    // Copies the inventory names in inventory order, so tables can compare whole lists.
    std::vector<std::string> items() const {
        std::vector<std::string> names;
        for (const String& item : game.inventory) {
            names.emplace_back(item.view());
        }
        return names;
    }
    // Reads a global variable, giving 0 for a name never set.
    std::int16_t box(const char* name) const { return game.globalVariables.find(name); }

    Game game{"zeph", 1, 0};
};

// Owning a name already owned adds nothing. Owning never takes an item in hand, so holding stays
// 0.
TEST_F(Inventory, OwnKeepsEachNameOnce) {
    ownItem(game, "key");
    ownItem(game, "rope");
    ownItem(game, "key");
    EXPECT_EQ(items(), (std::vector<std::string>{"key", "rope"}));
    EXPECT_EQ(game.holding, 0);
}

// The test icon for "key" is written 3 pixels wide. After get, the held icon is loaded from it,
// the verb becomes the item name, and cursorIcon returns that same held icon object.
TEST_F(Inventory, GetOwnsTakesInHandAndShowsTheItemsIcon) {
    writeIcon("key", 3, 3, 42);
    getItem(game, "key");
    EXPECT_EQ(items(), (std::vector<std::string>{"key"}));
    EXPECT_EQ(game.holding, 1);
    EXPECT_EQ(game.heldItem, "key");
    EXPECT_EQ(game.verb, "key");
    ASSERT_TRUE(game.heldIcon);
    EXPECT_EQ(game.heldIcon->width, 3);
    EXPECT_EQ(&cursorIcon(game), game.heldIcon.get());

    // The second get owns rope after key and replaces the item in hand.
    getItem(game, "rope");  // the key leaves the hand, not the inventory
    EXPECT_EQ(items(), (std::vector<std::string>{"key", "rope"}));
    EXPECT_EQ(game.heldItem, "rope");
}

// Getting a new item while one is held credits the box of the item held before. The gnome state
// goes from 1 to 2, or the bunny state from 0 to 1, and some names then own one more item after
// the new one. The rope row shows the starting values 1 and 0.
TEST_F(Inventory, GetCreditsTheBoxOfTheItemHeldBefore) {
    struct Case {
        const char* held;
        std::int16_t gnome;
        std::int16_t bunny;
        std::vector<std::string> owned;  // after get(x): x is owned before the box's items
    };
    const Case cases[] = {
        {"gnome", 2, 0, {"gnome", "x"}},
        {"bunny", 1, 1, {"bunny", "x"}},
        {"unignome", 2, 0, {"unignome", "x", "unicycle"}},
        {"carpnome", 2, 0, {"carpnome", "x", "toolbox"}},
        {"busknome", 2, 0, {"busknome", "x", "trumpet"}},
        {"drillnom", 2, 0, {"drillnom", "x", "drill"}},
        {"prtynome", 2, 0, {"prtynome", "x", "partyhat"}},
        {"bunyalrm", 1, 1, {"bunyalrm", "x", "alarm"}},
        {"bunydyna", 1, 1, {"bunydyna", "x", "alarm"}},
        {"timebuny", 1, 1, {"timebuny", "x", "alarm"}},
        {"Gnome", 1, 0, {"Gnome", "x"}},  // names compare exactly
        {"rope", 1, 0, {"rope", "x"}},
    };
    for (const Case& c : cases) {
        // A fresh Game for each case, so the box states start from their initial values every
        // time.
        Game fresh("zeph", 1, 0);
        getItem(fresh, c.held);
        getItem(fresh, "x");
        EXPECT_EQ(fresh.globalVariables.find("globalBoxGnomeState"), c.gnome) << c.held;
        EXPECT_EQ(fresh.globalVariables.find("globalBoxBunnyState"), c.bunny) << c.held;
        std::vector<std::string> owned;
        for (const String& item : fresh.inventory) {
            owned.emplace_back(item.view());
        }
        EXPECT_EQ(owned, c.owned) << c.held;
    }
}

// The first get credits nothing because the hand was empty. Putting the hand away and taking gnome
// back by the verb cycle does not run get, so the gnome state stays at 1.
TEST_F(Inventory, AnItemTakenInHandByTheVerbCycleCreditsNoBoxWhenNotHeld) {
    getItem(game, "gnome");
    cycleVerb(game);  // default: the hand is put away, the item stays named
    cycleVerb(game);  // back in hand by the cycle: nothing is loaded, nothing credited
    EXPECT_EQ(box("globalBoxGnomeState"), 1);
    EXPECT_EQ(game.heldItem, "gnome");
}

// With the inventory shown (mode 1), drop only empties the hand and the item stays owned, while
// destroy also removes it. With mode 0, drop removes it. When the hand was put away first, drop
// still removes the item but the held name and icon are kept.
TEST_F(Inventory, DropAndDestroy) {
    struct Case {
        const char* what;
        int inventoryMode;
        bool destroy;
        bool putAway;  // the hand emptied by the verb cycle first
        std::vector<std::string> owned;
        int holding;
        const char* held;
    };
    const Case cases[] = {
        {"drop the held item", 0, false, false, {"rope"}, 0, "default"},
        {"drop while the inventory is shown", 1, false, false, {"rope", "key"}, 0, "default"},
        {"destroy while the inventory is shown", 1, true, false, {"rope"}, 0, "default"},
        {"drop of the held item put away", 0, false, true, {"rope"}, 0, "key"},
    };
    for (const Case& c : cases) {
        Game fresh("zeph", 1, 0);
        ownItem(fresh, "rope");
        getItem(fresh, "key");
        // Setting holding to 0 stands for the hand being put away by the verb cycle, which keeps
        // heldItem and heldIcon.
        if (c.putAway) {
            fresh.holding = 0;
        }
        fresh.inventoryMode = c.inventoryMode;
        if (c.destroy) {
            destroyItem(fresh, "key");
        } else {
            dropItem(fresh, "key");
        }
        std::vector<std::string> owned;
        for (const String& item : fresh.inventory) {
            owned.emplace_back(item.view());
        }
        EXPECT_EQ(owned, c.owned) << c.what;
        EXPECT_EQ(fresh.holding, c.holding) << c.what;
        EXPECT_EQ(fresh.heldItem, c.held) << c.what;
        // Putting the hand away keeps the icon for the verb cycle to show again.
        EXPECT_EQ(fresh.heldIcon != nullptr, std::string(c.held) != "default") << c.what;
    }
}

// dropIt removes the held item from the inventory and sets both the held item and the verb back to
// "default".
TEST_F(Inventory, DropItLetsGoOfTheHeldItemAndLeaveInventoryGoesBack) {
    getItem(game, "key");
    dropHeldItem(game);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(game.heldItem, "default");
    EXPECT_EQ(game.verb, "default");

    // leaveInventory leaves mode 1, returns to the position stored in savedPosition, and marks a
    // scene change.
    game.inventoryMode = 1;
    game.savedPosition = "hall";
    leaveInventory(game);
    EXPECT_EQ(game.inventoryMode, 0);
    EXPECT_EQ(game.position, "hall");
    EXPECT_EQ(game.sceneChange, 1);
}

}  // namespace
}  // namespace engine
