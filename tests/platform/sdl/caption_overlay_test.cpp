/*
 * Tests the caption overlay by drawing it with an SDL software renderer onto a 640 x 480 mid-grey
 * surface and counting the pixels it turned white or dark in each half. Captions draw only while
 * on() is true. That is false by default and becomes true after setDefault(true). A toggle by the
 * player outlasts a later setDefault. captionFontPixels must grow with the viewport.
 */
#include "platform/sdl/caption_overlay.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform::sdl {
namespace {

// Draws the overlay into a 640 x 480 picture of mid grey and counts, per half, the pixels it
// changed to white (the text) and to darker (the box).
struct Drawn {
    int whiteTop = 0;
    int whiteBottom = 0;
    int darkBottom = 0;
};

Drawn drawOnGrey(CaptionOverlay& overlay) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    SDL_RenderClear(renderer);
    overlay.draw(renderer, fourThreeViewport({640, 480}));
    SDL_RenderPresent(renderer);
    Drawn drawn;
    for (int y = 0; y < 480; ++y) {
        // The row start comes from the surface pitch, which may be wider than 640 * 4 bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 640; ++x) {
            // Green sits in bits 8 to 15 of RGB888; the background is 128, so above 240 counts as
            // text and below 100 in the lower half counts as the box.
            const std::uint32_t green = (row[x] >> 8) & 0xFF;
            (green > 240 ? (y < 240 ? drawn.whiteTop : drawn.whiteBottom) : drawn.darkBottom) +=
                green > 240 || (green < 100 && y >= 240) ? 1 : 0;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return drawn;
}

TEST(CaptionOverlay, DrawsTheTextOnABoxOverTheLowerPart) {
    CaptionOverlay overlay;
    overlay.choose(true);
    overlay.add({{"Something glints under the flower pot."}, 3000});
    const Drawn drawn = drawOnGrey(overlay);
    EXPECT_GT(drawn.whiteBottom, 200);
    EXPECT_GT(drawn.darkBottom, 2000);
    // No text may reach the upper half of the picture.
    EXPECT_EQ(drawn.whiteTop, 0);
}

TEST(CaptionOverlay, OffByDefaultWhileSoundIsHeardAndTheKeyTurnsThemOn) {
    CaptionOverlay overlay;
    overlay.add({{"Shoo!"}, 3000});
    EXPECT_FALSE(overlay.on());
    EXPECT_EQ(drawOnGrey(overlay).whiteBottom, 0);
    overlay.setDefault(true);  // no sound heard
    EXPECT_TRUE(overlay.on());
    // setDefault turning the captions on is reported once as a change.
    EXPECT_TRUE(overlay.takeChanged());
    overlay.toggle();  // the player's choice outlasts the default
    overlay.setDefault(true);
    EXPECT_FALSE(overlay.on());
    EXPECT_EQ(drawOnGrey(overlay).whiteBottom, 0);
    overlay.toggle();
    EXPECT_GT(drawOnGrey(overlay).whiteBottom, 0);
}

TEST(CaptionOverlay, FontGrowsWithTheWindow) {
    // A 320 x 240 viewport gives a 12-pixel font.
    EXPECT_EQ(captionFontPixels({0, 0, 320, 240}), 12);
    EXPECT_LT(captionFontPixels({0, 0, 640, 480}), captionFontPixels({0, 0, 1600, 1200}));
}

}  // namespace
}  // namespace platform::sdl
