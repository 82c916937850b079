// Expanding streams: every token form against a plain reference, the window's wrap, failed
// writes, and streams that are cut short or damaged.
#include <gtest/gtest.h>

#include "install/lzss/bit_file.h"
#include "install/lzss/decoder.h"
#include "tests/install/lzss/lzss_fixture.h"
#include "tests/support/child_process.h"

namespace install::lzss::testing {
namespace {

// Fatal errors end the process, so streams that may fail are decoded in a child, and the parent
// checks its exit code and output.
class DecoderTest : public LzssTest {
  protected:
    // Runs the decoder on `stream` in a child, the output going to the file "output".
    testing_support::ChildResult decodeInChild(const std::string& stream) {
        // The stream is written before the child starts, and the child reads it back from disk.
        dir.write("packed", stream);
        return testing_support::runInChild([&] {
            // The scope sends the fatal message to standard output, where the parent collects it
            // as child.output.
            platform::ContextScope toStandardOutput(platform::Context{&files});
            auto input = OpenBitFileForInput(dir / "packed");
            platform::dos::Handle handle = -1;
            // "output" is created before decoding starts, so bytes written before a fatal stop
            // stay there for the parent to read.
            files.create(dir / "output", 0, handle);
            DosFileSink sink(handle);
            DecodeFile(*input, sink);
        });
    }
};

// Makes one literal per byte, in order; an empty string gives no tokens.
std::vector<Token> literals(const std::string& bytes) {
    std::vector<Token> tokens;
    for (char byte : bytes) {
        tokens.push_back(Literal(byte));
    }
    return tokens;
}

// `a` is taken by value, so the caller's list is left as it was and the result is `a` followed by
// `b`.
std::vector<Token> operator+(std::vector<Token> a, const std::vector<Token>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Random tokens, matches anywhere in the window and of any length.
std::vector<Token> randomTokens(std::size_t count, std::uint32_t seed) {
    // Each token uses three noise bytes: `a` picks the kind, `b` is the literal's byte, and `b`
    // with `c` give a match's position and length.
    const std::string noise = randomBytes(count * 3, seed);
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < count; ++i) {
        const auto a = static_cast<std::uint8_t>(noise[3 * i]);
        const auto b = static_cast<std::uint8_t>(noise[3 * i + 1]);
        const auto c = static_cast<std::uint8_t>(noise[3 * i + 2]);
        if (a < 100) {
            tokens.push_back(Literal(static_cast<char>(b)));
        } else {
            // The position is 1 to 16383 and the length is 3 to 18. For example, b=2 and c=5 give
            // (128|5)%16383+1 = 134 and 3+5 = 8, so the result is Match(134, 8).
            tokens.push_back(Match(1 + ((b << 6 | c) % 16383), 3 + c % 16));
        }
    }
    return tokens;
}

TEST_F(DecoderTest, StreamsDecodeAsTheReferenceDoes) {
    // These 16383 literals fill window positions 1 to 16383, so the matches that follow write from
    // position 0 on and read across the wrap.
    const std::string noise = randomBytes(16383, 5);
    const struct {
        const char* name;
        std::vector<Token> tokens;
    } cases[] = {
        {"end code alone", {End()}},
        {"literals", literals("plain text") + std::vector{End()}},
        {"a run overlapping its own output", {Literal('x'), Match(1, 18), Match(2, 3), End()}},
        {"a match reading ahead of the write position", {Literal('q'), Match(5, 4), End()}},
        {"a source and a write position that wrap",
         literals(noise) + std::vector{Match(16380, 18), Match(16383, 18), End()}},
        {"writes past the window many times",
         std::vector{Literal('z')} + std::vector(1000, Match(1, 18)) + std::vector{End()}},
        {"random tokens", randomTokens(30000, 9) + std::vector{End()}},
    };
    for (const auto& c : cases) {
        // `result` starts at 1, so a 0 afterwards shows that expand stored the decoder's result.
        int result = 1;
        EXPECT_EQ(expand(encodeTokens(c.tokens), &result), referenceDecode(c.tokens)) << c.name;
        EXPECT_EQ(result, 0) << c.name;
    }
}

TEST_F(DecoderTest, NothingAfterTheEndCodeIsRead) {
    const std::vector<Token> tokens = {Literal('a'), Match(1, 5), End()};
    // The 'a' is followed by Match(1,5), which repeats it five times. After the end code come bits
    // padded with ones, or whole trailing bytes, and neither may add output.
    EXPECT_EQ(expand(encodeTokens(tokens, /*padWithOnes=*/true)), "aaaaaa");
    EXPECT_EQ(expand(encodeTokens(tokens) + "trailing bytes"), "aaaaaa");
}

// Within a run the window carries from one file to the next, and each file writes from position
// 1 again; a run of one file (as `lzss -d` is) starts from zeros.
TEST_F(DecoderTest, TheWindowCarriesOverWithinARun) {
    // With a window, decoding shares it with earlier calls; with nullptr, the overload without a
    // window is used. The end code is appended here.
    const auto decode = [&](const std::vector<Token>& tokens, DecoderWindow* window) {
        dir.write("packed", encodeTokens(tokens + std::vector{End()}));
        auto input = OpenBitFileForInput(dir / "packed");
        MemorySink sink;
        EXPECT_EQ(window != nullptr ? DecodeFile(*input, sink, *window) : DecodeFile(*input, sink),
                  0);
        return sink.bytes();
    };
    DecoderWindow run;
    EXPECT_EQ(decode(literals("abcdef"), &run), "abcdef");
    // After "abcdef" fills positions 1 to 6, Match(3,4) reads positions 3 to 6.
    EXPECT_EQ(decode({Match(3, 4)}, &run), "cdef");
    EXPECT_EQ(decode({Literal('X'), Match(1, 3)}, &run), "XXXX")
        << "the literal lands at position 1, over the 'c' the file before left there";
    // The file before wrote X at positions 1 to 4, leaving e and f at 5 and 6, so positions 3 to 6
    // read "XXef".
    EXPECT_EQ(decode({Match(3, 4)}, &run), "XXef");

    EXPECT_EQ(decode(literals("abcdef"), nullptr), "abcdef");
    // A fresh window holds zeros, so the match copies four zero bytes.
    EXPECT_EQ(decode({Match(3, 4)}, nullptr), std::string(4, '\0'));
}

TEST_F(DecoderTest, FailedWritesGiveMinusOneAndDecodingGoesOnToTheEnd) {
    const std::vector<Token> tokens = randomTokens(20000, 4) + std::vector{End()};
    const std::string expected = referenceDecode(tokens);
    // The output must be more than three windows long, so decoding keeps going through several
    // window fills after the first write fails.
    ASSERT_GT(expected.size(), 3 * 16384u);
    dir.write("packed", encodeTokens(tokens));
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{10}, std::size_t{20000}}) {
        auto input = OpenBitFileForInput(dir / "packed");
        MemorySink sink(capacity);
        // Each capacity is too small for the output. The sink is still offered every byte, keeps
        // only the first `capacity` of them, and the result is -1.
        EXPECT_EQ(DecodeFile(*input, sink), -1) << capacity;
        EXPECT_EQ(sink.offered(), expected.size()) << capacity;
        EXPECT_EQ(sink.bytes(), expected.substr(0, capacity)) << capacity;
    }
}

