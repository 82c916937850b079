/*
 * Checks which directory `resourcePath` joins with a backslash to a name and extension. As the
 * cases show, .RCS, .MIC, .SAV and .RAW go to the install directory, and .FLC and unknown
 * extensions go to the data directory. .BOB and .PAN depend on the name: "invent" and "fin" match
 * in any case for .BOB, while the .PAN names match case-sensitively. Extensions match in any case.
 * The directories themselves come from the `dataDirectory` and `installDirectory` globals.
 */
#include "engine/base/resource_path.h"

#include <gtest/gtest.h>

#include "engine/base/game_directories.h"

namespace engine {
namespace {

class ResourcePath : public ::testing::Test {
  protected:
    // The one-letter directories make each expected path show which directory was chosen.
    void SetUp() override {
        dataDirectory = "D";
        installDirectory = "I";
    }
    // The globals are reset so that later tests do not inherit these values.
    void TearDown() override {
        dataDirectory = "";
        installDirectory = "";
    }
};

TEST_F(ResourcePath, PlacesEachKindOfFile) {
    struct Case {
        const char* name;
        const char* extension;
        const char* path;
    };
    const Case cases[] = {
        {"hall", ".RCS", "I\\hall.RCS"},
        {"hall", ".BOB", "D\\hall.BOB"},
        {"invent", ".BOB", "I\\invent.BOB"},
        {"INVENT", ".BOB", "I\\INVENT.BOB"},
        {"fin", ".BOB", "I\\fin.BOB"},
        {"fin2", ".BOB", "D\\fin2.BOB"},
        {"iclock", ".PAN", "I\\iclock.PAN"},
        {"Iclock", ".PAN", "D\\Iclock.PAN"},
        {"fin2", ".PAN", "I\\fin2.PAN"},
        {"xfin", ".PAN", "D\\xfin.PAN"},
        {"Fin2", ".PAN", "D\\Fin2.PAN"},
        {"drill", ".MIC", "I\\drill.MIC"},
        {"intro1", ".FLC", "D\\intro1.FLC"},
        {"invent", ".FLC", "D\\invent.FLC"},
        {"game1", ".SAV", "I\\game1.SAV"},
        {"hit", ".RAW", "I\\hit.RAW"},
        {"hall", ".rcs", "I\\hall.rcs"},
        {"FIN", ".bob", "I\\FIN.bob"},
        {"", ".PAN", "D\\.PAN"},
        {"", ".BOB", "D\\.BOB"},
        {"", ".RCS", "I\\.RCS"},
        {"hall", ".TXT", "D\\hall.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resourcePath(c.name, c.extension), c.path) << c.name << c.extension;
    }
}

TEST_F(ResourcePath, UsesTheDirectoriesUnchanged) {
    // Neither directory is normalised: a trailing backslash yields a doubled separator, and
    // forward slashes are kept.
    dataDirectory = "D:\\DATA\\";
    installDirectory = "c:/zeph";
    EXPECT_EQ(resourcePath("hall", ".BOB"), "D:\\DATA\\\\hall.BOB");
    EXPECT_EQ(resourcePath("hall", ".RCS"), "c:/zeph\\hall.RCS");
}

}  // namespace
}  // namespace engine
