// Saved games: the twelve fields byte for byte, loading them back, files that are missing, cut
// short or cannot be written, and a game killed while it saves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/media.h"
#include "engine/state/game.h"
#include "engine/view/view_operations.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "tests/support/child_process.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using namespace std::string_literals;

// The four bytes of v, lowest first: le32(3) is 03 00 00 00.
std::string le32(std::uint32_t v) {
    std::string bytes;
    for (int b = 0; b < 4; ++b) {
        bytes += static_cast<char>((v >> (8 * b)) & 0xff);
    }
    return bytes;
}
// A length prefix that counts the terminating NUL, then the text and the NUL. str("hall") is 05 00
// 00 00, then "hall", then 00: nine bytes.
std::string str(const std::string& text) {
    return le32(static_cast<std::uint32_t>(text.size() + 1)) + text + '\0';
}
// A name as str writes it, then a 16-bit value low byte first. For -2 that is fe ff.
std::string value(const std::string& name, std::int16_t v) {
    return str(name) + static_cast<char>(v & 0xff) + static_cast<char>((v >> 8) & 0xff);
}

// The constructor writes the verb icons plus 3-pixel-wide icons for key and unignome, so that
// getItem and loadGame can load a held icon for either.
class SavedGame : public testing_support::GameFixture {
  protected:
    SavedGame() {
        writeVerbIcons();
        writeIcon("key", 3, 3, 40);
        writeIcon("unignome", 3, 3, 41);
    }
    // stderr is captured around loadGame so tests can look for the file errors it prints, or check
    // that none were printed.
    std::string loadCapturingErrors(Game& target, const char* name) {
        ::testing::internal::CaptureStderr();
        loadGame(target, name);
        return ::testing::internal::GetCapturedStderr();
    }
    std::string saveCapturingErrors(Game& source, const char* name) {
        ::testing::internal::CaptureStderr();
        saveGame(source, name);
        return ::testing::internal::GetCapturedStderr();
    }

    Game game{"zeph", 1, 0};
};

// The file holds twelve fields in a fixed order. The variable table comes first with the two box
// states a fresh game already has, then the timers, the inventory and the remaining fields.
TEST_F(SavedGame, TheTwelveFieldsByteForByte) {
    game.position = "hall";
    game.globalVariables.lookupOrAppend("globalDoor") = -2;
    game.globalTimers.lookupOrAppend("globalClock") = 300;
    ownItem(game, "rope");
    getItem(game, "key");
    game.previousVerb = "use";
    game.savedPosition = "cellar";
    game.reservedList.append("never written");
    saveGame(game, "slot");

    // key appears three times: once in the inventory after rope, once after the inventory count of
    // 0, and once as the last field.
    const std::string expected = str("hall") + le32(3) + value("globalBoxGnomeState", 1) +
                                 value("globalBoxBunnyState", 0) + value("globalDoor", -2) +
                                 le32(1) + value("globalClock", 300) + le32(2) + str("rope") +
                                 str("key") + le32(0) + str("key") + str("use") + le32(0) +
                                 le32(0) + str("cellar") + le32(1) + str("key");
    EXPECT_EQ(disk.read("INST/slot.SAV"), expected);
    // Entries in reservedList are not part of the file.
    EXPECT_EQ(disk.read("INST/slot.SAV").find("never"), std::string::npos);
}

