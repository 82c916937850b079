// An overlay animation stores only the strips and the rows that differ from the clean picture.

#include <gtest/gtest.h>

#include "engine/state/strip.h"
#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/overlay_file.h"
#include "tools/convert/panorama_file.h"

namespace tools::convert {
namespace {

IndexedPicture blankPanorama() {
    return {panoramaWidth, panoramaHeight, Palette(256), std::vector<std::uint8_t>(1536 * 168, 0)};
}

void paintRow(IndexedPicture& picture, int strip, int row, std::uint8_t colour) {
    std::fill_n(picture.pixels.begin() + row * 1536 + strip * 32, 32, colour);
}

std::string rows(int count, char colour) {
    return std::string(std::size_t(count) * 32, colour);
}

TEST(OverlayCoding, OnlyDifferingStripsAndRowRunsAreStored) {
    const IndexedPicture clean = blankPanorama();
    IndexedPicture frame = clean;
    paintRow(frame, 3, 10, 7);
    paintRow(frame, 3, 11, 7);
    paintRow(frame, 3, 50, 9);
    frame.pixels[167 * 1536 + 47 * 32 + 31] = 5;  // one pixel of the last strip's last row
    IndexedPicture same = clean;                  // a frame equal to the clean picture

    const std::string file = encodeOverlay(clean, {frame, same});
    std::string expected("\x02\x00\x00\x00", 4);  // two frames
    // Strip 3: rows 10-11, then 38 rows further down row 50.
    const std::string strip3 =
        std::string("\x0a\x02", 2) + rows(2, 7) + std::string("\x26\x01", 2) + rows(1, 9);
    expected += std::string("\x03\x00", 2) + std::string(1, char(strip3.size())) +
                std::string(1, char(strip3.size() >> 8)) + std::string(2, '\0') + strip3;
    std::string lastRow(31, '\0');
    lastRow += '\x05';
    const std::string strip47 = std::string("\xa7\x01", 2) + lastRow;
    expected += std::string("\x2f\x00", 2) + std::string(1, char(strip47.size())) +
                std::string(3, '\0') + strip47;
    expected += std::string("\xff\xff", 2);  // end of frame 1
    expected += std::string("\xff\xff", 2);  // frame 2 is empty
    EXPECT_EQ(file, expected);

    const auto back = decodeOverlay(file, clean, "test");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].pixels, frame.pixels);
    EXPECT_EQ(back[1].pixels, clean.pixels);
}

TEST(OverlayCoding, AStripChangedInEveryRowIsOneRunOfTheWholeHeight) {
    const IndexedPicture clean = blankPanorama();
    IndexedPicture frame = clean;
    for (int row = 0; row < 168; ++row) {
        paintRow(frame, 0, row, 1);
    }
    const std::string data = encodeStripChanges(clean, frame, 0);
    ASSERT_EQ(data.size(), 2u + 168 * 32);
    EXPECT_EQ(data.substr(0, 2), std::string("\x00\xa8", 2));
}

TEST(OverlayCoding, TheGamesStripDrawingShowsTheFrame) {
    // Irregular changes in every strip, drawn with the game's own strip decoder over the clean
    // picture, must give the frame exactly.
    const IndexedPicture clean = fixtures::patternPicture(1536, 168, fixtures::distinctPalette(64));
    IndexedPicture frame = fixtures::patternPicture(1536, 168, fixtures::distinctPalette(64), 9);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        if ((i / 1536) % 5 < 2 || (i / 1536) % 7 == 3) {
            frame.pixels[i] = clean.pixels[i];  // rows left alone, so runs start and stop
        }
    }
    engine::Matrix panorama(engine::kPanoramaRows, 1536);
    std::copy(clean.pixels.begin(), clean.pixels.end(), panorama.data());
    engine::StripSet strips;
    for (int strip = 0; strip < stripCount; ++strip) {
        const std::string data = encodeStripChanges(clean, frame, strip);
        ASSERT_LE(data.size(), engine::kStripCapacity);
        strips.strips[std::size_t(strip)].length = static_cast<std::uint32_t>(data.size());
        std::copy(data.begin(), data.end(), strips.strips[std::size_t(strip)].data.data());
        engine::drawStrip(panorama, strips, strip);
    }
    EXPECT_TRUE(std::equal(frame.pixels.begin(), frame.pixels.end(), panorama.data()));
}

}  // namespace
}  // namespace tools::convert
