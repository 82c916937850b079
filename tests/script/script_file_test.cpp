// Script files: the three labelled statements, the objects with their regions, conditions and
// icons, hover and click, and loading from the installation directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/variables.h"
#include "engine/script/region.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

using ScriptFiles = testing_support::ScriptFixture;

TEST(Region, HitTestWrapsAndTakesEqualColumnsAsTheWholeCircle) {
    struct Case {
        Region region;  // y1, x1, y2, x2
        std::uint16_t y;
        std::uint16_t x;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{10, 100, 20, 200}, 10, 100, true},
        {{10, 100, 20, 200}, 20, 200, true},
        {{10, 100, 20, 200}, 9, 150, false},
        {{10, 100, 20, 200}, 21, 150, false},
        {{10, 100, 20, 200}, 15, 201, false},
        {{10, 100, 20, 200}, 15, 99, false},
        // 350 to 10 degrees: columns 1461 to 1535 and 0 to 10.
        {{0, 1461, 167, 10}, 5, 1461, true},
        {{0, 1461, 167, 10}, 5, 1535, true},
        {{0, 1461, 167, 10}, 5, 0, true},
        {{0, 1461, 167, 10}, 5, 10, true},
        {{0, 1461, 167, 10}, 5, 11, false},
        {{0, 1461, 167, 10}, 5, 1460, false},
        // Equal columns: the whole circle, rows still count.
        {{0, 700, 50, 700}, 50, 0, true},
        {{0, 700, 50, 700}, 25, 1535, true},
        {{0, 700, 50, 700}, 51, 700, false},
        // y1 > y2: nothing.
        {{60, 0, 50, 1535}, 55, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.region.contains(c.y, c.x), c.inside)
            << c.region.y1 << "," << c.region.x1 << "," << c.region.y2 << "," << c.region.x2
            << " at " << c.y << "," << c.x;
    }
}

TEST_F(ScriptFiles, ThreeLabelledStatementsThenObjects) {
    const auto parsed = parseScript(
        "reserved { %r = 1; } 42 { %e = 2; } ; { %f = 3; }\n"
        "object ( 0 , 0 , 90 , 167 , door ) when { } do { %door = 1; }\n"
        "object ( 350 , 10 , 10 , 20 , lamp ) when { %door == 1 } do { %lamp = 1; }\n");
    ASSERT_EQ(parsed.printed, "");
    Script& script = *parsed.node;
    ASSERT_EQ(script.objects.size(), 2u);
    EXPECT_EQ(script.objects[0]->region().x1, 1504);
    EXPECT_EQ(script.objects[0]->region().x2, 352);
    EXPECT_EQ(script.objects[0]->region().y2, 167);
    EXPECT_EQ(script.objects[1]->region().x1, 1461);
    EXPECT_EQ(script.objects[1]->region().y1, 10);
    EXPECT_EQ(script.objects[1]->icon(), "lamp");

    EXPECT_EQ(script.runEntry(*game), kGoOn);
    EXPECT_EQ(script.runEveryFrame(*game), kGoOn);
    EXPECT_EQ(getVariable(*game, "r"), 0);  // the first statement is never run
    EXPECT_EQ(getVariable(*game, "e"), 2);
    EXPECT_EQ(getVariable(*game, "f"), 3);

    // A missing label: the statement's first token serves as the label.
    const auto shifted = parseScript("a {} b {} %x = 1;\n");
    EXPECT_NE(shifted.printed.find("unknown action type"), std::string::npos);
}

