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

std::uint8_t IfStatement::execute(Game& game) {
    if (evaluateOrZero(condition_, game) == 0) {
        return kGoOn;
    }
    return executeOrGoOn(then_, game);
}

std::uint8_t IfElseStatement::execute(Game& game) {
    return executeOrGoOn(evaluateOrZero(condition_, game) != 0 ? then_ : otherwise_, game);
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
