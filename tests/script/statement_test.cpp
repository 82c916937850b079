// Statements: how blocks pass result codes up through every level, `if` and `else`, and the
// assignments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/variables.h"
#include "engine/script/language_statements.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

using Statements = testing_support::ScriptFixture;

// Returns a fixed code and notes that it ran.
class Probe final : public Statement {
  public:
    // Holds a reference to the caller's log, so the log must outlive every Probe; each run appends
    // its id, giving the order of execution.
    Probe(std::uint8_t code, std::vector<int>& log, int id) : code_(code), log_(log), id_(id) {}
    std::uint8_t execute(Game&) override {
        log_.push_back(id_);
        return code_;
    }

  private:
    std::uint8_t code_;
    std::vector<int>& log_;
    int id_;
};

TEST_F(Statements, BlocksStopAtTheFirstCodeOtherThanGoOnAndPassItUp) {
    std::vector<int> log;
    auto probe = [&](std::uint8_t code, int id) { return std::make_unique<Probe>(code, log, id); };
    // The same nesting is checked with two different codes, so a block passes up whichever code it
    // met rather than one fixed value.
    for (const std::uint8_t code : {kPositionChanged, kStopSequence}) {
        log.clear();
        // { 1 { 2 { code 4 } 5 } 6 }
        auto innermost = std::make_unique<Block>();
        innermost->append(probe(kGoOn, 3));
        innermost->append(probe(code, 4));
        innermost->append(probe(kGoOn, 5));
        auto middle = std::make_unique<Block>();
        middle->append(probe(kGoOn, 2));
        middle->append(std::move(innermost));
        middle->append(probe(kGoOn, 6));
        Block outer;
        outer.append(probe(kGoOn, 1));
        outer.append(std::move(middle));
        outer.append(probe(kGoOn, 7));
        EXPECT_EQ(outer.execute(*game), code);
        // Probes 5, 6 and 7 never run: the innermost block stops at 4, and each enclosing block
        // stops as soon as the inner block returns that code.
        EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    }
    EXPECT_EQ(Block().execute(*game), kGoOn);

    log.clear();
    // Condition 0 is false, so the else arm, probe 2, runs and its code becomes the if's result.
    IfStatement choice(std::make_unique<Constant>(0), probe(kGoOn, 1), probe(kStopSequence, 2));
    EXPECT_EQ(choice.execute(*game), kStopSequence);
    // False with no else: nothing runs, the result is kGoOn and probe 3 never reaches the log.
    IfStatement skipped(std::make_unique<Constant>(0), probe(kStopSequence, 3));
    EXPECT_EQ(skipped.execute(*game), kGoOn);
    // -1 counts as true, and the then-arm's code passes up unchanged.
    IfStatement taken(std::make_unique<Constant>(-1), probe(kPositionChanged, 4));
    EXPECT_EQ(taken.execute(*game), kPositionChanged);
    EXPECT_EQ(log, (std::vector<int>{2, 4}));
}

TEST_F(Statements, ParsedStatementsRunAndLeaveTheTokenAfterThem) {
    struct Case {
        std::string text;
        const char* variable;  // read after running
        std::int16_t value;
    };
    // 40000 is stored in 16 bits as 40000 - 65536 = -25536.
    const std::vector<Case> cases = {
        {"%a = 5; next", "a", 5},
        {"%a = 40000; next", "a", -25536},
        {"{ } next", "a", 0},
        {"{ %a = 1; %a = %a + 1; { %a = %a * 10; } } next", "a", 20},
        {"if 0 %a = 1; next", "a", 0},
        {"if 1 - 1 %a = 1; else %a = 2; next", "a", 2},
        {"if (2 > 1) { %a = 3; } else { %a = 4; } next", "a", 3},
        // The else belongs to the nearest if.
        {"if 0 if 1 %a = 1; else %a = 2; next", "a", 0},
        {"if 1 if 0 %a = 1; else %a = 2; next", "a", 2},
        // An else-if chain: the first arm that holds runs, and only that one.
        {"if 0 %a = 1; else if 1 %a = 2; else if 1 %a = 3; else %a = 4; next", "a", 2},
        {"if 0 %a = 1; else if 0 %a = 2; else %a = 4; next", "a", 4},
        {"if 0 %a = 1; else if 0 %a = 2; next", "a", 0},
        {"if 0 %a = 1; else if 1 if 0 %a = 2; else %a = 3; next", "a", 3},
        {"if 0 %a = 1; else if 1 if 0 %a = 2; else %a = 3; else %a = 4; next", "a", 3},
        {"if 0 %a = 1; else if 0 if 1 %a = 2; else %a = 3; else %a = 4; next", "a", 4},
        {"if 0 %a = 1; else { if 1 %a = 5; } next", "a", 5},
        {"{ %globalDoor = 7; } next", "globalDoor", 7},
    };
    for (const Case& c : cases) {
        // Cleared per case so a case that never assigns a reads 0, as in "if 0 %a = 1; next".
        panorama->localVariables.clear();
        const auto parsed = parseStatement(c.text);
        ASSERT_NE(parsed.node, nullptr) << c.text;
        EXPECT_EQ(parsed.printed, "") << c.text;
        // Each text ends in next, so this shows the parser took exactly one statement and stopped
        // on what follows it.
        EXPECT_EQ(parsed.nextToken, "next") << c.text;
        EXPECT_EQ(parsed.node->execute(*game), kGoOn) << c.text;
        EXPECT_EQ(getVariable(*game, c.variable), c.value) << c.text;
    }
}

TEST_F(Statements, AVariableAndATimerOfOneNameAreTwoValues) {
    // % assigns a variable and # a timer, so the two named a hold 5 and 9 apart, and a timer keeps
    // a negative value.
    const auto parsed = parseStatement("{ %a = 5; #a = 9; #t = -5; }");
    ASSERT_NE(parsed.node, nullptr);
    parsed.node->execute(*game);
    EXPECT_EQ(getVariable(*game, "a"), 5);
    EXPECT_EQ(getTimer(*game, "a"), 9);
    EXPECT_EQ(getTimer(*game, "t"), -5);
}

}  // namespace
}  // namespace engine