// Loading replaces the variables and the inventory, keeps the cursor bearing, and sets sceneChange
// and keepPanorama. A held item is taken in hand again with its icon.
TEST_F(SavedGame, LoadingRestoresTheStateAndTakesTheItemInHandAgain) {
    struct Case {
        const char* what;
        const char* held;  // nullptr: empty hand
        int inventoryMode;
    };
    const Case cases[] = {
        {"empty hand", nullptr, 0},
        {"item in hand", "key", 0},
        {"box item in hand", "unignome", 0},
        {"inside the inventory", "key", 1},
    };
    for (const Case& c : cases) {
        Game saved("zeph", 1, 0);
        saved.position = "tower";
        saved.globalVariables.lookupOrAppend("globalScore") = 7;
        ownItem(saved, "rope");
        if (c.held != nullptr) {
            getItem(saved, c.held);
        }
        saved.inventoryMode = c.inventoryMode;
        saved.savedPosition = "garden";
        saveGame(saved, "slot");

        // A different game with its own bearing, item and variable, to show what loading replaces
        // and what it keeps.
        Game later("zeph", 1, 0);
        setBearing(later, 500);
        ownItem(later, "lamp");
        later.globalVariables.lookupOrAppend("globalLater") = 1;
        EXPECT_EQ(loadCapturingErrors(later, "slot"), "") << c.what;
        EXPECT_EQ(later.position, "tower") << c.what;
        EXPECT_EQ(later.savedPosition, "garden") << c.what;
        EXPECT_EQ(later.inventoryMode, c.inventoryMode) << c.what;
        EXPECT_EQ(later.globalVariables.find("globalScore"), 7) << c.what;
        // globalLater was only in the game being loaded into, so after loading it reads 0.
        EXPECT_EQ(later.globalVariables.find("globalLater"), 0) << c.what;
        EXPECT_EQ(later.cursor.bearing, 500) << c.what;
        EXPECT_EQ(later.sceneChange, 1) << c.what;
        EXPECT_EQ(later.keepPanorama, 1) << c.what;
        if (c.held == nullptr) {
            EXPECT_EQ(later.holding, 0) << c.what;
            EXPECT_EQ(later.heldItem, "default") << c.what;
            EXPECT_FALSE(later.heldIcon) << c.what;
        } else {
            EXPECT_EQ(later.holding, 1) << c.what;
            EXPECT_EQ(later.heldItem, c.held) << c.what;
            EXPECT_EQ(later.verb, c.held) << c.what;
            ASSERT_TRUE(later.heldIcon) << c.what;
            EXPECT_EQ(later.heldIcon->width, 3) << c.what;
        }
        // Loading takes the held unignome in hand again, and the box rules credit it once more.
        const bool box = c.held != nullptr && std::string(c.held) == "unignome";
        // The gnome state was saved as 1 before unignome was taken, and goes from 1 to 2 because
        // the get made while loading credits it.
        EXPECT_EQ(later.globalVariables.find("globalBoxGnomeState"), box ? 2 : 1) << c.what;
    }
}

