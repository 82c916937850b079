// Every parse message of the language's own constructs, printed as the three lines a player
// (or author) sees: where, what, and the offending token.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/language/scramble.h"
#include "engine/script/expression_parser.h"
#include "tests/script/script_fixture.h"

namespace engine {
namespace {

// Chooses which parse entry point `run` drives for a case; only `conditions` has no fixture helper
// and is built by hand.
enum class Parser { script, statement, expression, conditions };

// One expected message; each case's `text` must hold a `$`, since both the loop below and
// `expectedLines` find and erase it without checking.
struct MessageCase {
    Parser parser;
    std::string text;  // `$` marks where the offending token begins
    std::string message;
    std::string token;
    // Script cases leave this at its default, so the `built` check asserts the script parser
    // returned a node even after the error.
    bool built = true;  // whether the parser still returns what it built (script files always do)
};

// The three lines for the offending token at the `$` of `marked`: the counters describe the
// character just after the token, with the column one more than its place in its line.
std::string expectedLines(const std::string& marked, const std::string& message,
                          const std::string& token) {
    // The marker's index is the token's start in the text once the `$` is gone, so `at` is used
    // against the erased copy.
    const std::size_t at = marked.find('$');
    std::string text = marked;
    text.erase(at, 1);
    // When the token is the end-of-text character, e.g. "%a = 1$" with text length 6 and a
    // one-character token, `after` is 7; the `min` clamps the prefix to the whole text.
    const std::size_t after = at + token.size();  // may lie past the text: the end counts on
    const std::string before = text.substr(0, std::min(after, text.size()));
    // Lines are counted from 1 by the breaks before the character just after the token.
    int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t lineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    int column = static_cast<int>(after - lineStart) + 2;
    if (after < text.size() && text[after] == '\n') {
        ++line;
        column = 1;
    }
    return "Iv Script Parse error @ l " + std::to_string(line) + ", c " + std::to_string(column) +
           "\nerror : " + message + "\noffending token : [" + token + "]\n";
}

const std::string kLabels = "r {} e {} f {}\n";  // three labelled statements, then the objects

// Drives each parser the same way so every case is checked only through printed text and the
// null-ness of the result.
class ParseMessages : public testing_support::ScriptFixture {
  protected:
    // What the parser printed and whether it returned something.
    std::pair<std::string, bool> run(Parser parser, const std::string& text) {
        // Each branch returns the printed message text and whether a node came back, discarding
        // the node itself.
        switch (parser) {
            case Parser::script: {
                auto parsed = parseScript(text);
                return {parsed.printed, parsed.node != nullptr};
            }
            case Parser::statement: {
                auto parsed = parseStatement(text);
                return {parsed.printed, parsed.node != nullptr};
            }
            case Parser::expression: {
                auto parsed = parseExpression(text);
                return {parsed.printed, parsed.node != nullptr};
            }
            // The console keeps everything printed during the test, so only the text added after
            // `before` belongs to this parse.
            case Parser::conditions: {
                const std::size_t before = console.text().size();
                // The parse context reads text in its stored, scrambled form; plain text would
                // read as gibberish and fail with a different message.
                const std::string stored = scrambleText(text);
                ParseContext context(stored);
                const bool built = parseConditions(context) != nullptr;
                return {console.text().substr(before), built};
            }
        }
        // Reached only for a value outside the enum, giving an empty message and `false`.
        return {};
    }
};

TEST_F(ParseMessages, EachMessagePrintsWhereWhatAndWhichToken) {
    // The token the parser reports when the text runs out, as a one-character string for cases
    // that end at `$`.
    const std::string end(1, kEndOfText);
    const std::string object = "object ( 0 , 0 , 10 , 20 , hand ) when { } do { }\n";
    // Statement and expression cases mostly pass `false` because those parsers return no node
    // after the errors shown; the cases left at `true` are ones where a node is still built.
    const std::vector<MessageCase> cases = {
        // Objects: every message carries on, only the last two constructs can fail.
        {Parser::script, kLabels + "$thing (\n", "clickable expected", "thing"},
        {Parser::script, kLabels + "object $[ 0 , 0 , 10 , 20 , hand ) when { } do { }\n",
         "'(' expected after 'clickable name'", "["},
        {Parser::script, kLabels + "object ( $x , 0 , 10 , 20 , hand ) when { } do { }\n",
         "bearing (x1) expected in 'clickable'", "x"},
        {Parser::script, kLabels + "object ( 0 $; 0 , 10 , 20 , hand ) when { } do { }\n",
         "',' expected after x1 in clickable", ";"},
        {Parser::script, kLabels + "object ( 0 , $y , 10 , 20 , hand ) when { } do { }\n",
         "integer (y1) expected in 'clickable'", "y"},
        {Parser::script, kLabels + "object ( 0 , 0 $10 , 20 , hand ) when { } do { }\n",
         "',' expected after y1 in clickable", "10"},
        {Parser::script, kLabels + "object ( 0 , 0 , $ab , 20 , hand ) when { } do { }\n",
         "bearing (x2) expected in 'clickable", "ab"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 $20 , hand ) when { } do { }\n",
         "',' expected after x2 in clickable", "20"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , $cd , hand ) when { } do { }\n",
         "integer (y2) expected in 'clickable'", "cd"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 $hand ) when { } do { }\n",
         "',' expected after y2 in 'object'", "hand"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 , $hand.mic ) when { } do { }\n",
         ".mic name expected in 'icon'", "hand.mic"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 , hand $} when { } do { }\n",
         "')' expected in 'object'", "}"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 , hand ) $While { } do { }\n",
         "keyword 'when' expected after 'object' block", "While"},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 , hand ) when $( ) do { }\n",
         "'(' expected after 'conditions'", "("},
        {Parser::script, kLabels + "object ( 0 , 0 , 10 , 20 , hand ) when { } $then { }\n",
         "keyword 'do' expected after 'when' block", "then"},
        {Parser::script, kLabels + object + object + "$}\n", "clickable expected", "}"},

        // Statements.
        {Parser::statement, "$Effect(x);", "unknown action type", "Effect", false},
        {Parser::statement, "{ %a = 1; $else %b = 2; }", "unknown action type", "else", false},
        {Parser::statement, "\n\n  %$1 = 2;", "variable name expected", "1", false},
        {Parser::statement, "%$1a = 1;", "variable name expected", "1a", false},
        {Parser::statement, "# $= 5;", "variable name expected", "=", false},
        {Parser::statement, "%a $: 1;", "'=' expected in 'set'", ":", false},
        {Parser::statement, "%a = 1 $%b = 2;", "';' expected at end of 'set' statement", "%",
         false},
        {Parser::statement, "%a = 1$", "';' expected at end of 'set' statement", end, false},
        {Parser::statement, "if %a $} ", "unknown action type", "}", false},
        {Parser::statement, "{ %a = 1;\n$", "unknown action type", end, false},

        // Factors and conditions.
        {Parser::expression, "1 + %$( ", "variable name expected", "(", true},  // 1 + nothing
        {Parser::expression, "%$( ", "variable name expected", "(", false},
        {Parser::expression, "#$2 ", "variable name expected", "2", false},
        {Parser::expression, "*$Owns(key) ", "name of numeric function expected", "Owns", false},
        {Parser::expression, "*$(key) ", "name of numeric function expected", "(", false},
        {Parser::expression, "(1 + 2 $; ", "unexpected ')'", ";", false},
        {Parser::expression, "$) ", "invalid numeric expression factor", ")", false},
        {Parser::conditions, "{ 1 < 2 $== 1 }", "invalid numeric expression factor", "=="},
        {Parser::conditions, "$( 1 )", "'(' expected after 'conditions'", "(", false},

        // Numeric functions: all carry on but `regarding` without its `)`.
        {Parser::expression, "*regarding $[0,0,10,10) ", "'(' expected after 'regarding'", "["},
        {Parser::expression, "*regarding($a,0,10,10) ", "bearing (x1) expected in 'regarding'",
         "a"},
        {Parser::expression, "*regarding(0$;0,10,10) ", "',' expected after x1 in 'regarding'",
         ";"},
        {Parser::expression, "*regarding(0,$b,10,10) ", "integer (y1) expected in 'regarding'",
         "b"},
        {Parser::expression, "*regarding(0,0$;10,10) ", "',' expected after y1 in 'regarding'",
         ";"},
        {Parser::expression, "*regarding(0,0,$c,10) ", "bearing (x2) expected in 'regarding'", "c"},
        {Parser::expression, "*regarding(0,0,10$;10) ", "',' expected after x2 in 'regarding'",
         ";"},
        {Parser::expression, "*regarding(0,0,10,$d) ", "integer (y2) expected in 'regarding'", "d"},
        {Parser::expression, "*regarding(0,0,10,10$; ", "')' expected after y2 in 'regarding'", ";",
         false},
        {Parser::expression, "*user$[) ", "'(' expected after 'user'", "["},
        {Parser::expression, "*user($] ", "')' expected in 'user'", "]"},
        {Parser::expression, "*emptyHanded$[) ", "'(' expected after 'emptyHanded'", "["},
        {Parser::expression, "*emptyHanded($] ", "')' expected in 'emptyHanded'", "]"},
        {Parser::expression, "*owns$[key) ", "'(' expected after owns", "["},
        {Parser::expression, "*owns($key.mic) ", ".MIC name expected in owns", "key.mic"},
        {Parser::expression, "*owns(key$] ", "')' expected in owns", "]"},
        {Parser::expression, "*using($1) ", ".MIC name expected in using", "1"},
        {Parser::expression, "*inInventory($_) ", ".MIC name expected in inInventory", "_"},
        {Parser::expression, "*animationIsPlaying($.) ", ".PAN name expected in animationIsPlaying",
         "."},
        {Parser::expression, "*effectIsPlaying($,) ", ".RAW name expected in effectIsPlaying", ","},
        {Parser::expression, "*intro($)) ", ".FLC name expected in intro", ")"},
    };
    // The parser sees the text without the marker, while `expectedLines` gets the marked text to
    // locate the token.
    for (const MessageCase& c : cases) {
        std::string text = c.text;
        text.erase(text.find('$'), 1);
        // Comparing the whole printed text also checks that exactly one message of three lines was
        // printed per case.
        const auto [printed, built] = run(c.parser, text);
        EXPECT_EQ(printed, expectedLines(c.text, c.message, c.token)) << c.text;
        EXPECT_EQ(built, c.built) << c.text;
    }
}

