/*
 * Runs the language's own statements against the game. Each statement returns a one-byte result
 * code, and Block stops at and returns the first code other than kGoOn, so a code raised inside a
 * nested if or block ends every block around it. Empty statement slots go through executeOrGoOn
 * and count as kGoOn.
 */
#include "engine/script/language_statements.h"

#include "engine/actions/variables.h"

namespace engine {

std::uint8_t executeOrGoOn(const StatementPointer& statement, Game& game) {
    if (!statement) {
        return kGoOn;
    }
    return statement->execute(game);
}

std::uint8_t Block::execute(Game& game) {
    for (const StatementPointer& statement : statements_) {
        const std::uint8_t code = executeOrGoOn(statement, game);
        if (code != kGoOn) {
            return code;
        }
    }
    return kGoOn;
}

IfStatement::IfStatement(ExpressionPointer condition, StatementPointer then,
                         StatementPointer otherwise)
    : otherwise_(std::move(otherwise)) {
    addArm(std::move(condition), std::move(then));
}

void IfStatement::addArm(ExpressionPointer condition, StatementPointer then) {
    arms_.push_back(Arm{std::move(condition), std::move(then)});
}

std::uint8_t IfStatement::execute(Game& game) {
    for (const Arm& arm : arms_) {
        // Arms are tried in the order addArm gave them; only the first whose condition is nonzero
        // runs, and its code is returned without looking at later arms or at otherwise_.
        if (evaluateOrZero(arm.condition, game) != 0) {
            return executeOrGoOn(arm.then, game);
        }
    }
    return executeOrGoOn(otherwise_, game);
}

std::uint8_t SetStatement::execute(Game& game) {
    const std::int16_t value = evaluateOrZero(value_, game);
    if (target_ == Target::variable) {
        setVariable(game, name_, value);
    } else {
        setTimer(game, name_, value);
    }
    return kGoOn;
}

}  // namespace engine
