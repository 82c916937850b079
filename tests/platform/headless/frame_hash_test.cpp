/*
 * Tests hashFrame and the 64-bit FNV-1a function it is built on. The fixture has two Vga objects
 * on one virtual clock and headless display, so the same picture can be drawn two ways and the two
 * hashes compared. drawSquare puts a known picture in graphics mode, and each case then changes
 * one thing that a player would or would not see.
 */
#include "platform/headless/frame_hash.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/headless/headless_display.h"

namespace platform {
namespace {

// Reads the characters as bytes. Passing an earlier result as hash continues that hash instead of
// starting over.
std::uint64_t hashText(std::string_view text, std::uint64_t hash = kFnv1aOffsetBasis) {
    return fnv1a64({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, hash);
}

TEST(Fnv1a64, MatchesThePublishedTestVectors) {
    EXPECT_EQ(hashText(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(hashText("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(hashText("foobar"), 0x85944171f73967e8ull);
    // Hashing "bar" on top of the hash of "foo" must equal hashing "foobar" in one go, which shows
    // the hash parameter carries the whole state between calls.
    EXPECT_EQ(hashText("bar", hashText("foo")), hashText("foobar"));
}

class FrameHash : public testing::Test {
  protected:
    static void setColour(Vga& vga, std::uint8_t index, std::uint8_t r, std::uint8_t g,
                          std::uint8_t b) {
        // The index is written once, and then three data writes fill red, green and blue in that
        // order.
        vga.writeDacIndex(index);
        vga.writeDacData(r);
        vga.writeDacData(g);
        vga.writeDacData(b);
    }
    // A square of colour register `index` set to (10, 20, 30) on black.
    static void drawSquare(Vga& vga, std::uint8_t index) {
        vga.setMode(kModeGraphics);
        setColour(vga, index, 10, 20, 30);
        for (int y = 50; y < 60; ++y) {
            for (int x = 100; x < 110; ++x) {
                vga.frameBuffer()[y * kScreenWidth + x] = index;
            }
        }
    }

    VirtualClock clock_;
    HeadlessDisplay display_{clock_};
    Vga first_{display_};
    Vga second_{display_};
};

TEST_F(FrameHash, IsFnv1aOverTheRenderedPixelsThenTheMode) {
    drawSquare(first_, 5);
    // The expected input is three bytes per screen pixel, as renderRgb writes them, followed by
    // one byte holding the mode.
    std::vector<std::uint8_t> bytes(std::size_t{kScreenWidth} * kScreenHeight * 3);
    renderRgb(first_, bytes.data());
    bytes.push_back(kModeGraphics);
    EXPECT_EQ(hashFrame(first_), fnv1a64(bytes));
}

TEST_F(FrameHash, EqualColoursHashEqualWhateverTheRegisters) {
    drawSquare(first_, 5);
    // Registers 5 and 9 hold the same colour, so the RGB output is the same and so is the hash:
    // only rendered colours count, not the indices in the buffer.
    drawSquare(second_, 9);
    EXPECT_EQ(hashFrame(first_), hashFrame(second_));
    setColour(second_, 200, 63, 63, 63);  // a register no pixel uses
    EXPECT_EQ(hashFrame(first_), hashFrame(second_));
}

TEST_F(FrameHash, ChangesWithWhatThePlayerWouldSee) {
    drawSquare(first_, 5);
    const std::uint64_t before = hashFrame(first_);

    drawSquare(second_, 5);
    // The last pixel of the buffer lies outside the square, so this is the only difference from
    // the first frame.
    second_.frameBuffer()[kScreenWidth * kScreenHeight - 1] = 5;  // one more pixel
    EXPECT_NE(hashFrame(second_), before);

    drawSquare(second_, 5);
    setColour(second_, 5, 10, 20, 31);  // the square's colour, one step bluer
    EXPECT_NE(hashFrame(second_), before);

    drawSquare(second_, 5);
    // The mode byte hashed after the pixels keeps this frame apart from the graphics one.
    second_.setMode(kModeText);  // same buffer, but the picture is hidden
    EXPECT_NE(hashFrame(second_), before);
}

}  // namespace
}  // namespace platform
