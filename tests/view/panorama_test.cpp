#include "engine/view/panorama.h"

#include <gtest/gtest.h>

#include "engine/state/game.h"
#include "tests/platform/image/gif_encoder.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

namespace fixtures = platform::image::fixtures;

class PanoramaTest : public testing_support::GameFixture {
  protected:
    void SetUp() override { writeVerbIcons(); }

    // A one-colour picture of the given size; colour i of its table is (i, 2i, 3i).
    void writePicture(const std::string& file, int width, int height, std::uint8_t index) {
        fixtures::GifPicture picture;
        picture.screenWidth = width;
        picture.screenHeight = height;
        for (int i = 0; i < 256; ++i) {
            picture.globalColours.push_back({static_cast<GifByteType>(i),
                                             static_cast<GifByteType>(2 * i),
                                             static_cast<GifByteType>(3 * i)});
        }
        fixtures::GifFrame frame;
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(static_cast<std::size_t>(width * height), index);
        picture.frames.push_back(frame);
        disk.write(file, fixtures::encodeGif(picture));
    }
};

TEST_F(PanoramaTest, LoadingAPictureResetsThePositionAndDrawsTheCleanCopy) {
    writePicture("DATA/HALL.BOB", 1536, 168, 42);
    Game game("zeph", 1, 0);
    Panorama panorama(game, "hall");
    panorama.localVariables.lookupOrAppend("door") = 3;
    panorama.localTimers.lookupOrAppend("tick") = 9;
    panorama.animationStrips.setAllFlags(1);

    for (int load = 0; load < 2; ++load) {  // loading twice in a row changes nothing more
        panorama.loadPicture("hall");
        EXPECT_EQ(panorama.pictureName, "hall");
        EXPECT_EQ(panorama.localVariables.count(), 0u);
        EXPECT_EQ(panorama.localTimers.count(), 0u);
        EXPECT_EQ(panorama.animationStrips.flags[17], 0);
        EXPECT_EQ(game.paletteChanged, 1);
        EXPECT_EQ(game.panoramaPixels.at(0, 0), 42);
        EXPECT_EQ(game.panoramaPixels.at(167, 1535), 42);
        EXPECT_EQ(game.backgroundStrips.strips[47].length, kFullStripLength);
        // The palette is stored blue, green, red, 8 bits each, until the frame converts it.
        EXPECT_EQ(game.screen.palette()[42][0], 126);
        EXPECT_EQ(game.screen.palette()[42][2], 42);
        game.paletteChanged = 0;
    }
}

TEST_F(PanoramaTest, PicturesThatDoNotFitNeverWriteOutsideThePanorama) {
    Game game("zeph", 1, 0);
    Panorama panorama(game, "str");
    writePicture("DATA/OLD.BOB", 1536, 168, 5);
    panorama.loadPicture("old");
    game.paletteChanged = 0;

    writePicture("DATA/WIDE.BOB", 2000, 200, 6);  // wider and taller than a panorama
    panorama.loadPicture("wide");
    EXPECT_EQ(game.panoramaPixels.at(0, 1535), 6);
    EXPECT_EQ(game.panoramaPixels.at(174, 1535), 6);  // the spare rows take what fits

    writePicture("DATA/SMALL.BOB", 100, 10, 7);  // smaller: only its own pixels change
    panorama.loadPicture("small");
    EXPECT_EQ(game.panoramaPixels.at(9, 99), 7);
    EXPECT_EQ(game.panoramaPixels.at(9, 100), 6);
    EXPECT_EQ(game.panoramaPixels.at(10, 0), 6);
}

TEST_F(PanoramaTest, MissingOrDamagedPictureKeepsThePreviousOneAndItsColours) {
    Game game("zeph", 1, 0);
    Panorama panorama(game, "str");
    writePicture("DATA/OLD.BOB", 1536, 168, 5);
    panorama.loadPicture("old");
    game.screen.setPalette(0);
    game.paletteChanged = 0;
    const Colour installed = game.screen.palette()[5];

    disk.write("DATA/JUNK.BOB", "this is not a picture");
    for (const char* name : {"nowhere", "junk"}) {
        panorama.loadPicture(name);
        EXPECT_EQ(game.panoramaPixels.at(100, 700), 5) << name;
        // No colours arrived, so there is nothing to install and nothing gets darkened.
        EXPECT_EQ(game.paletteChanged, 0) << name;
        EXPECT_EQ(game.screen.palette()[5], installed) << name;
    }
}

using IconFiles = testing_support::GameFixture;

