/*
 * Test helpers that parse a piece of script text in the stored form a script file uses, and report
 * what each parse left behind. Text is scrambled, wrapped in a ParseContext and handed to one of
 * the engine's parsers. The result also records the console output that parse alone added and the
 * token left current. The constructor builds a game and its panorama and links them; the
 * destructor unlinks the panorama before freeing it, then frees the game.
 */
#include "tests/script/script_fixture.h"

#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"
#include "engine/script/expression_parser.h"
#include "engine/script/statement_parser.h"

namespace testing_support {

namespace {

template <typename Node, typename Parser>
Parsed<Node> parseWith(platform::CapturedConsole& console, const std::string& text, Parser parser) {
    // Console text piles up over a test, so only what lies past this length belongs to this parse:
    // 40 characters before and 100 after gives substr(40), the last 60.
    const std::size_t printedBefore = console.text().size();
    // The parser is given the scrambled form, the same form a script file holds.
    const std::string stored = engine::scrambleText(text);
    engine::ParseContext context(stored);
    Parsed<Node> parsed;
    parsed.node = parser(context);
    parsed.printed = console.text().substr(printedBefore);
    // Read after the parser returns, so it is the token the parse stopped on.
    parsed.nextToken = context.token().text();
    return parsed;
}

}  // namespace

ScriptFixture::ScriptFixture() {
    writeVerbIcons();
    game = std::make_unique<engine::Game>("zeph", 1, 0);
    panorama = std::make_unique<engine::Panorama>(*game, "str");
    // The panorama is built from the game, and only then is the game pointed at it.
    game->panorama = panorama.get();
}

ScriptFixture::~ScriptFixture() {
    // Cleared first so the game never points at a freed panorama during teardown.
    game->panorama = nullptr;
    panorama.reset();
    game.reset();
}

Parsed<engine::ExpressionPointer> ScriptFixture::parseExpression(const std::string& text) {
    return parseWith<engine::ExpressionPointer>(
        console, text, [](engine::ParseContext& c) { return engine::parseOrExpression(c); });
}

Parsed<engine::StatementPointer> ScriptFixture::parseStatement(const std::string& text) {
    return parseWith<engine::StatementPointer>(
        console, text, [](engine::ParseContext& c) { return engine::parseStatement(c); });
}

Parsed<std::unique_ptr<engine::Script>> ScriptFixture::parseScript(const std::string& text) {
    return parseWith<std::unique_ptr<engine::Script>>(
        console, text, [](engine::ParseContext& c) { return engine::parseScript(c); });
}

std::int16_t ScriptFixture::evaluate(const std::string& text) {
    const auto parsed = parseExpression(text);
    EXPECT_EQ(parsed.printed, "") << text;
    EXPECT_TRUE(parsed.node != nullptr) << text;
    // With no node, the failed expectation is recorded and -999 is returned rather than
    // dereferencing null.
    return parsed.node ? parsed.node->evaluate(*game) : -999;
}

void ScriptFixture::writeScript(const std::string& name, const std::string& text) {
    disk.write("INST/" + name + ".RCS", engine::scrambleText(text));
}

}  // namespace testing_support
