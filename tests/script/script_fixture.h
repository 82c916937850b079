#pragma once
// A game at the start position with its panorama, for running script text: parse a piece of
// text the way a script file is read (stored scrambled), evaluate or execute it, and see what
// the parse printed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/script/expression.h"
#include "engine/script/script.h"
#include "engine/state/game.h"
#include "engine/view/panorama.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

// What a parse left behind.
template <typename Node>
struct Parsed {
    Node node;
    std::string printed;    // the parse error's three lines, if any
    std::string nextToken;  // the current token after the parse
};

class ScriptFixture : public GameFixture {
  protected:
    ScriptFixture();
    ~ScriptFixture() override;

    Parsed<engine::ExpressionPointer> parseExpression(const std::string& text);
    Parsed<engine::StatementPointer> parseStatement(const std::string& text);
    Parsed<std::unique_ptr<engine::Script>> parseScript(const std::string& text);
    // Evaluates an or-expression that must parse without an error.
    std::int16_t evaluate(const std::string& text);

    // Writes a script file INST/<name>.RCS, stored scrambled.
    void writeScript(const std::string& name, const std::string& text);

    std::unique_ptr<engine::Game> game;
    std::unique_ptr<engine::Panorama> panorama;
};

}  // namespace testing_support
