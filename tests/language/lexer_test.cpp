// The token reader: token boundaries, counters, token conversions and the stored-byte decoding.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/language/parse_context.h"
#include "engine/language/scramble.h"

namespace engine {
namespace {

// The end token is this one character; the context reports it once the text is used up and keeps
// reporting it after that.
const std::string kEnd(1, kEndOfText);

// Turns plain text into the stored form, reads it with a context and returns each token's text in
// order; an empty or blank text gives an empty list.
std::vector<std::string> tokensOf(const std::string& text) {
    const std::string stored = scrambleText(text);
    ParseContext context(stored);
    std::vector<std::string> tokens;
    // Both checks are needed: atEnd turns true while the last real token is still current (see
    // AtEndOnlyOnceAReadHasFailed), so stopping on atEnd alone would drop that token.
    while (!(context.atEnd() && context.tokenIs(kEnd))) {
        tokens.emplace_back(context.token().view());
        context.nextToken();
    }
    return tokens;
}

TEST(Scramble, EveryByteHasItsOwnStoredByteAndComesBack) {
    std::set<std::uint8_t> stored;
    // Each of the 256 byte values must round-trip, and the set reaching 256 entries shows that no
    // two of them share a stored byte.
    for (int c = 0; c < 256; ++c) {
        const auto b = scrambleByte(static_cast<std::uint8_t>(c));
        stored.insert(b);
        EXPECT_EQ(unscrambleByte(b), c);
    }
    EXPECT_EQ(stored.size(), 256u);
    EXPECT_EQ(unscrambleByte(0xFF), static_cast<std::uint8_t>(kEndOfText));
    EXPECT_NE(scrambleText("object"), "object");
    EXPECT_EQ(unscrambleText(scrambleText("{ %a = 1; }")), "{ %a = 1; }");
}

// The cases pin the splitting rules: only <=, <>, >= and == join two symbols, so ">>" and "!="
// split; a number keeps dots after its first digit ("5.", "1.2.3"), but a leading dot stands
// alone; letters and digits join in either order, and a dot inside a word stays; "_", "%" and a
// byte above 0x7F are single tokens; CR, LF, tab, vertical tab and form feed only separate.
TEST(Lexer, SplitsTextIntoTokens) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"<= <> >= ==", {"<=", "<>", ">=", "=="}},
        {"a<=b", {"a", "<=", "b"}},
        {"=<", {"=", "<"}},
        {">>", {">", ">"}},
        {"!=", {"!", "="}},
        {"=== <<", {"==", "=", "<", "<"}},
        {"%name_1", {"%", "name", "_", "1"}},
        {"toolbox.mic,5", {"toolbox.mic", ",", "5"}},
        {".5", {".", "5"}},
        {"5.", {"5."}},
        {"270.5 1.2.3", {"270.5", "1.2.3"}},
        {"cyclicAnimation(x);", {"cyclicAnimation", "(", "x", ")", ";"}},
        {"{}*#+-/", {"{", "}", "*", "#", "+", "-", "/"}},
        {"\n\n\t a\r\n\v\f b \r", {"a", "b"}},
        {"room2 2room", {"room2", "2room"}},
        {"caf\xe9!", {"caf", "\xe9", "!"}},
        {"", {}},
        {"   \n ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokensOf(c.text), c.tokens) << "text: " << c.text;
    }
}

// Empty stored text counts as ended from the start: its only token is the end token, which is
// neither identifier nor number, and nextToken leaves it in place.
TEST(Lexer, EmptyTextGivesTheEndTokenAtOnceAndForever) {
    const std::string stored;
    ParseContext context(stored);
    EXPECT_TRUE(context.atEnd());
    EXPECT_EQ(context.token().view(), kEnd);
    context.nextToken();
    EXPECT_EQ(context.token().view(), kEnd);
    EXPECT_FALSE(context.isIdentifier());
    EXPECT_FALSE(context.isNumber());
}

