/*
 * Evaluates the script expression tree against the game state, keeping every value in a signed
 * 16-bit integer. Leaf nodes read variables, timers, the cursor, the hand and the inventory.
 * Operator nodes call the plain functions in operation, which wrap arithmetic through cut and give
 * comparisons and logic as 0 or 1 through truth. The intro query is the only evaluation here that
 * plays a film or changes the game, and the file-wide effectFree flag, set while an
 * EffectFreeEvaluation lives, turns that off.
 */
#include "engine/script/expression.h"

#include <algorithm>

#include "engine/actions/action_trace.h"
#include "engine/actions/media.h"
#include "engine/actions/variables.h"
#include "engine/state/game.h"

namespace engine {

namespace {

// Keeps the low 16 bits of a 32-bit result as two's complement: 30000 + 10000 = 40000 becomes
// 40000 - 65536 = -25536.
std::int16_t cut(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

std::int16_t truth(bool value) {
    return value ? 1 : 0;
}

bool inInventoryList(const Game& game, const String& name) {
    return std::any_of(game.inventory.begin(), game.inventory.end(),
                       [&](const String& item) { return item == name; });
}

// Shared by every evaluation in the process; only EffectFreeEvaluation writes it.
bool effectFree = false;

// Watched to its end: 1. Stopped by a key: 0, and no intro film plays again for the rest of the
// game.
std::int16_t intro(Game& game, const String& name) {
    // Checked before reportAction, so an effect-free pass reports nothing and never sets
    // introSkipped.
    if (effectFree) {
        return 0;
    }
    reportAction("intro", name);
    if (game.introSkipped != 0) {
        return 0;
    }
    if (playSkippableFilm(game, name)) {
        return 1;
    }
    game.introSkipped = 1;
    return 0;
}

}  // namespace

// Saves the flag as it stood, so that when a nested scope ends it restores true rather than false.
EffectFreeEvaluation::EffectFreeEvaluation() : outer_(effectFree) {
    effectFree = true;
}

EffectFreeEvaluation::~EffectFreeEvaluation() {
    effectFree = outer_;
}

bool EffectFreeEvaluation::active() {
    return effectFree;
}

std::int16_t evaluateOrZero(const ExpressionPointer& expression, Game& game) {
    return expression ? expression->evaluate(game) : 0;
}

std::uint32_t depthOf(const ExpressionPointer& expression) {
    return expression ? expression->depth() : 0;
}

std::int16_t VariableRef::evaluate(Game& game) const {
    return kind_ == Kind::variable ? getVariable(game, name_) : getTimer(game, name_);
}

UnaryOp::UnaryOp(ExpressionPointer operand, UnaryOperation operation)
    : operand_(std::move(operand)), operation_(operation) {
    depth_ = 1 + depthOf(operand_);
}

std::int16_t UnaryOp::evaluate(Game& game) const {
    return operation_(evaluateOrZero(operand_, game));
}

BinaryOp::BinaryOp(ExpressionPointer left, ExpressionPointer right, BinaryOperation operation)
    : left_(std::move(left)), right_(std::move(right)), operation_(operation) {
    depth_ = 1 + std::max(depthOf(left_), depthOf(right_));
}

std::int16_t BinaryOp::evaluate(Game& game) const {
    // The right operand runs first, and this order matters when either side holds an intro query
    // that plays a film.
    const std::int16_t right = evaluateOrZero(right_, game);
    const std::int16_t left = evaluateOrZero(left_, game);
    return operation_(left, right);
}

std::int16_t QueryCall::evaluate(Game& game) const {
    switch (query_) {
        case Query::animationIsPlaying:
            return truth(animationIsPlaying(game, argument_));
        case Query::effectIsPlaying:
            return truth(soundIsPlaying(game, argument_));
        case Query::using_:
            return truth(game.holding != 0 && game.heldItem == argument_);
        case Query::owns:
            return truth(inInventoryList(game, argument_));
        case Query::inInventory:
            // True when the item is owned but not in hand; unlike using_, this ignores the holding
            // flag.
            return truth(!(game.heldItem == argument_) && inInventoryList(game, argument_));
        case Query::intro:
            return intro(game, argument_);
    }
    // Reached only for a query value outside the enumeration.
    return 0;
}

std::int16_t RegionTest::evaluate(Game& game) const {
    return truth(region_.contains(game.cursor.y, game.cursor.bearing));
}

std::int16_t UserQuery::evaluate(Game& game) const {
    return truth(game.holding != 0);
}

std::int16_t EmptyHandedQuery::evaluate(Game& game) const {
    return truth(game.heldItem == "default");
}

namespace operation {

std::int16_t logicalOr(std::int16_t l, std::int16_t r) {
    return truth(l != 0 || r != 0);
}
std::int16_t logicalAnd(std::int16_t l, std::int16_t r) {
    return truth(l != 0 && r != 0);
}
std::int16_t equal(std::int16_t l, std::int16_t r) {
    return truth(l == r);
}
std::int16_t notEqual(std::int16_t l, std::int16_t r) {
    return truth(l != r);
}
std::int16_t less(std::int16_t l, std::int16_t r) {
    return truth(l < r);
}
std::int16_t greater(std::int16_t l, std::int16_t r) {
    return truth(l > r);
}
std::int16_t lessOrEqual(std::int16_t l, std::int16_t r) {
    return truth(l <= r);
}
std::int16_t greaterOrEqual(std::int16_t l, std::int16_t r) {
    return truth(l >= r);
}
std::int16_t add(std::int16_t l, std::int16_t r) {
    return cut(std::int32_t{l} + r);
}
std::int16_t subtract(std::int16_t l, std::int16_t r) {
    return cut(std::int32_t{l} - r);
}
std::int16_t multiply(std::int16_t l, std::int16_t r) {
    return cut(std::int32_t{l} * r);
}
std::int16_t divide(std::int16_t l, std::int16_t r) {
    // The 32-bit quotient is cut as well: -32768 / -1 gives 32768, which wraps back to -32768, as
    // negate does with -32768.
    return r == 0 ? 1 : cut(std::int32_t{l} / r);
}
std::int16_t logicalNot(std::int16_t v) {
    return truth(v == 0);
}
std::int16_t negate(std::int16_t v) {
    return cut(-std::int32_t{v});
}

}  // namespace operation

bool ConditionList::hold(Game& game) const {
    for (const ExpressionPointer& condition : conditions_) {
        // A missing condition counts as 0 and fails the list. Conditions after the first failure
        // are not evaluated, so their intro queries play nothing. An empty list holds.
        if (evaluateOrZero(condition, game) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