TEST_F(DecoderTest, ExtraArgumentsAreReportedAfterTheStream) {
    dir.write("packed", encodeTokens({Literal('k'), End()}));
    auto input = OpenBitFileForInput(dir / "packed");
    MemorySink sink;
    // An argument left over is reported only after the stream, and the result stays 0.
    const char* const extra[] = {"/v"};
    EXPECT_EQ(DecodeFile(*input, sink, extra), 0);
    EXPECT_EQ(sink.bytes(), "k");
    EXPECT_EQ(console.text(), "Unknown argument: /v\n");
}

TEST_F(DecoderTest, AStreamCutShortStopsTheProgramWithTheBitReadersMessage) {
    const std::string original = textBytes(40000);
    const std::string packed = compress(original);
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, packed.size() / 2, packed.size() - 1}) {
        const auto child = decodeInChild(packed.substr(0, length));
        EXPECT_EQ(child.exitCode, 255) << length;
        EXPECT_EQ(child.output, "Fatal error: Fatal error in InputBit!\n") << length;
        // What was decoded before the cut reached the file.
        const std::string partial = dir.read("output");
        EXPECT_EQ(partial, original.substr(0, partial.size())) << length;
        // For the longer cuts, more than a window's worth of output must already have reached the
        // file before the fatal stop.
        if (length > 2) {
            EXPECT_GT(partial.size(), 16384u) << length;
        }
    }
}

TEST_F(DecoderTest, DamagedStreamsEndCleanly) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // There are 40 random streams of 98 to 3881 bytes. Each must end without a signal, either
        // exiting 0 or stopping with the bit reader's fatal message.
        const std::string noise = randomBytes(1 + seed * 97, seed);
        const auto child = decodeInChild(noise);
        EXPECT_EQ(child.signal, 0) << seed;
        if (child.exitCode != 0) {
            EXPECT_EQ(child.exitCode, 255) << seed;
            EXPECT_EQ(child.output, "Fatal error: Fatal error in InputBit!\n") << seed;
        }
    }
}

}  // namespace
}  // namespace install::lzss::testing
