#pragma once
// Where the 320 x 200 screen goes in a window of any shape. The monitors the game was made for
// showed those 200 lines over a 4:3 picture, so each pixel is 1.2 times as tall as it is wide;
// the window keeps that shape and fills the rest with black.

namespace platform::sdl {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of the given size.
PixelRect fourThreeViewport(PixelSize output);

// The window for the display's usable area: the largest 4:3 size within 85% of it in both
// directions, at least 640 x 480.
PixelSize windowSizeForDisplay(PixelSize usable);

// The window size the settings ask for: both given as they are, one given and the other 0
// completed at 4:3, both 0 fitted to the display.
PixelSize windowSizeFromSettings(int width, int height, PixelSize usable);

// The whole-pixel enlargement of the 320 x 200 screen that the sharp scaling draws first: the
// smallest whole multiple in each direction that covers `destination`, so the last, smooth step
// only ever shrinks, and no larger than the renderer allows (`limit` 0 means no limit).
PixelSize sharpIntermediateSize(PixelSize destination, PixelSize limit);

}  // namespace platform::sdl
