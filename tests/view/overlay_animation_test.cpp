// Overlay animations, driven as the frame loop and the script actions drive them: each game
// frame draws the pending strips under the view and then steps every animation. Every test
// frame k of an animation is one strip record for strip 2 whose first row is colour k, so the
// pixel at row 0 of strip 2 tells which animation frame the view shows.
#include "engine/view/overlay_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/resource_path.h"
#include "engine/state/game.h"
#include "engine/view/panorama.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

constexpr int kStrip = 2;
constexpr std::uint8_t kClean = 0;

std::string le32(std::uint32_t v) {
    std::string bytes;
    for (int b = 0; b < 4; ++b) {
        bytes += static_cast<char>((v >> (8 * b)) & 0xff);
    }
    return bytes;
}
std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}
// A strip record: one run of one row of `colour` at the strip's top.
std::string record(int strip, std::uint8_t colour) {
    const std::string data = std::string("\0\x01", 2) + std::string(32, static_cast<char>(colour));
    return le16(static_cast<std::uint16_t>(strip)) + le32(static_cast<std::uint32_t>(data.size())) +
           data;
}
std::string endOfFrame() {
    return le16(0xFFFF);
}
// N frames; frame k shows colour k on strip 2.
std::string film(int frames) {
    std::string bytes = le32(static_cast<std::uint32_t>(frames));
    for (int k = 1; k <= frames; ++k) {
        bytes += record(kStrip, static_cast<std::uint8_t>(k)) + endOfFrame();
    }
    return bytes;
}

class OverlayAnimation : public testing_support::GameFixture {
  protected:
    OverlayAnimation() {
        writeVerbIcons();
        game.panorama = &panorama;
        for (std::uint32_t r = 0; r < kPanoramaRows; ++r) {
            for (std::uint32_t c = 0; c < kPanoramaWidth; ++c) {
                game.panoramaPixels.at(r, c) = kClean;
            }
        }
        for (int i = 0; i < kStripCount; ++i) {
            snapshotStrip(game.panoramaPixels, game.backgroundStrips, i);
        }
        panorama.animationStrips.setAllFlags(0);
    }
    ~OverlayAnimation() override { game.panorama = nullptr; }

    void writePan(const std::string& name, const std::string& bytes) {
        // "C:\DATA\NAME.PAN" or "C:\INST\NAME.PAN": the same place on the test's disk.
        const std::string path(resourcePath(name.c_str(), ".PAN").view());
        std::string relative = path.substr(3);
        for (char& c : relative) {
            if (c == '\\') {
                c = '/';
            }
        }
        disk.write(relative, bytes);
    }

    // One game frame's animation work, as the frame loop does it; answers the colour the view
    // shows at the top of strip 2.
    int frame() {
        restoreVisibleStrips(game.panoramaPixels, game.backgroundStrips, game.cursor.bearing);
        panorama.drawPendingAnimationStrips(game.cursor.bearing);
        panorama.stepAnimations();
        return game.panoramaPixels.at(0, kStrip * kStripWidth);
    }
    std::vector<int> frames(int count) {
        std::vector<int> shown;
        for (int k = 0; k < count; ++k) {
            shown.push_back(frame());
        }
        return shown;
    }
    int occupiedSlots() const {
        int n = 0;
        for (const auto& slot : panorama.animationSlots) {
            n += slot ? 1 : 0;
        }
        return n;
    }

    Game game{"zeph", 1, 0};
    Panorama panorama{game, "str"};
};