// A script stops at its first error: nothing after it is parsed, so the stray symbols on the last
// line add no second message.
TEST_F(ParseMessages, OnlyTheFirstErrorIsPrintedAndTheObjectsFromItOnAreDropped) {
    const std::string good = "object ( 0 , 0 , 10 , 20 , good ) when { } do { }\n";
    const auto parsed =
        parseScript(kLabels + good + good + "object ( 0 , 0 10 , 20 , bad ) when { } do { }\n" +
                    good + "$ % # stray\n");
    EXPECT_EQ(parsed.printed,
              "Iv Script Parse error @ l 4, c 19\n"
              "error : ',' expected after y1 in clickable\n"
              "offending token : [10]\n");
    // The two objects before the bad one are kept; the bad one, the good one after it and the
    // stray line are dropped.
    ASSERT_EQ(parsed.node->objects.size(), 2u);
    // Index 1 is the second object read before the error, so its icon is still "good".
    EXPECT_EQ(parsed.node->objects[1]->icon(), "good");

    // An error in a statement slot keeps every object out.
    const auto early = parseScript("r {} e { %a = ; } f {}\n" + good);
    EXPECT_NE(early.printed.find("invalid numeric expression factor"), std::string::npos);
    // With the error in a statement slot, no object is parsed at all, yet a node is still returned
    // to hold zero objects.
    EXPECT_EQ(early.node->objects.size(), 0u);
}

}  // namespace
}  // namespace engine