// An icon file's header: width, height, hot-spot column and row.
std::string micHeader(std::int32_t w, std::int32_t h, std::int32_t hx, std::int32_t hy) {
    std::string bytes;
    for (std::int32_t v : {w, h, hx, hy}) {
        for (int b = 0; b < 4; ++b) {
            bytes += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xff);
        }
    }
    return bytes;
}

// The colour of icon pixel (x, y) in the large icons below: never 255, and different along
// every row and column the tests look at.
std::uint8_t iconPixel(int x, int y) {
    return static_cast<std::uint8_t>((x + 3 * y) % 250);
}

std::string iconPixels(int width, int height) {
    std::string bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes += static_cast<char>(iconPixel(x, y));
        }
    }
    return bytes;
}

TEST_F(IconFiles, MissingOrShortFilesGiveEmptyIcons) {
    writeIcon("whole", 3, 2, 11);
    const std::string header("\x03\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\0\0", 16);
    disk.write("INST/SHORT.MIC", header + "\x0b\x0b");  // six pixels promised, two given
    disk.write("INST/HEADER.MIC", header.substr(0, 9));
    disk.write("INST/HUGE.MIC",
               std::string("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8) + std::string(8, '\0'));
    const auto whole = loadIcon("whole");
    EXPECT_EQ(whole->width, 3);
    EXPECT_EQ(whole->height, 2);
    EXPECT_EQ(whole->hotSpotColumn, 1);
    EXPECT_EQ(whole->pixels.count(), 6u);
    // Headers a damaged or hand-made file can carry: sides that give no pixels at all, and
    // sides far beyond the bytes that follow.
    disk.write("INST/TALL.MIC", micHeader(0, 2147483647, 0, 0));
    disk.write("INST/WIDE.MIC", micHeader(2147483647, 0, 0, 0));
    disk.write("INST/NOROWS.MIC", micHeader(5, 0, 0, 0));
    disk.write("INST/NEGATIVE.MIC", micHeader(-4, -4, 0, 0) + std::string(16, '\x0b'));
    disk.write("INST/LONG.MIC", micHeader(100000, 2, 0, 0) + std::string(100000, '\x0b'));
    for (const char* name :
         {"nothing", "short", "header", "huge", "tall", "wide", "norows", "negative", "long"}) {
        const auto icon = loadIcon(name);
        EXPECT_EQ(icon->width, 0) << name;
        EXPECT_EQ(icon->height, 0) << name;
        EXPECT_EQ(icon->pixels.count(), 0u) << name;
    }
}

TEST_F(IconFiles, AnIconOfAnySizeLoadsWholeAndIsCutAtTheViewsEdges) {
    writeVerbIcons();
    Game game("zeph", 1, 0);
    struct Case {
        const char* name;
        std::int32_t width, height, hotColumn, hotRow;
        std::int32_t y, x;  // where the hot spot is drawn
    };
    const Case cases[] = {
        {"wide", 330, 3, 165, 1, 84, 160},  // five columns cut off on either side
        {"flat", 400, 2, 0, 0, 0, 0},       // from the top-left corner, 80 columns cut
        {"tall", 2, 400, 1, 200, 84, 160},  // rows cut above and below the view
        {"long", 100000, 1, 50000, 0, 10, 160},
        {"far", 1, 1, -2000000000, 2000000000, 84, 160},  // never near the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        disk.write(
            "INST/" + std::string(c.name) + ".MIC",
            micHeader(c.width, c.height, c.hotColumn, c.hotRow) + iconPixels(c.width, c.height));
        const auto icon = loadIcon(c.name);
        ASSERT_EQ(icon->width, c.width);
        ASSERT_EQ(icon->height, c.height);
        EXPECT_EQ(icon->hotSpotColumn, c.hotColumn);
        EXPECT_EQ(icon->hotSpotRow, c.hotRow);
        ASSERT_EQ(icon->pixels.count(), static_cast<std::uint32_t>(c.width * c.height));

        std::uint8_t* view = game.screen.view();
        std::fill(view, view + kViewWidth * kViewHeight, 255);
        game.screen.drawIcon(c.y, c.x, *icon);
        int mismatches = 0;
        for (std::int64_t row = 0; row < kViewHeight; ++row) {
            for (std::int64_t column = 0; column < kViewWidth; ++column) {
                const std::int64_t iconRow = row - (c.y - std::int64_t{c.hotRow});
                const std::int64_t iconColumn = column - (c.x - std::int64_t{c.hotColumn});
                const bool covered =
                    iconRow >= 0 && iconRow < c.height && iconColumn >= 0 && iconColumn < c.width;
                const int expected =
                    covered ? iconPixel(static_cast<int>(iconColumn), static_cast<int>(iconRow))
                            : 255;
                mismatches += view[row * kViewWidth + column] != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
}  // namespace engine
