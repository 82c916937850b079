// make_icon OUT.png: the 48 x 48 application icon, drawn as pixel art so that it stays crisp at
// the size desktops show it: a lighthouse on its rock at night, its lamp lit, the beams crossing
// the sky.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image/png_file.h"

namespace {

constexpr int kSide = 48;

struct Colour {
    std::uint8_t r, g, b;
};

class Canvas {
  public:
    Canvas() : picture_{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 3)} {}

    void set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) {
            return;
        }
        std::uint8_t* pixel = &picture_.rgb[static_cast<std::size_t>((y * kSide + x) * 3)];
        pixel[0] = c.r;
        pixel[1] = c.g;
        pixel[2] = c.b;
    }
    void fill(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                set(x, y, c);
            }
        }
    }
    const platform::image::RgbPicture& picture() const { return picture_; }

  private:
    platform::image::RgbPicture picture_;
};

constexpr Colour kSkyTop{16, 22, 58};
constexpr Colour kSkyLow{44, 52, 110};
constexpr Colour kBeam{250, 226, 130};
constexpr Colour kSea{20, 70, 110};
constexpr Colour kWave{70, 130, 170};
constexpr Colour kRock{70, 62, 60};
constexpr Colour kWhite{236, 236, 228};
constexpr Colour kShade{176, 176, 170};
constexpr Colour kRed{200, 40, 40};
constexpr Colour kDarkRed{150, 28, 30};
constexpr Colour kLamp{255, 240, 150};
constexpr Colour kRoof{40, 40, 44};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png\n");
        return 2;
    }
    Canvas canvas;
    // Sky in bands, lighter towards the horizon.
    for (int y = 0; y < 34; ++y) {
        const int t = y * 255 / 33;
        const Colour c{static_cast<std::uint8_t>(kSkyTop.r + (kSkyLow.r - kSkyTop.r) * t / 255),
                       static_cast<std::uint8_t>(kSkyTop.g + (kSkyLow.g - kSkyTop.g) * t / 255),
                       static_cast<std::uint8_t>(kSkyTop.b + (kSkyLow.b - kSkyTop.b) * t / 255)};
        canvas.fill(0, y, kSide - 1, y, c);
    }
    // Beams from the lamp (at 24, 12), widening as they go.
    for (int d = 3; d < 24; ++d) {
        const int half = d / 6;
        for (int k = -half; k <= half; ++k) {
            canvas.set(24 - 3 - d, 12 - d / 3 + k, kBeam);
            canvas.set(24 + 3 + d, 12 - d / 3 + k, kBeam);
        }
    }
    // Sea and its waves.
    canvas.fill(0, 34, kSide - 1, kSide - 1, kSea);
    for (int y = 37; y < kSide; y += 4) {
        for (int x = (y / 4) % 6; x < kSide; x += 6) {
            canvas.fill(x, y, x + 2, y, kWave);
        }
    }
    // The rock.
    canvas.fill(12, 36, 35, 39, kRock);
    canvas.fill(15, 34, 32, 35, kRock);
    // The tower: narrowing upwards, red and white bands, shaded on its right.
    for (int y = 14; y <= 35; ++y) {
        const int half = 4 + (y - 14) / 5;
        const bool red = ((y - 14) / 4) % 2 == 0;
        canvas.fill(24 - half, y, 23 + half, y, red ? kRed : kWhite);
        canvas.fill(24 + half - 2, y, 23 + half, y, red ? kDarkRed : kShade);
    }
    // Gallery, lamp room and roof.
    canvas.fill(18, 13, 29, 13, kRoof);
    canvas.fill(20, 9, 27, 12, kLamp);
    canvas.fill(19, 9, 19, 12, kRoof);
    canvas.fill(28, 9, 28, 12, kRoof);
    canvas.fill(20, 7, 27, 8, kRoof);
    canvas.fill(22, 5, 25, 6, kRoof);
    canvas.fill(23, 3, 24, 4, kRoof);

    std::string error;
    if (!platform::image::writePng(argv[1], canvas.picture(), error)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
    }
    return EXIT_SUCCESS;
}
