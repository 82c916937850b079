// What the encoder sends for a given input: literals, matches, their positions and lengths, and
// the tie rules that make the same input always give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "install/lzss/bit_file.h"
#include "install/lzss/encoder.h"
#include "install/lzss/match_tree.h"
#include "platform/headless/frame_hash.h"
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

std::uint32_t nextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// 8-bit samples: a triangle wave whose pitch changes every 3000 samples, with a little noise.
std::string soundLike(std::size_t count) {
    std::string bytes(count, '\0');
    std::uint32_t state = 2024;
    int period = 40;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 3000 == 0) {
            period = 20 + static_cast<int>(nextRandom(state) % 60);
        }
        const int phase = static_cast<int>(i % static_cast<std::size_t>(period));
        const int wave = phase < period / 2 ? phase : period - phase;
        const int noise = static_cast<int>(nextRandom(state) % 5) - 2;
        bytes[i] = static_cast<char>(96 + wave * 2 + noise);
    }
    return bytes;
}

// Lines from a small vocabulary with indentation and CR LF ends.
std::string scriptLines(std::size_t count) {
    static const char* const words[] = {"object", "region", "when",        "then", "door",
                                        "north",  "key",    "(",           ")",    "90",
                                        "set",    "timer",  "\"the gate\""};
    std::uint32_t state = 77;
    std::string text;
    while (text.size() < count) {
        text.append(nextRandom(state) % 4 * 4, ' ');
        const std::uint32_t length = 2 + nextRandom(state) % 6;
        for (std::uint32_t i = 0; i < length; ++i) {
            text += words[nextRandom(state) % std::size(words)];
            text += i + 1 < length ? " " : "\r\n";
        }
    }
    text.resize(count);
    return text;
}

// Every encoder change that alters a single output bit shows here, on inputs that exercise
// literals, short and long matches, ties, takeovers and the window's wrap. The expected values
// are those of the step-by-step version that OutputIsBitForBitTheAlgorithms compares against.
TEST_F(EncoderTest, OutputOfVariedInputsIsPinned) {
    std::string picture;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 320; ++x) {
            picture += static_cast<char>(y < 50 ? 100 + y / 6 + ((x ^ y) & 1)
                                                : 160 + (x + y * 3) / 7 % 12 + (x * y) % 3 / 2);
        }
    }
    std::uint32_t state = 9;
    std::string noise(24000, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(nextRandom(state) >> 24);
    }
    const struct {
        const char* name;
        std::string input;
        std::size_t size;
        std::uint64_t hash;
    } cases[] = {
        {"a sentence", "the lantern in the hall lights the hall and the lantern", 44,
         0x6aaa6ab189706738ull},
        {"script lines", scriptLines(60000), 11069, 0xfef30f3730a0909dull},
        {"sound-like samples", soundLike(50000), 36005, 0x12edbee6a0cd9be1ull},
        {"picture rows", picture, 6559, 0x7d0f2748c0b9854bull},
        {"noise then its copy", noise + noise.substr(5000, 9000), 37107, 0x76de8cf58ddc97f2ull},
        {"runs across the window",
         std::string(30000, 'z') + picture.substr(0, 7000) + std::string(9000, 'z'), 6091,
         0xe3ac2f25baeba8e0ull},
    };
    for (const auto& c : cases) {
        const std::string packed = compress(c.input);
        const std::uint64_t hash = platform::fnv1a64(
            {reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()});
        EXPECT_EQ(packed.size(), c.size) << c.name;
        EXPECT_EQ(hash, c.hash) << c.name << std::hex << ": 0x" << hash;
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
