// Expression values: precedence, 16-bit wrap-around, division, logic, variables and the game
// queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/variables.h"
#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "engine/script/expression_parser.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

using Expressions = testing_support::ScriptFixture;

TEST_F(Expressions, ComputeWithPrecedenceAndSixteenBitWrapAround) {
    struct Case {
        std::string text;
        std::int16_t value;
    };
    // Values wrap to 16 bits: 300*300 = 90000 - 65536 = 24464, 70000 becomes 4464, and 40000
    // becomes -25536. Division truncates toward zero, so (0-7)/2 is -3, and dividing by zero
    // yields 1. A fraction such as 3.7 is cut to 3.
    const std::vector<Case> cases = {
        {"-2+3", -5},  // unary minus takes the whole sum
        {"-(2)+3", -5},
        {"2*-3+4", -14},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},  // left-associative
        {"100/10/5", 2},
        {"1 or 0 and 0", 1},
        {"not 0 or 1", 0},  // not (0 or 1)
        {"not 0 and 0", 1},
        {"1 and not 0 or 0", 1},
        {"7/0", 1},
        {"(0-7)/2", -3},
        {"300*300", 24464},
        {"32767+1", -32768},
        {"-32768/-1", -32768},
        {"-(-32768)", -32768},
        {"1-2<0", 1},
        {"70000", 4464},
        {"40000", -25536},
        {"3.7", 3},
        {"true", 1},
        {"false+false", 0},
        {"3 == 3", 1},
        {"3 <> 3", 0},
        {"2 < 3", 1},
        {"3 > 2", 1},
        {"3 <= 2", 0},
        {"3 >= 3", 1},
        {"0-1 < 1", 1},  // signed comparison
        {"5 and 7", 1},
        {"0 or 0", 0},
        {"not 9", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
}

TEST_F(Expressions, ARelationTakesOneComparisonOnly) {
    // The relation stops after its first comparison, so "==" is left as the next token and the
    // node holds only 1 < 2, which is 1.
    const auto parsed = parseExpression("1 < 2 == 1");
    ASSERT_NE(parsed.node, nullptr);
    EXPECT_EQ(parsed.nextToken, "==");
    EXPECT_EQ(parsed.node->evaluate(*game), 1);
}

TEST_F(Expressions, ReadVariablesAndTimersOfBothScopes) {
    setVariable(*game, "door", 5);
    setTimer(*game, "door", 2);
    setVariable(*game, "globalKey", 40);
    // % reads a variable and # reads a timer, so the same name "door" gives two separate values: 5
    // + 2.
    EXPECT_EQ(evaluate("%door + #door"), 7);
    EXPECT_EQ(evaluate("%globalKey * 2"), 80);
    EXPECT_EQ(evaluate("%globalBoxGnomeState"), 1);
    // Unset variables and timers read as 0.
    EXPECT_EQ(evaluate("%never + #never"), 0);
    // Only the one local that setVariable made for "door" is counted, so reading %never and #never
    // created nothing.
    EXPECT_EQ(panorama->localVariables.count(), 1u);  // reading added nothing
}

TEST_F(Expressions, AskTheGameAboutHandInventoryAndView) {
    game->inventory.append("key");
    game->inventory.append("lamp");
    game->heldItem = "lamp";
    game->holding = 1;
    game->cursor.y = 50;
    game->cursor.bearing = 0;
    struct Case {
        std::string text;
        std::int16_t value;
    };
    // The cursor is at bearing 0 and row 50, which lies inside rows 40 to 60 but not 51 to 60.
    const std::vector<Case> holdingLamp = {
        {"*using(lamp)", 1},
        {"*using(key)", 0},
        {"*owns(key)", 1},
        {"*owns(Key)", 0},  // names compare exactly
        {"*inInventory(key)", 1},
        {"*inInventory(lamp)", 0},  // in hand, so not in the bag
        {"*user()", 1},
        {"*emptyHanded()", 0},
        {"*regarding(0,40,10,60)", 1},  // columns 1504 to 10 wrap through 0
        {"*regarding(10,40,20,60)", 0},
        {"*regarding(0,51,10,60)", 0},
        {"*animationIsPlaying(clock)", 0},
        {"*effectIsPlaying(bell)", 0},
    };
    for (const Case& c : holdingLamp) {
        EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    }
    game->holding = 0;
    EXPECT_EQ(evaluate("*using(lamp)"), 0);  // the cursor shows no item
    EXPECT_EQ(evaluate("*user()"), 0);
    // Holding "default" counts as an empty hand, and the lamp then counts as being in the bag
    // again.
    game->heldItem = "default";
    EXPECT_EQ(evaluate("*emptyHanded()"), 1);
    EXPECT_EQ(evaluate("*inInventory(lamp)"), 1);
}

TEST_F(Expressions, IntroPlaysNothingOnceAFilmWasSkipped) {
    EXPECT_EQ(evaluate("*intro(opening)"), 1);  // ran to its end
    EXPECT_EQ(game->introSkipped, 0);
    // Once the skip flag is set, the intro query answers 0.
    game->introSkipped = 1;
    EXPECT_EQ(evaluate("*intro(opening)"), 0);
}

TEST_F(Expressions, ConditionsHoldOnlyWhenAllHold) {
    setVariable(*game, "a", 1);
    setVariable(*game, "b", 2);
    struct Case {
        std::string text;
        bool hold;
        std::size_t count;
    };
    // Each expression in the braces is one condition, and empty braces hold. In "{ %a - 1 }" the
    // minus joins its neighbours into one subtraction, 1 - 1 = 0, so the block fails.
    const std::vector<Case> cases = {
        {"{}", true, 0},
        {"{ %a == 1 %b == 2 }", true, 2},
        {"{ %a == 1 %b == 3 }", false, 2},
        {"{ %a - 1 }", false, 1},  // one condition: a minus 1
        {"{ (%a) (%b) true }", true, 3},
    };
    for (const Case& c : cases) {
        // ParseContext reads text in the stored form that scrambleText produces, so each plain
        // case is converted first.
        const std::string stored = scrambleText(c.text);
        ParseContext context(stored);
        const auto conditions = parseConditions(context);
        ASSERT_NE(conditions, nullptr) << c.text;
        EXPECT_TRUE(context.noError()) << c.text;
        EXPECT_EQ(conditions->size(), c.count) << c.text;
        EXPECT_EQ(conditions->hold(*game), c.hold) << c.text;
    }
}

// Yields a fixed value and notes that it was asked.
class Probe final : public Expression {
  public:
    // The log is held by reference, so the vector must outlive every Probe that writes to it.
    Probe(std::int16_t value, std::vector<int>& log, int id) : value_(value), log_(log), id_(id) {}
    std::int16_t evaluate(Game&) const override {
        log_.push_back(id_);
        return value_;
    }

  private:
    std::int16_t value_;
    std::vector<int>& log_;
    int id_;
};

TEST_F(Expressions, BothOperandsRunRightFirstAndConditionsStopAtTheFirstFalse) {
    std::vector<int> log;
    auto probe = [&](std::int16_t value, int id) {
        return std::make_unique<Probe>(value, log, id);
    };
    for (const BinaryOperation operation : {operation::logicalAnd, operation::logicalOr}) {
        log.clear();
        // With a left operand of 0 for "and", or a right operand of 1 for "or", one side alone
        // decides the result. Yet the log {2, 1} shows both sides ran, the right one first.
        BinaryOp both(probe(0, 1), probe(1, 2), operation);  // no short cut either way
        both.evaluate(*game);
        EXPECT_EQ(log, (std::vector<int>{2, 1}));
    }
    log.clear();
    ConditionList conditions;
    conditions.append(probe(1, 1));
    conditions.append(probe(0, 2));
    conditions.append(probe(1, 3));
    EXPECT_FALSE(conditions.hold(*game));
    // The third condition is never asked, because the list stops at the first one that evaluates
    // to 0.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(Expressions, EmptyOperandsLeftByAnErrorCountAsZero) {
    // The parse reports an error in printed but still returns a tree. The missing right operand
    // counts as 0, so the sum is 5.
    const auto parsed = parseExpression("5 + ; ");
    ASSERT_NE(parsed.node, nullptr);
    EXPECT_NE(parsed.printed, "");
    EXPECT_EQ(parsed.node->evaluate(*game), 5);
}

}  // namespace
}  // namespace engine
