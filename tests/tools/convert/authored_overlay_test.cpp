// What an author previews is what the game plays: an overlay animation made by png-to-pan and
// shown by pan-to-png, then played by the game's own animation slots frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/state/game.h"
#include "engine/state/strip.h"
#include "engine/view/panorama.h"
#include "tests/support/game_fixture.h"
#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/commands.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {
namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 168;

class AuthoredOverlay : public testing_support::GameFixture {
  protected:
    AuthoredOverlay() {
        writeVerbIcons();
        game.panorama = &panorama;
    }
    ~AuthoredOverlay() override { game.panorama = nullptr; }

    // Puts `clean` on screen as the position's picture, with its clean strip copy.
    void showClean(const IndexedPicture& clean) {
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                game.panoramaPixels.at(static_cast<std::uint32_t>(row),
                                       static_cast<std::uint32_t>(column)) = clean.at(column, row);
            }
        }
        for (int strip = 0; strip < engine::kStripCount; ++strip) {
            engine::snapshotStrip(game.panoramaPixels, game.backgroundStrips, strip);
        }
        panorama.animationStrips.setAllFlags(0);
    }

    // One game frame's animation work, as the frame loop does it.
    void frame() {
        engine::restoreVisibleStrips(game.panoramaPixels, game.backgroundStrips,
                                     game.cursor.bearing);
        panorama.drawPendingAnimationStrips(game.cursor.bearing);
        panorama.stepAnimations();
    }

    // The first view column where the view differs from `expected`, or -1.
    int firstDifference(const IndexedPicture& expected) {
        for (int x = 0; x < 320; ++x) {
            const int column = (game.cursor.bearing + x) % kWidth;
            for (int row = 0; row < kHeight; ++row) {
                if (game.panoramaPixels.at(static_cast<std::uint32_t>(row),
                                           static_cast<std::uint32_t>(column)) !=
                    expected.at(column, row)) {
                    return x;
                }
            }
        }
        return -1;
    }

    engine::Game game{"zeph", 1, 0};
    engine::Panorama panorama{game, "str"};
};

TEST_F(AuthoredOverlay, AFullWidthBandPlaysTheFramesPanToPngShows) {
    const IndexedPicture clean = patternPicture(kWidth, kHeight, distinctPalette(64));
    writeIndexedPng(disk / "clean.png", clean);
    // Three frames of a band across the whole panorama: every frame changes all 48 strips.
    std::vector<std::string> arguments{"png-to-pan", disk / "clean.png", disk / "DATA/band.PAN"};
    for (int f = 1; f <= 3; ++f) {
        IndexedPicture frame = clean;
        for (int row = 50 + 10 * f; row < 90 + 10 * f; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                std::uint8_t& pixel = frame.pixels[std::size_t(row) * kWidth + std::size_t(column)];
                pixel = static_cast<std::uint8_t>((pixel + f) % 64);
            }
        }
        arguments.push_back(disk / ("f" + std::to_string(f) + ".png"));
        writeIndexedPng(arguments.back(), frame);
    }
    const auto made = runConverter(arguments);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto shown =
        runConverter({"pan-to-png", disk / "DATA/band.PAN", disk / "clean.png", disk / "preview"});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    std::vector<IndexedPicture> preview;
    for (int f = 1; f <= 3; ++f) {
        const SourcePicture picture = readPngPicture(disk / ("preview/" + frameFileName(f)));
        ASSERT_TRUE(picture.indexed.has_value());
        preview.push_back(*picture.indexed);
    }

    showClean(clean);
    // Five bearings between them show every strip.
    for (const std::uint16_t bearing : {0, 320, 640, 960, 1280}) {
        game.cursor.bearing = bearing;
        panorama.startAnimation("band", false);
        for (int f = 0; f < 3; ++f) {
            frame();
            EXPECT_EQ(firstDifference(preview[std::size_t(f)]), -1)
                << "one-shot at bearing " << bearing << ", frame " << f + 1;
        }
        frame();
        EXPECT_EQ(firstDifference(clean), -1) << "after the one-shot at bearing " << bearing;

        panorama.startAnimation("band", true);
        for (int f = 0; f < 7; ++f) {
            frame();
            EXPECT_EQ(firstDifference(preview[std::size_t(f % 3)]), -1)
                << "cyclic at bearing " << bearing << ", game frame " << f + 1;
        }
        panorama.destroyAllAnimations();
        panorama.animationStrips.setAllFlags(0);
        frame();
    }
}

}  // namespace
}  // namespace tools::convert::fixtures
