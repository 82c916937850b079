// Every message of every action parser, seen as a script author sees it: the three printed lines
// with the line and column of the fault and the offending token.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/actions/script_text.h"

namespace engine {
namespace {

using testing_support::parseActionText;
using testing_support::ParsedText;

std::string printedError(int line, int column, const std::string& message,
                         const std::string& token) {
    // 64 characters hold the fixed header text with two ints of any size.
    char where[64];
    std::snprintf(where, sizeof where, "Iv Script Parse error @ l %d, c %d\n", line, column);
    return where + ("error : " + message + "\n") + "offending token : [" + token + "]\n";
}

// One expected message: the text parsed, the line and column printed, the offending token and the
// error text.
struct MessageCase {
    const char* text;
    int line;
    int column;
    const char* token;
    const char* message;
};

// Each text is parsed alone. A statement is still expected even when a message is printed, because
// parsers build from whatever tokens stood there.
void expectMessages(const MessageCase* begin, const MessageCase* end) {
    for (const MessageCase* c = begin; c != end; ++c) {
        const ParsedText parsed = parseActionText(c->text);
        EXPECT_NE(parsed.statement, nullptr) << c->text;
        EXPECT_EQ(parsed.printed, printedError(c->line, c->column, c->message, c->token))
            << c->text;
    }
}

// In "journey x;" the x is character 9 and the ';' after it is character 10, so column 11 is
// printed. The messages of these parsers name their keyword, mostly in quotes.
TEST(ActionMessages, OwnParsersQuoteTheirKeyword) {
    // The column is one past the character that follows the offending token.
    const MessageCase cases[] = {
        {"journey x;", 1, 11, "x", "'(' expected after 'journey'"},
        {"journey(a,walk,180,hall);", 1, 11, "a", "start vector expected in 'journey'"},
        {"journey(90 walk);", 1, 17, "walk", "',' expected after start vector in 'journey'"},
        {"journey(90,12,180,hall);", 1, 15, "12", "journey name expected in 'journey'"},
        {"journey(90,walk;180,hall);", 1, 18, ";",
         "',' expected after journey name vector in 'journey'"},
        {"journey(90,walk,x,hall);", 1, 19, "x", "end vector expected in 'journey'"},
        {"journey(90,walk,180;hall);", 1, 22, ";", "',' expected after end vector in 'journey'"},
        {"journey(90,walk,180,1);", 1, 23, "1", "position name expected in 'journey'"},
        {"journey(90,walk,180,hall,x);", 1, 27, ",", "')' expected in journey"},
        {"journey(90,walk,180,hall)x;", 1, 28, "x", "';' expected after journey"},

        {"position x;", 1, 12, "x", "'(' expected after 'position'"},
        {"position(1);", 1, 12, "1", "position name expected in position(...,...)"},
        {"position(hall,x);", 1, 17, "x", "end position vector expected in 'position'"},
        {"position(hall x);", 1, 17, "x", "')' expected in 'position'"},
        {"position(hall,90 x);", 1, 20, "x", "')' expected in 'position'"},
        {"position(hall)x;", 1, 17, "x", "';' expected after 'position'"},

        {"face x;", 1, 8, "x", "'(' expected after 'face'"},
        {"face(a);", 1, 8, "a", "position vector expected in 'face'"},
        {"face(90 x);", 1, 11, "x", "')' expected in 'face'"},
        {"face(90)x;", 1, 11, "x", "';' expected after 'face'"},

        {"turn x;", 1, 8, "x", "'(' expected after 'turn'"},
        {"turn(a);", 1, 8, "a", "position vector expected in 'turn'"},
        {"turn(90 x);", 1, 11, "x", "')' expected in 'turn'"},
        {"turn(90)x;", 1, 11, "x", "';' expected after 'turn'"},

        {"animation x;", 1, 13, "x", "'(' expected after 'animation'"},
        {"animation(1);", 1, 13, "1", ".pan name expected in 'animation'"},
        {"animation(door x);", 1, 18, "x", "')' expected in 'animation'"},
        {"animation(door)x;", 1, 18, "x", "';' expected after 'animation'"},

        {"cyclicAnimation x;", 1, 19, "x", "'(' expected after 'cyclicAnimation'"},
        {"cyclicAnimation(1);", 1, 19, "1", ".pan name expected in 'cyclicAnimation'"},
        {"cyclicAnimation(door x);", 1, 24, "x", "')' expected in 'cyclicAnimation'"},
        {"cyclicAnimation(door)x;", 1, 24, "x", "';' expected after 'cyclicAnimation'"},

        {"save x;", 1, 8, "x", "'(' expected after 'save'"},
        {"save(1);", 1, 8, "1", ".sav name expected in 'save'"},
        {"save(g1 x);", 1, 11, "x", "')' expected in 'save'"},
        {"save(g1)x;", 1, 11, "x", "';' expected after 'save'"},

        {"inspect x;", 1, 11, "x", "'(' expected after 'inspect'"},
        {"inspect(%1);", 1, 12, "1", "variable name expected"},
        {"inspect(%a x);", 1, 14, "x", "')' expected in 'inspect'"},
        {"inspect(%a)x;", 1, 14, "x", "';' expected after 'inspect'"},

        {"dropIt x;", 1, 10, "x", "'(' expected after 'dropIt'"},
        {"dropIt(x);", 1, 10, "x", "')' expected in 'dropIt'"},
        {"dropIt()x;", 1, 11, "x", "';' expected after 'dropIt"},

        {"leaveInventory x;", 1, 18, "x", "'(' expected after 'leaveInventory'"},
        {"leaveInventory(x);", 1, 18, "x", "')' expected in 'leaveInventory'"},
        {"leaveInventory()x;", 1, 19, "x", "';' expected after 'leaveInventory"},

        {"end x;", 1, 7, "x", "'(' expected after 'end'"},
        {"end(x);", 1, 7, "x", "')' expected in 'end'"},
        {"end()x;", 1, 8, "x", "';' expected after 'end"},

        // The text ends inside the action: the end-of-text token is the offending one.
        {"end(", 1, 7, "\x1A", "')' expected in 'end'"},
        // Lines are counted too: the name stands on the second line.
        {"effect(\n  12);", 2, 6, "12", ".RAW name expected in effect"},
    };
    // std::begin and std::end of the array give the pointer range that expectMessages walks.
    expectMessages(std::begin(cases), std::end(cases));
}

// These parsers build their messages from the keyword, unquoted, and the file extension of the
// name they expect. For "effect" (n = 6), "effect x);" reports column 10 and "effect(12);" reports
// ".RAW name expected in effect" at column 11.
TEST(ActionMessages, OneNameActionsBuildTheirsFromKeywordAndExtension) {
    struct Family {
        const char* keyword;
        const char* extension;
    };
    const Family families[] = {
        {"effect", ".RAW"},        {"voice", ".RAW"},
        {"flic", ".FLC"},          {"stopEffect", ".RAW"},
        {"get", ".MIC"},           {"drop", ".MIC"},
        {"restAnimation", ".PAN"}, {"removeAnimation", ".PAN"},
        {"destroy", ".MIC"},       {"icon", ".MIC"},
        {"own", ".MIC"},           {"load", ".SAV"},
        {"die", ".SAV"},
    };
    for (const Family& f : families) {
        const std::string k = f.keyword;
        // n is the keyword's length, and every column below is n plus the characters up to one
        // past the one after the offending token. In "(a b);" the b is at n+4 and the ')' at n+5,
        // so n+6 is printed.
        const int n = static_cast<int>(k.size());
        const struct {
            std::string text;
            int column;
            const char* token;
            std::string message;
        } cases[] = {
            {k + " x);", n + 4, "x", "'(' expected after " + k},
            {k + "(12);", n + 5, "12", f.extension + std::string(" name expected in ") + k},
            {k + "(a b);", n + 6, "b", "')' expected in " + k},
            {k + "(a) x;", n + 7, "x", "';' expected after " + k},
        };
        // Every text starts on the first line, so only the column varies by family.
        for (const auto& c : cases) {
            const ParsedText parsed = parseActionText(c.text);
            EXPECT_NE(parsed.statement, nullptr) << c.text;
            EXPECT_EQ(parsed.printed, printedError(1, c.column, c.message, c.token)) << c.text;
        }
    }
}

// The text has faults after the missing '(' as well, but only the first is printed.
TEST(ActionMessages, OnlyTheFirstErrorIsPrinted) {
    const ParsedText parsed = parseActionText("journey x,12 y 13,1 z w;");
    EXPECT_EQ(parsed.printed, printedError(1, 11, "'(' expected after 'journey'", "x"));
}

}  // namespace
}  // namespace engine