TEST_F(ScriptFiles, HoverAndClickTakeTheFirstActiveObjectUnderTheCursor) {
    const auto parsed = parseScript(
        "r {} e {} f {}\n"
        "object ( 7.5 , 0 , 90 , 100 , lamp ) when { %on == 1 } do { %clicked = 1; }\n"
        "object ( 7.5 , 0 , 90 , 100 , door ) when { } do { %clicked = 2; }\n"
        "object ( 7.5 , 0 , 90 , 100 , key ) when { } do { %clicked = 3; }\n");
    ASSERT_EQ(parsed.printed, "");
    Script& script = *parsed.node;

    EXPECT_TRUE(script.hover(50, 100, *game));  // lamp is inactive: the door wins
    EXPECT_EQ(game->verb, "door");
    EXPECT_EQ(game->verbFromHover, 1);
    EXPECT_EQ(script.click(50, 100, *game), kGoOn);
    EXPECT_EQ(getVariable(*game, "clicked"), 2);

    setVariable(*game, "on", 1);
    EXPECT_TRUE(script.hover(50, 0, *game));
    EXPECT_EQ(game->verb, "lamp");
    script.click(50, 0, *game);
    EXPECT_EQ(getVariable(*game, "clicked"), 1);

    game->verb = "default";
    game->verbFromHover = 0;
    setVariable(*game, "clicked", 0);
    EXPECT_FALSE(script.hover(101, 0, *game));  // below every region
    EXPECT_FALSE(script.hover(50, 353, *game));
    EXPECT_EQ(game->verb, "default");
    EXPECT_EQ(script.click(50, 353, *game), kGoOn);
    EXPECT_EQ(getVariable(*game, "clicked"), 0);
}

// Yields a fixed value and counts how often it was asked.
class Counted final : public Expression {
  public:
    Counted(std::int16_t value, int& asked) : value_(value), asked_(asked) {}
    std::int16_t evaluate(Game&) const override {
        ++asked_;
        return value_;
    }

  private:
    std::int16_t value_;
    int& asked_;
};

TEST_F(ScriptFiles, HoverTestsConditionsOnlyInsideRegionsAndOnlyUpToTheFirstActiveObject) {
    int asked[4] = {};
    const Region left{0, 0, 100, 99};
    const Region right{0, 200, 100, 299};
    const auto add = [&](Script& script, const Region& region, std::int16_t value, int& count,
                         const char* icon) {
        auto conditions = std::make_unique<ConditionList>();
        conditions->append(std::make_unique<Counted>(value, count));
        script.objects.push_back(
            std::make_unique<ScriptObject>(region, std::move(conditions), nullptr, icon));
    };
    Script script;
    add(script, right, 1, asked[0], "far");      // not under the cursor
    add(script, left, 0, asked[1], "inactive");  // under it, conditions fail
    add(script, left, 1, asked[2], "active");    // the one
    add(script, left, 1, asked[3], "shadowed");  // never looked at
    EXPECT_TRUE(script.hover(50, 50, *game));
    EXPECT_EQ(game->verb, "active");
    EXPECT_EQ(script.click(50, 50, *game), kGoOn);  // an empty statement goes on
    EXPECT_EQ(asked[0], 0);
    EXPECT_EQ(asked[1], 2);
    EXPECT_EQ(asked[2], 2);
    EXPECT_EQ(asked[3], 0);
}

TEST_F(ScriptFiles, LoadsFromTheInstallationDirectoryOrEmptyWhenMissing) {
    writeScript("hall",
                "r {} e { %globalSeen = 4; } f {}\n"
                "object ( 0 , 0 , 90 , 167 , door ) when { } do { }\n");
    const auto hall = loadScript("hall");
    ASSERT_EQ(hall->objects.size(), 1u);
    hall->runEntry(*game);
    EXPECT_EQ(getVariable(*game, "globalSeen"), 4);

    // Stored as plain text, a script reads as gibberish: an error, nothing kept, no crash.
    disk.write("INST/plain.RCS", "r {} e { %globalSeen = 5; } f {}\n");
    const auto plain = loadScript("plain");
    EXPECT_NE(console.text().find("Iv Script Parse error"), std::string::npos);
    plain->runEntry(*game);
    plain->runEveryFrame(*game);
    EXPECT_EQ(getVariable(*game, "globalSeen"), 4);

    // A position named past eight characters is read from the file DOS cuts the name to.
    writeScript("STRGARDE", "r {} e { %globalSeen = 6; } f {}\n");
    loadScript("strgarden")->runEntry(*game);
    EXPECT_EQ(getVariable(*game, "globalSeen"), 6);

    for (const char* name : {"nowhere", ""}) {
        testing::internal::CaptureStderr();
        const auto missing = loadScript(name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("C:\\INST\\" + std::string(name) + ".RCS"), std::string::npos);
        EXPECT_EQ(missing->objects.size(), 0u);
        EXPECT_EQ(missing->runEntry(*game), kGoOn);
        EXPECT_EQ(missing->runEveryFrame(*game), kGoOn);
        EXPECT_EQ(missing->click(0, 0, *game), kGoOn);
    }
}

}  // namespace
}  // namespace engine
