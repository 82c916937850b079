// Script files are untrusted: deep nesting, endless operator chains and random bytes end in a
// parse error (or a harmless script), never in a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/script/scramble.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

using HostileScripts = testing_support::ScriptFixture;

TEST_F(HostileScripts, DeepNestingIsAParseErrorNotAStackOverflow) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string deep(100000, '(');
    const std::vector<Case> cases = {
        {"r {} e { %a = " + deep + "1; } f {}\n", "script nested too deeply"},
        {"r {} e " + std::string(100000, '{') + " f {}\n", "script nested too deeply"},
        {"r {} e { %a = " + std::string(100000, '-') + "1; } f {}\n", "script nested too deeply"},
        {"r {} e { if " + std::string(100000, 'n') + " } f {}\n",
         "invalid numeric expression factor"},  // one huge word
        {"r {} e { " +
             [] {
                 std::string ifs;
                 for (int i = 0; i < 100000; ++i) {
                     ifs += "if 1 ";
                 }
                 return ifs;
             }() +
             "%a = 1; } f {}\n",
         "script nested too deeply"},
        {"r {} e { %a = 1" +
             [] {
                 std::string chain;
                 for (int i = 0; i < 100000; ++i) {
                     chain += "+1";
                 }
                 return chain;
             }() +
             "; } f {}\n",
         "expression nested too deeply"},
        {"r {} e {} f {}\nobject ( 0 , 0 , 1 , 1 , a ) when { " + deep + " } do { }\n",
         "script nested too deeply"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseScript(c.text);
        EXPECT_NE(parsed.printed.find(std::string("error : ") + c.message), std::string::npos)
            << parsed.printed;
        ASSERT_NE(parsed.node, nullptr);
        parsed.node->runEntry(*game);  // whatever was kept runs
        parsed.node->runEveryFrame(*game);
    }

    // Just inside the limits everything still works.
    std::string nested = "r {} e { %a = ";
    nested += std::string(90, '(') + "7" + std::string(90, ')') + "; } f {}\n";
    const auto fine = parseScript(nested);
    EXPECT_EQ(fine.printed, "");
    fine.node->runEntry(*game);
    EXPECT_EQ(evaluate("%a"), 7);
}

TEST_F(HostileScripts, RandomBytesNeverCrash) {
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(1 + random() % 4000, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random());
        }
        disk.write("INST/noise.RCS", bytes);
        const auto script = loadScript("noise");
        script->runEntry(*game);
        script->runEveryFrame(*game);
        script->hover(50, 100, *game);
        script->click(50, 100, *game);
    }
    // Random tokens of the language itself, stored the proper way.
    const char* words[] = {"{",  "}",    "(",      ")",    "%",  "#",         "*",
                           "if", "else", "object", "when", "do", "a",         "1",
                           "-",  "not",  "==",     ";",    ",",  "regarding", "owns"};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            text += words[random() % std::size(words)];
            text += ' ';
        }
        const auto parsed = parseScript(text);
        parsed.node->runEntry(*game);
        parsed.node->runEveryFrame(*game);
    }
}

TEST_F(HostileScripts, ALargeValidScriptLoadsInOnePass) {
    std::string text = "r {} e { ";
    for (int i = 0; i < 50000; ++i) {
        text += "%a = %a + 1; ";
    }
    text += "} f {}\n";
    for (int i = 0; i < 5000; ++i) {
        text += "object ( 0 , 0 , 90 , 100 , thing ) when { %a > 0 } do { }\n";
    }
    writeScript("big", text);
    const auto script = loadScript("big");
    EXPECT_EQ(script->objects.size(), 5000u);
    script->runEntry(*game);
    EXPECT_EQ(evaluate("%a"), -15536);  // 50 000 wraps at 16 bits
}

}  // namespace
}  // namespace engine