// Every prefix of a whole file, from 0 bytes to one byte short, must be refused with a message,
// leaving the target game exactly as it was: its position, its one item and no scene change.
TEST_F(SavedGame, MissingOrCutShortFilesAreAbandonedAndTheGameGoesOn) {
    Game saved("zeph", 1, 0);
    saved.position = "tower";
    ownItem(saved, "rope");
    getItem(saved, "key");
    saveGame(saved, "whole");
    const std::string whole = disk.read("INST/whole.SAV");

    EXPECT_NE(loadCapturingErrors(game, "absent").find("absent.SAV cannot be opened"),
              std::string::npos);
    // Each cut gets a fresh target with one item, so a partly applied load would show in the
    // inventory count.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        disk.write("INST/cut.SAV", whole.substr(0, cut));
        Game target("zeph", 1, 0);
        ownItem(target, "lamp");
        const std::string errors = loadCapturingErrors(target, "cut");
        EXPECT_NE(errors.find("cut.SAV is damaged or cut short"), std::string::npos) << cut;
        EXPECT_EQ(target.position, "str") << cut;
        EXPECT_EQ(target.inventory.count(), 1u) << cut;
        EXPECT_EQ(target.sceneChange, 0) << cut;
    }
    // Counts of a damaged file promise more than it holds: nothing is allocated for them.
    disk.write("INST/huge.SAV", str("tower") + le32(0x7fffffff) + "xx"s);
    // The file claims 0x7fffffff variables but holds two more bytes. It must be refused as damaged
    // without changing the position.
    EXPECT_NE(loadCapturingErrors(game, "huge").find("damaged"), std::string::npos);
    EXPECT_EQ(game.position, "str");
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
long statusKilobytes(const std::string& field) {
    // Reads Linux's /proc/self/status. stol skips the spaces after the colon and stops before "
    // kB". -1 means the field was not found.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// A damaged file of many tiny records must be refused while peak memory grows by less than a
// quarter of the file's size. That limit is kBytes / 1024 / 4, which is 8192 kB for the 32 MB
// file.
TEST_F(SavedGame, DamagedFilesOfManySmallRecordsCostNoMoreMemoryThanTheyHold) {
    // 32 MB of records the size of the smallest: empty names. Held as the game's tables they
    // would take four times that before the end of the file showed the saved game is not whole.
    constexpr std::size_t kBytes = 32u << 20;
    const std::string emptyNames(kBytes, '\0');  // each a count of 0
    std::string emptyVariables;
    emptyVariables.reserve(kBytes);
    // 32 MB divided into 6-byte variable records gives 5592405 records, the count written in the
    // second case.
    for (std::size_t i = 0; i < kBytes / 6; ++i) {
        emptyVariables.append("\0\0\0\0\x01\0", 6);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first case has empty variable and timer tables, then an inventory claiming 0xffffffff
    // names with 32 MB of zero bytes behind it. The second claims exactly as many variables as it
    // holds and then ends.
    const Case cases[] = {
        {"an inventory whose count promises more than it holds",
         str("tower") + le32(0) + le32(0) + le32(0xffffffff) + emptyNames},
        {"a whole table of variables, then nothing",
         str("tower") + le32(static_cast<std::uint32_t>(kBytes / 6)) + emptyVariables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.write("INST/many.SAV", c.bytes);
        // The load runs in a child process so its memory peak is measured apart from the test
        // process. The child reports the peak growth, the damage message and whether the position
        // stayed unchanged as one line on stdout.
        const auto result = testing_support::runInChild([&] {
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
            const long before = statusKilobytes("VmRSS");
            ::testing::internal::CaptureStderr();
            loadGame(game, "many");
            const std::string errors = ::testing::internal::GetCapturedStderr();
            // VmHWM is the peak resident size since the reset above, so peak minus before is how
            // much the load itself added.
            const long peak = statusKilobytes("VmHWM");
            std::printf("%ld %d %d\n", peak - before,
                        errors.find("damaged") != std::string::npos ? 1 : 0,
                        game.position == "str" ? 1 : 0);
        });
        ASSERT_EQ(result.exitCode, 0);
        long grown = -1;
        int refused = 0;
        int unchanged = 0;
        // All three numbers must be read back from the child's output, or the checks below would
        // compare their initial values.
        ASSERT_EQ(std::sscanf(result.output.c_str(), "%ld %d %d", &grown, &refused, &unchanged), 3)
            << result.output;
        std::printf("%s: peak grew by %ld kB\n", c.what, grown);
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(unchanged, 1);
        EXPECT_LT(grown, static_cast<long>(kBytes / 1024 / 4));
    }
}

// 100000 empty names, each a real str(""), form a whole file in the twelve-field layout. It must
// load without a message and fill the inventory with all of them.
TEST_F(SavedGame, AWholeFileOfManyEmptyRecordsLoads) {
    std::string names;
    for (int i = 0; i < 100000; ++i) {
        names += str("");
    }
    disk.write("INST/many.SAV", str("tower") + le32(1) + value("globalA", 5) + le32(0) +
                                    le32(100000) + names + le32(0) + str("default") +
                                    str("default") + le32(0) + le32(0) + str("tower") + le32(0) +
                                    str("default"));
    EXPECT_EQ(loadCapturingErrors(game, "many"), "");
    EXPECT_EQ(game.position, "tower");
    EXPECT_EQ(game.inventory.count(), 100000u);
    EXPECT_EQ(game.globalVariables.find("globalA"), 5);
}

// A new save goes to slot.$$$ and then replaces slot.SAV. Each failure below must leave the
// previous bytes of slot.SAV in place.
TEST_F(SavedGame, ASaveThatFailsKeepsThePreviousOne) {
    game.position = "before";
    saveGame(game, "slot");
    const std::string before = disk.read("INST/slot.SAV");
    game.position = "after";

    // The file beside it cannot be made at all.
    ::mkdir((disk / "INST/slot.$$$").c_str(), 0755);
    // With a directory standing at the temporary file's name, the save reports "could not be
    // written" and slot.SAV is unchanged.
    EXPECT_NE(saveCapturingErrors(game, "slot").find("could not be written"), std::string::npos);
    EXPECT_EQ(disk.read("INST/slot.SAV"), before);
    ::rmdir((disk / "INST/slot.$$$").c_str());

    // The disk fills up half-way through the new file.
    const auto result = testing_support::runInChild([&] {
        // In the child, writes past 20 bytes fail instead of raising SIGXFSZ. The save therefore
        // sees a failed write, exits normally and must remove its half-written temporary file.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        saveGame(game, "slot");
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(disk.read("INST/slot.SAV"), before);
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/slot.$$$"));

    // The old saved game is write-protected: it stays, and nothing is left beside it.
    ::chmod((disk / "INST/slot.SAV").c_str(), 0444);
    // With slot.SAV read-only the replacement is refused. The old file stays and no temporary file
    // remains. The mode is set back afterwards so the last save can replace it.
    EXPECT_NE(saveCapturingErrors(game, "slot").find("cannot be replaced"), std::string::npos);
    EXPECT_EQ(disk.read("INST/slot.SAV"), before);
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/slot.$$$"));
    ::chmod((disk / "INST/slot.SAV").c_str(), 0644);

    // And a save that works replaces it.
    EXPECT_EQ(saveCapturingErrors(game, "slot"), "");
    // After the failures, a normal save prints nothing and changes the file.
    EXPECT_NE(disk.read("INST/slot.SAV"), before);
}

// DOS cuts a name to 8.3, so a save named past eight characters lives under the cut name, and the
// long name finds it again. One saved under the whole name still loads, and saving it again
// replaces that file where it is: no second save under the cut name.
TEST_F(SavedGame, LongNamesLiveUnderTheirCutName) {
    // "strgarden" has nine characters, so it is saved as "strgarde.SAV" and found again under the
    // long name.
    game.position = "tower";
    EXPECT_EQ(saveCapturingErrors(game, "strgarden"), "");
    EXPECT_TRUE(std::filesystem::exists(disk / "INST/strgarde.SAV"));
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/strgarden.SAV"));
    Game later("zeph", 1, 0);
    EXPECT_EQ(loadCapturingErrors(later, "strgarden"), "");
    EXPECT_EQ(later.position, "tower");

    game.position = "cellar";
    saveGame(game, "slot");
    // The rename puts a file under a name longer than eight characters. That is the file loaded
    // and then replaced in place, with no cut-name file or temporary file beside it.
    std::filesystem::rename(disk / "INST/slot.SAV", disk / "INST/oldlongname.SAV");
    EXPECT_EQ(loadCapturingErrors(later, "oldlongname"), "");
    EXPECT_EQ(later.position, "cellar");
    later.position = "attic";
    EXPECT_EQ(saveCapturingErrors(later, "oldlongname"), "");
    EXPECT_TRUE(std::filesystem::exists(disk / "INST/oldlongname.SAV"));
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/oldlongn.SAV"));
    EXPECT_FALSE(std::filesystem::exists(disk / "INST/oldlongn.$$$"));
    Game again("zeph", 1, 0);
    EXPECT_EQ(loadCapturingErrors(again, "oldlongname"), "");
    EXPECT_EQ(again.position, "attic");
}

// `after` is the file a save of the changed game writes, taken from the save to "other". Any file
// left under slot must equal it or `before`.
TEST_F(SavedGame, AGameKilledWhileItSavesLeavesTheOldOrTheNewSavedGameWhole) {
    game.position = "before";
    saveGame(game, "slot");
    const std::string before = disk.read("INST/slot.SAV");
    game.position = "after";
    ownItem(game, "rope");
    saveGame(game, "other");
    const std::string after = disk.read("INST/other.SAV");

    // A child saves and is killed just before the k-th change it makes to a file, for every k
    // until one save runs to its end.
    std::vector<std::string> stepsSeen;
    // Each pass kills the child one file change later than the last. The loop ends on the first
    // pass whose save runs to its end, and 1000 passes bound it if the save never ends.
    for (int k = 0;; ++k) {
        ASSERT_LT(k, 1000) << "the save never ended";
        // slot.SAV and its temporary file are reset each pass, so every child starts from the same
        // disk.
        disk.write("INST/slot.SAV", before);
        std::filesystem::remove(disk / "INST/slot.$$$");
        const auto result = testing_support::runInChild([&] {
            int steps = 0;
            // Each file change the save makes is reported to the observer by name. At the k-th
            // change the name is printed and flushed, because SIGKILL ends the process without
            // flushing stdio, and then the child kills itself.
            platform::context().files->setStepObserver([&](std::string_view step) {
                if (steps++ == k) {
                    std::printf("%.*s", static_cast<int>(step.size()), step.data());
                    std::fflush(stdout);
                    std::raise(SIGKILL);
                }
            });
            saveGame(game, "slot");
        });
        const std::string onDisk = disk.read("INST/slot.SAV");
        EXPECT_TRUE(onDisk == before || onDisk == after) << "killed before " << result.output;
        // A child not killed ran the whole save, so slot.SAV must now hold the new game.
        if (result.signal != SIGKILL) {
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(onDisk, after);
            break;
        }
        stepsSeen.push_back(result.output);
        // Whatever survived a kill must also load without a message.
        Game loaded("zeph", 1, 0);
        EXPECT_EQ(loadCapturingErrors(loaded, "slot"), "") << "killed before " << result.output;
    }
    // The kills met the save in the middle of writing and on both sides of the replacement.
    EXPECT_NE(std::find(stepsSeen.begin(), stepsSeen.end(), "write"), stepsSeen.end());
    EXPECT_NE(std::find(stepsSeen.begin(), stepsSeen.end(), "replace: rename"), stepsSeen.end());
    EXPECT_NE(std::find(stepsSeen.begin(), stepsSeen.end(), "replace: sync directory"),
              stepsSeen.end());
}

}  // namespace
}  // namespace engine
