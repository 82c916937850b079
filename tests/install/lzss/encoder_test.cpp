// What the encoder sends for a given input: literals, matches, their positions and lengths, and
// the tie rules that make the same input always give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/lzss/bit_file.h"
#include "install/lzss/encoder.h"
#include "install/lzss/match_tree.h"
#include "tests/install/lzss/lzss_fixture.h"

namespace install::lzss::testing {
namespace {

using EncoderTest = LzssTest;

TEST_F(EncoderTest, TokensForSmallInputs) {
    const struct {
        const char* name;
        std::string input;
        std::vector<Token> tokens;
    } cases[] = {
        {"empty", "", {End()}},
        {"one byte", "a", {Literal('a'), End()}},
        {"three equal bytes are a match",
         "abcXabc",
         {Literal('a'), Literal('b'), Literal('c'), Literal('X'), Match(1, 3), End()}},
        {"two equal bytes are literals",
         "abXab",
         {Literal('a'), Literal('b'), Literal('X'), Literal('a'), Literal('b'), End()}},
        {"a match overlapping its own output",
         "abcabcabc",
         {Literal('a'), Literal('b'), Literal('c'), Match(1, 6), End()}},
        // A run starts one position behind the write position; no match is longer than 18.
        // The last three bytes tie at length 3 all along the search path: the node met last
        // (the newest) wins.
        {"a run of 40",
         std::string(40, 'a'),
         {Literal('a'), Match(1, 18), Match(19, 18), Match(37, 3), End()}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeTokens(compress(c.input)), c.tokens) << c.name;
    }
}

TEST_F(EncoderTest, EmptyAndOneByteInputsGiveExactBytes) {
    EXPECT_EQ(compress(""), std::string("\x00\x00", 2));
    EXPECT_EQ(compress("a"), std::string("\xB0\x80\x00", 3));
}

// Window positions run 1, 2, ... 16383, 0, 1: the token that starts at position 0 is a literal
// even where the data there repeats earlier data.
TEST_F(EncoderTest, NoMatchIsSearchedAtWindowPositionZero) {
    const std::string noise = randomBytes(16383, 11);
    const std::string input = noise + noise.substr(100, 40);
    const std::vector<Token> tokens = decodeTokens(compress(input));

    std::uint32_t position = 1;
    std::size_t atZero = tokens.size();
    for (std::size_t i = 0; i < tokens.size() && tokens[i].kind != Token::end; ++i) {
        if (position == 0) {
            atZero = i;
            break;
        }
        position = (position + static_cast<std::uint32_t>(tokens[i].length)) % 16384;
    }
    ASSERT_LT(atZero + 1, tokens.size()) << "no token starts at window position 0";
    EXPECT_EQ(tokens[atZero], Literal(noise[100]));
    EXPECT_EQ(tokens[atZero + 1], Match(102, 18));  // noise[101] sits at window position 102
}

// Long inputs cross the window many times: old positions leave the tree, equal keys take over
// nodes, and the output must still be the algorithm's to the bit.
TEST_F(EncoderTest, OutputIsBitForBitTheAlgorithms) {
    std::string pictureLike;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 320; ++x) {
            pictureLike += static_cast<char>(x < 100 ? 7 : (x / 5 + y / 3) % 16 + ((x ^ y) & 1));
        }
    }
    const std::string block = randomBytes(16384, 4);
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"text", textBytes(120000)},
        {"picture-like", pictureLike},
        {"runs", std::string(50000, 'a') + std::string(20000, 'b') + std::string(40000, 'a')},
        {"repeats a window apart", block + block + block.substr(0, 9000)},
        {"noise and text", randomBytes(30000, 6) + textBytes(40000) + randomBytes(30000, 6)},
    };
    for (const auto& c : cases) {
        const std::string packed = compress(c.input);
        const std::string expected = referenceEncode(c.input);
        const auto differ =
            std::mismatch(packed.begin(), packed.end(), expected.begin(), expected.end());
        EXPECT_TRUE(packed == expected)
            << c.name << ": " << packed.size() << " bytes against " << expected.size()
            << ", first difference at byte " << (differ.first - packed.begin());
    }
}

// Bytes past the end of a short input are compared too; they must not come from an earlier file.
TEST_F(EncoderTest, TheSameInputGivesTheSameBytesWhateverWasEncodedBefore) {
    const std::string first = textBytes(3000) + "aaaaaaa";
    const std::string packed = compress(first);
    compress(randomBytes(40000, 3) + textBytes(20000));
    EXPECT_EQ(compress(first), packed);
}

TEST_F(EncoderTest, ExtraArgumentsAreReportedAfterTheStream) {
    MemorySource source("abc");
    auto output = OpenBitFileForOutput(dir / "packed");
    const char* const extra[] = {"-x", "more"};
    EXPECT_EQ(EncodeFile(source, *output, extra), 0);
    CloseBitFile(std::move(output));
    EXPECT_EQ(console.text(), "Unknown argument: -x\nUnknown argument: more\n");
    EXPECT_EQ(decodeTokens(dir.read("packed")).size(), 4u);
}

TEST(MatchTree, EqualKeysTakeOverAndAnEmptiedTreeNeverOffersPositionZero) {
    EncoderWindow window;
    for (std::uint32_t position = 0; position < kWindowSize; ++position) {
        window.set(position, static_cast<std::uint8_t>(position % 2 == 0 ? 'x' : 'y'));
    }
    MatchTree tree(window);
    tree.start(5);
    tree.remove(5);
    std::int32_t match = -1;
    EXPECT_EQ(tree.insert(7, match), 0);
    EXPECT_EQ(match, -1);

    EXPECT_EQ(tree.insert(9, match), 18);
    EXPECT_EQ(match, 7);
    tree.remove(7);  // 9 took its node: 7 is no longer in the tree
    EXPECT_EQ(tree.insert(11, match), 18);
    EXPECT_EQ(match, 9);
    EXPECT_EQ(tree.insert(0, match), 0);
    EXPECT_EQ(match, 9);
}

}  // namespace
}  // namespace install::lzss::testing