TEST_F(OverlayAnimation, OneShotStartedByAClickShowsEachFrameOnceThenIsRemoved) {
    writePan("wave", film(3));
    panorama.startAnimation("wave", false);  // the click comes after the frame was shown
    EXPECT_TRUE(panorama.isAnimationPlaying("wave"));
    EXPECT_EQ(frames(3), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(panorama.isAnimationPlaying("wave"));  // finished, still in its slot
    EXPECT_EQ(occupiedSlots(), 1);
    EXPECT_EQ(frame(), kClean);  // the fourth frame removes it; the clean picture is back
    EXPECT_EQ(occupiedSlots(), 0);
}

TEST_F(OverlayAnimation, OneShotStartedByTheFrameStatementShowsFrameOneInTheSameFrame) {
    writePan("wave", film(3));
    // The frame statement runs before the strips are restored and drawn.
    restoreVisibleStrips(game.panoramaPixels, game.backgroundStrips, game.cursor.bearing);
    panorama.startAnimation("wave", false);
    panorama.drawPendingAnimationStrips(game.cursor.bearing);
    panorama.stepAnimations();
    EXPECT_EQ(game.panoramaPixels.at(0, kStrip * kStripWidth), 1);
    EXPECT_EQ(frames(3), (std::vector<int>{2, 3, kClean}));
}

TEST_F(OverlayAnimation, OneFrameKinds) {
    writePan("blink", film(1));
    panorama.startAnimation("blink", false);
    EXPECT_EQ(panorama.animationSlots[0]->file, nullptr);  // closed right after opening
    EXPECT_EQ(frame(), 1);                                 // the step marks it finished
    EXPECT_FALSE(panorama.isAnimationPlaying("blink"));
    EXPECT_EQ(frame(), kClean);  // and this one removes it
    EXPECT_EQ(occupiedSlots(), 0);

    writePan("lamp", film(1));
    panorama.startAnimation("lamp", true);
    EXPECT_EQ(panorama.animationSlots[0]->file, nullptr);
    EXPECT_EQ(frames(4), (std::vector<int>{1, 1, 1, 1}));  // from memory, every step
    panorama.restAnimation("lamp");
    EXPECT_EQ(frames(2), (std::vector<int>{1, kClean}));
    EXPECT_EQ(occupiedSlots(), 0);
}

TEST_F(OverlayAnimation, CyclicRestedMidCyclePlaysToItsLastFrameThenFinishes) {
    writePan("fan", film(3));
    panorama.startAnimation("fan", true);
    EXPECT_EQ(frames(5), (std::vector<int>{1, 2, 3, 1, 2}));
    panorama.restAnimation("fan");
    EXPECT_EQ(frame(), 3);
    EXPECT_FALSE(panorama.isAnimationPlaying("fan"));  // that step would have begun the cycle
    EXPECT_EQ(frame(), kClean);
    EXPECT_EQ(occupiedSlots(), 0);
}

TEST_F(OverlayAnimation, StartingANameAlreadyInASlotDoesNothing) {
    writePan("wave", film(2));
    panorama.startAnimation("wave", false);
    EXPECT_EQ(frames(2), (std::vector<int>{1, 2}));  // finished, not removed yet
    panorama.startAnimation("wave", false);
    EXPECT_EQ(occupiedSlots(), 1);
    EXPECT_EQ(frame(), kClean);  // not restarted: nothing new was placed
}

TEST_F(OverlayAnimation, AThirtyFirstAnimationIsDrawnOnceAndNotKept) {
    writePan("busy", film(5));
    writePan("late", le32(2) + record(7, 99) + endOfFrame() + record(7, 98) + endOfFrame());
    for (int k = 0; k < kAnimationSlotCount; ++k) {
        panorama.startAnimation(String(("busy" + std::to_string(k)).c_str()), true);
    }
    EXPECT_EQ(occupiedSlots(), kAnimationSlotCount);  // missing files: they never finish
    panorama.startAnimation("late", false);
    EXPECT_EQ(occupiedSlots(), kAnimationSlotCount);
    EXPECT_FALSE(panorama.isAnimationPlaying("late"));
    frame();
    EXPECT_EQ(game.panoramaPixels.at(0, 7 * kStripWidth), 99);
    frame();
    EXPECT_EQ(game.panoramaPixels.at(0, 7 * kStripWidth), kClean);
}

TEST_F(OverlayAnimation, MissingFileShowsNothingAndNeverFinishes) {
    panorama.startAnimation("ghost", false);
    EXPECT_EQ(frames(5), (std::vector<int>(5, kClean)));
    EXPECT_TRUE(panorama.isAnimationPlaying("ghost"));
    panorama.removeAnimation("ghost");
    EXPECT_FALSE(panorama.isAnimationPlaying("ghost"));
    EXPECT_EQ(occupiedSlots(), 0);
}

TEST_F(OverlayAnimation, StripsOutOfViewKeepTheirLatestFrameUntilTheViewTurnsBack) {
    writePan("far", le32(3) + record(30, 1) + endOfFrame() + record(30, 2) + endOfFrame() +
                        record(30, 3) + endOfFrame());
    panorama.startAnimation("far", true);
    frames(2);  // strip 30 is not under the view at bearing 0
    EXPECT_EQ(game.panoramaPixels.at(0, 30 * kStripWidth), kClean);
    game.cursor.bearing = 30 * kStripWidth;
    frame();
    EXPECT_EQ(game.panoramaPixels.at(0, 30 * kStripWidth), 3);
}

TEST_F(OverlayAnimation, DamagedFilesEndTheFrameAndWriteNothingOutsideTheStrips) {
    const std::string body = std::string("\0\x01", 2) + std::string(32, '\x05');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> shown;  // strip 2's top row in the next frames
    };
    const Case cases[] = {
        {"index above 47 ends the frame",
         le32(1) + le16(48) + le32(34) + body + record(2, 9),
         {kClean, kClean}},
        {"length above a strip's buffer ends the frame",
         le32(1) + le16(2) + le32(10753) + body + endOfFrame(),
         {kClean, kClean}},
        {"file ending inside a frame ends it there", le32(2) + record(2, 4), {4, kClean}},
        {"strip data cut short keeps the whole rows it has",
         le32(1) + le16(2) + le32(34) + std::string("\0\x01", 2) + std::string(10, '\x05'),
         {kClean, kClean}},
        {"a 16-byte file claiming four thousand million frames",
         le32(0xFFFFFFFF) + record(2, 6).substr(0, 10) + "xx",
         {kClean, kClean}},
        {"more records than strips in one frame, and no end marker: the last one counts",
         le32(1) +
             [] {
                 std::string many;
                 for (int k = 0; k < 200; ++k) {
                     many += record(2, static_cast<std::uint8_t>(k % 200 + 10));
                 }
                 return many;
             }(),
         {209, kClean}},
    };
    for (const Case& c : cases) {
        panorama.destroyAllAnimations();
        panorama.animationStrips.setAllFlags(0);
        writePan("bad", c.bytes);
        panorama.startAnimation("bad", false);
        EXPECT_EQ(frames(static_cast<int>(c.shown.size())), c.shown) << c.what;
        EXPECT_EQ(game.panoramaPixels.at(kPanoramaRows - 1, 0), kClean) << c.what;
    }
}

TEST_F(OverlayAnimation, AFrameIsEveryRecordUpToItsEndMarker) {
    // Frame 1 names all 48 strips and then strip 2 again; frame 2 follows its marker.
    std::string first;
    for (int strip = 0; strip < kStripCount; ++strip) {
        first += record(strip, 40);
    }
    first += record(kStrip, 41) + endOfFrame();
    writePan("full", le32(2) + first + record(kStrip, 42) + endOfFrame());
    panorama.startAnimation("full", false);
    EXPECT_EQ(frames(3), (std::vector<int>{41, 42, kClean}));

    // Kept in memory by a cyclic animation, a strip named twice is kept once, as last given.
    panorama.startAnimation("full", true);
    const auto* cyclic = dynamic_cast<CyclicAnimation*>(panorama.animationSlots[0].get());
    ASSERT_NE(cyclic, nullptr);
    EXPECT_EQ(cyclic->firstFrame.size(), static_cast<std::size_t>(kStripCount));
    EXPECT_EQ(frames(4), (std::vector<int>{41, 42, 41, 42}));
}

}  // namespace
}  // namespace engine