TEST(Lexer, AtEndOnlyOnceAReadHasFailed) {
    const std::string stored = scrambleText("a b");
    ParseContext context(stored);
    EXPECT_FALSE(context.atEnd());  // lookahead is the blank
    context.nextToken();
    EXPECT_EQ(context.token().view(), "b");
    EXPECT_TRUE(context.atEnd());  // finding the end of "b" needed a read past the text
}

// Column is one more than the characters read on the current line, the lookahead included: in "ab
// cd" the token plus the blank after it make three, so 4; a tab counts as one, and CR LF counts as
// one line break.
TEST(Lexer, CountersDescribeTheCharacterAfterTheToken) {
    struct Case {
        std::string text;
        int skip;  // tokens to step over before looking
        std::string token;
        int line;
        int column;
    };
    const std::vector<Case> cases = {
        {"x\n%1 = 2;", 2, "1", 2, 4},
        {"abc", 0, "abc", 1, 5},  // the failed read past the end counts too
        {"ab cd", 0, "ab", 1, 4},
        {"\r\n\t\tname(", 0, "name", 2, 8},
        {"a\n\n\nb c", 1, "b", 4, 3},
    };
    for (const Case& c : cases) {
        const std::string stored = scrambleText(c.text);
        ParseContext context(stored);
        for (int i = 0; i < c.skip; ++i) {
            context.nextToken();
        }
        EXPECT_EQ(context.token().view(), c.token) << c.text;
        EXPECT_EQ(context.line(), c.line) << c.text;
        EXPECT_EQ(context.column(), c.column) << c.text;
    }
}

// tokenInteger keeps the whole part of the leading digits (12.5 gives 12). The bearing is degrees
// times 1536/360 plus 1504, taken modulo 1536 and truncated: 90 gives 384 + 1504 = 1888, which
// wraps to 352, and 12.5 gives 1557.33, so 21. A token with no leading digits counts as 0 degrees,
// which gives 1504.
TEST(Lexer, TokenTestsAndConversions) {
    struct Case {
        std::string token;
        bool identifier;
        bool number;
        std::int32_t integer;
        std::uint16_t bearing;
    };
    const std::vector<Case> cases = {
        {"partyhat", true, false, 0, 1504},
        {"room2", true, false, 0, 1504},
        {"2room", false, false, 2, 1512},  // 2 degrees
        {"toolbox.mic", false, false, 0, 1504},
        {"12", false, true, 12, (12 * 1536 / 360 + 1504) % 1536},
        {"12.5", false, true, 12, 21},
        {"0", false, true, 0, 1504},
        {"360", false, true, 360, 1504},
        {"7.5", false, true, 7, 0},
        {"90", false, true, 90, 352},
        {"359.9", false, true, 359, 1503},
        {"1.2.3", false, true, 1, 1509},  // 1.2 degrees
        {".", false, true, 0, 1504},
        {"5.", false, true, 5, 1525},
        {"4294967297", false, true, 1, 1064},            // the integer wraps, the bearing does not
        {std::string(400, '9'), false, true, -1, 1504},  // too large for a double: no bearing
        {"1" + std::string(308, '0'), false, true, 0, 1504},  // a double, but not in columns
        {"_", false, false, 0, 1504},
    };
    for (const Case& c : cases) {
        const std::string stored = scrambleText(c.token);
        ParseContext context(stored);
        ASSERT_EQ(context.token().view(), c.token);
        EXPECT_EQ(context.isIdentifier(), c.identifier) << c.token;
        EXPECT_EQ(context.isNumber(), c.number) << c.token;
        EXPECT_EQ(context.tokenInteger(), c.integer) << c.token;
        EXPECT_EQ(context.tokenBearing(), c.bearing) << c.token;
    }
}

// Plain encoding skips the stored-byte decoding; the third token is 350, and 350 × 1536 / 360 =
// 1493.33 plus 1504 is 2997.33, which wraps to 1461.
TEST(Lexer, PlainTextReadsTheSameTokens) {
    const std::string text = "object ( 350 , 0 )";
    ParseContext context(text, ParseContext::Encoding::plain);
    EXPECT_EQ(context.token().view(), "object");
    context.nextToken();
    context.nextToken();
    EXPECT_EQ(context.tokenBearing(), 1461);
}

}  // namespace
}  // namespace engine
