// Script files are untrusted: deep nesting, endless operator chains and random bytes end in a
// parse error (or a harmless script), never in a crash or a hang.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/actions/variables.h"
#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "engine/script/expression_parser.h"
#include "platform/large_stack.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

using HostileScripts = testing_support::ScriptFixture;

std::string repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Runs `work` with the stack every program gives its scripts.
void onScriptStack(const std::function<void()>& work) {
    const int status = platform::runWithStack(
        kScriptStackBytes,
        [&] {
            work();
            return 0;
        },
        "test", 1);
    ASSERT_EQ(status, 0);
}

TEST_F(HostileScripts, DeepNestingIsAParseErrorNotAStackOverflow) {
    onScriptStack([&] {
        struct Case {
            std::string text;
            const char* message;
        };
        const std::string deep(100000, '(');
        const std::vector<Case> cases = {
            {"r {} e { %a = " + deep + "1; } f {}\n", "script nested too deeply"},
            {"r {} e " + std::string(100000, '{') + " f {}\n", "script nested too deeply"},
            {"r {} e { %a = " + std::string(100000, '-') + "1; } f {}\n",
             "script nested too deeply"},
            {"r {} e { %a = " + repeat("not ", 100000) + "1; } f {}\n", "script nested too deeply"},
            {"r {} e { if " + std::string(100000, 'n') + " } f {}\n",
             "invalid numeric expression factor"},  // one huge word
            {"r {} e { " + repeat("if 1 ", 100000) + "%a = 1; } f {}\n",
             "script nested too deeply"},
            {"r {} e { " + repeat("if 0 %a = 1; else { ", 100000) + "%a = 1; } f {}\n",
             "script nested too deeply"},
            {"r {} e { %a = 1" + repeat("+1", 100000) + "; } f {}\n",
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
    });
}

// Each construct that nests, alone and mixed, exactly as deep as the parser allows and one level
// deeper. At the limit the script parses and runs; one past it, it is refused.
TEST_F(HostileScripts, NestingUpToTheLimitParsesAndRuns) {
    constexpr int limit = ParseContext::kMaxNesting;
    ASSERT_GE(limit, 10000);
    struct Case {
        const char* what;
        std::string (*entry)(int depth);  // the entry statement, nested `depth` deep
        std::int16_t a;                   // %a after running it
    };
    const Case cases[] = {
        {"blocks", [](int n) { return std::string(n, '{') + " %a = 3; " + std::string(n, '}'); },
         3},
        {"ifs", [](int n) { return repeat("if 1 ", n) + "%a = 3;"; }, 3},
        {"parentheses",
         [](int n) { return "%a = " + std::string(n, '(') + "3" + std::string(n, ')') + ";"; }, 3},
        {"not", [](int n) { return "%a = " + repeat("not ", n) + "3;"; },
         static_cast<std::int16_t>(limit % 2 == 0 ? 1 : 0)},
        {"unary minus", [](int n) { return "%a = " + repeat("- ", n) + "3;"; },
         static_cast<std::int16_t>(limit % 2 == 0 ? 3 : -3)},
        {"a mix",
         [](int n) {
             const int fifth = n / 5;
             const int rest = n - 4 * fifth;
             return std::string(fifth, '{') + repeat("if 1 ", fifth) +
                    "%a = " + repeat("not ", rest) + std::string(fifth, '(') + repeat("- ", fifth) +
                    "0" + std::string(fifth, ')') + ";" + std::string(fifth, '}');
         },
         static_cast<std::int16_t>((limit - 4 * (limit / 5)) % 2 == 0 ? 0 : 1)},
    };
    onScriptStack([&] {
        for (const Case& c : cases) {
            panorama->localVariables.clear();
            const auto atLimit = parseScript("r {} e " + c.entry(limit) + " f {}\n");
            EXPECT_EQ(atLimit.printed, "") << c.what;
            ASSERT_NE(atLimit.node, nullptr) << c.what;
            atLimit.node->runEntry(*game);
            EXPECT_EQ(evaluate("%a"), c.a) << c.what;

            const auto past = parseScript("r {} e " + c.entry(limit + 1) + " f {}\n");
            EXPECT_NE(past.printed.find("error : script nested too deeply"), std::string::npos)
                << c.what << ": " << past.printed.substr(0, 200);
        }

        // The longest chain of operators evaluates; one operator more is refused.
        const auto longest = parseExpression("1" + repeat(" + 1", kMaxOperatorChain));
        EXPECT_EQ(longest.printed, "");
        ASSERT_NE(longest.node, nullptr);
        EXPECT_EQ(longest.node->evaluate(*game), static_cast<std::int16_t>(kMaxOperatorChain + 1));
        const auto tooLong = parseExpression("1" + repeat(" + 1", kMaxOperatorChain + 1));
        EXPECT_NE(tooLong.printed.find("error : expression nested too deeply"), std::string::npos);
    });
}

// An else-if chain is the only multi-way choice a script has; one of any length parses and runs
// on an ordinary thread's stack, and the objects after it are kept.
TEST_F(HostileScripts, ElseIfChainsOfAnyLengthParseAndRun) {
    // Arm i holds for %x == i mod 10000 and %y == i / 10000, and sets %a and %b to those. Three
    // times as many arms as nesting levels are allowed.
    constexpr int arms = 30000;
    std::string chain;
    for (int i = 0; i < arms; ++i) {
        const std::string x = std::to_string(i % 10000);
        const std::string y = std::to_string(i / 10000);
        chain += (i == 0 ? "if " : " else if ") + ("%x == " + x + " and %y == " + y) +
                 " { %a = " + x + "; %b = " + y + "; }";
    }
    const std::string text = "r {} e {} f {}\nobject ( 0 , 0 , 1 , 1 , a ) when { } do { " + chain +
                             " else %a = -1; }\nobject ( 0 , 0 , 1 , 1 , b ) when { } do { " +
                             chain + " }\n";
    const auto parsed = parseScript(text);
    EXPECT_EQ(parsed.printed, "");
    ASSERT_NE(parsed.node, nullptr);
    ASSERT_EQ(parsed.node->objects.size(), 2u);
    struct Case {
        std::int16_t x, y;
        bool matches;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{9999, 0, true}, Case{0, 1, true},
                          Case{9999, 2, true}, Case{0, 3, false}, Case{-5, 0, false}}) {
        setVariable(*game, "x", c.x);
        setVariable(*game, "y", c.y);
        setVariable(*game, "b", 777);
        EXPECT_EQ(parsed.node->objects[0]->run(*game), kGoOn);
        EXPECT_EQ(evaluate("%a"), c.matches ? c.x : -1) << c.x << " " << c.y;
        EXPECT_EQ(evaluate("%b"), c.matches ? c.y : 777) << c.x << " " << c.y;
        setVariable(*game, "a", 12345);
        parsed.node->objects[1]->run(*game);
        EXPECT_EQ(evaluate("%a"), c.matches ? c.x : 12345) << c.x << " " << c.y;
    }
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

// A script may name as many variables as it likes: 100 000 distinct ones set at scene entry and
// read back keep the order of their first assignment, one entry each.
TEST_F(HostileScripts, ManyDistinctVariablesAtSceneEntry) {
    constexpr int names = 100000;
    std::string text = "r {} e { ";
    for (int i = 0; i < names; ++i) {
        text += "%v" + std::to_string(i) + " = " + std::to_string(i % 30000) + "; ";
    }
    for (int i = names - 1; i >= 0; i -= 7) {
        text += "%v" + std::to_string(i) + " = %v" + std::to_string(i) + " + 1; ";
    }
    text += "} f {}\n";
    const auto parsed = parseScript(text);
    ASSERT_EQ(parsed.printed, "");
    parsed.node->runEntry(*game);

    const auto& entries = panorama->localVariables.entries();
    ASSERT_EQ(entries.size(), std::size_t{names});
    for (int i = 0; i < names; ++i) {
        const std::int16_t expected =
            static_cast<std::int16_t>(i % 30000 + ((names - 1 - i) % 7 == 0));
        ASSERT_EQ(entries[i].name, String(("v" + std::to_string(i)).c_str())) << i;
        ASSERT_EQ(entries[i].value, expected) << i;
        ASSERT_EQ(getVariable(*game, entries[i].name), expected) << i;
    }
}

}  // namespace
}  // namespace engine
