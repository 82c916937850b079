// The slide show: which pictures, in which order, where their pixels and colours go.

#include <gtest/gtest.h>

#include "install/source/slide_show.h"
#include "platform/clock/clock.h"
#include "platform/headless/headless_display.h"
#include "platform/video/vga.h"
#include "tests/install/install_fixture.h"
#include "tests/install/tga_fixture.h"

namespace install {
namespace {

class SlideShowTest : public InstallTest {
  protected:
    SlideShowTest() {
        // The slide show reaches the screen through the context, so this fixture's VGA is
        // installed first.
        platform::context().vga = &vga;
        changeTo("C:\\");
    }
    // The frame buffer is 320 pixels per row.
    std::uint8_t pixel(int x, int y) const { return vga.frameBuffer()[y * 320 + x]; }

    platform::VirtualClock clock;
    platform::HeadlessDisplay display{clock};
    platform::Vga vga{display};
};

TgaPicture filled(std::uint16_t width, std::uint16_t height, std::uint8_t value) {
    TgaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * height, value);
    return picture;
}

TEST_F(SlideShowTest, ShowsThePicturesThereAreInNameOrderAndWraps) {
    // Written out of name order; the show must still start with install3.
    c.write("install7.tga", filled(2, 1, 7).bytes());
    c.write("install3.tga", filled(2, 1, 3).bytes());
    SlideShow show;
    show.loadBitmaps();
    ASSERT_EQ(show.count(), 2u);
    // loadBitmaps itself shows the first picture.
    EXPECT_EQ(pixel(0, 0), 3);
    show.showNextBitmap();
    EXPECT_EQ(pixel(1, 0), 7);
    show.showNextBitmap();
    EXPECT_EQ(pixel(1, 0), 3);
    // One frame for the load and one for each of the two steps.
    EXPECT_EQ(display.frames(), 3u) << "every picture shown reaches the screen";
}

TEST_F(SlideShowTest, WithoutPicturesTheScreenStaysBlack) {
    SlideShow show;
    show.loadBitmaps();
    EXPECT_EQ(show.count(), 0u);
    show.showNextBitmap();
    // All DAC components stay 0, so no palette is loaded when there is no picture.
    for (const std::uint8_t component : vga.dac()) {
        ASSERT_EQ(component, 0);
    }
}

TEST_F(SlideShowTest, RowsGoBottomUpAndColoursToTheDacInSixBits) {
    TgaPicture picture = filled(2, 2, 0);
    picture.pixels = {1, 1, 2, 2};  // stored bottom row first
    picture.setColour(5, 0xFC, 0x80, 0x40);
    c.write("install.tga", picture.bytes());
    std::fill_n(vga.frameBuffer(), 320 * 200, 0xEE);
    SlideShow show;
    show.loadBitmaps();
    // The second stored pair, 2 2, becomes the top row y = 0.
    EXPECT_EQ(pixel(0, 0), 2);
    EXPECT_EQ(pixel(1, 1), 1);
    EXPECT_EQ(pixel(2, 0), 0xEE) << "a smaller picture leaves the rest of the screen";
    EXPECT_EQ(pixel(0, 2), 0xEE);
    // Colour 5 fills DAC entries 15 to 17, each 8-bit value shifted down to 6 bits: 0xFC to 0x3F,
    // 0x80 to 0x20, 0x40 to 0x10.
    EXPECT_EQ(vga.dac()[15], 0x3F);
    EXPECT_EQ(vga.dac()[16], 0x20);
    EXPECT_EQ(vga.dac()[17], 0x10);
}

TEST_F(SlideShowTest, LargerPicturesAreClippedAndShortOnesEndInBlack) {
    TgaPicture large = filled(330, 210, 0);
    for (int row = 0; row < 210; ++row) {
        for (int column = 0; column < 330; ++column) {
            large.pixels[row * 330 + column] = static_cast<std::uint8_t>(row + column);
        }
    }
    c.write("install.tga", large.bytes());
    TgaPicture shortFile = filled(4, 2, 0);
    shortFile.pixels = {1, 2, 3, 4, 5};  // the top row has one pixel of four
    for (int i = 0; i < 256; ++i) {
        shortFile.setColour(i, 255, 255, 255);
    }
    // Every colour is white except 9, which is the only black one.
    shortFile.setColour(9, 0, 0, 0);
    c.write("install1.tga", shortFile.bytes());

    SlideShow show;
    show.loadBitmaps();
    EXPECT_EQ(pixel(0, 0), static_cast<std::uint8_t>(209)) << "the top row is the last stored";
    // Column 319 of stored row 209 holds (209 + 319) mod 256 = 16; the columns past 319 are
    // dropped.
    EXPECT_EQ(pixel(319, 0), static_cast<std::uint8_t>(209 + 319));
    // Screen row 199 is stored row 210 - 1 - 199 = 10, so the first stored rows are the ones cut
    // off.
    EXPECT_EQ(pixel(0, 199), static_cast<std::uint8_t>(10));
    show.showNextBitmap();
    EXPECT_EQ(pixel(0, 1), 1);
    EXPECT_EQ(pixel(3, 1), 4);
    EXPECT_EQ(pixel(0, 0), 5);
    EXPECT_EQ(pixel(1, 0), 9) << "missing pixels take the darkest colour";
    EXPECT_EQ(pixel(3, 0), 9);
}

}  // namespace
}  // namespace install
