// One palette for a game: every picture converts into it, and the icons' colours are at the
// entries the icons use, never at the transparent 255.

#include <png.h>

#include <cstdlib>

#include "tests/platform/image/gif_decode_fixture.h"
#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/colour_mapping.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {
namespace {

// A failing ASSERT in this void helper returns only from the helper, and the calling test carries
// on.
void writeRgbaPng(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr), 0);
}

// A true-colour panorama of 256 colours; two of them with other blues need a palette between
// them.
std::vector<std::uint8_t> gradient(int blue) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 168; ++y) {
        for (int x = 0; x < 1536; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x / 48 * 8),
                                     static_cast<std::uint8_t>(y / 21 * 30),
                                     static_cast<std::uint8_t>(blue), 255});
        }
    }
    return rgba;
}

// Reads red, green, blue triples and drops a trailing part of fewer than three bytes; 768 bytes
// give 256 entries.
Palette actPalette(const std::string& bytes) {
    Palette palette;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        palette.push_back({static_cast<std::uint8_t>(bytes[i]),
                           static_cast<std::uint8_t>(bytes[i + 1]),
                           static_cast<std::uint8_t>(bytes[i + 2])});
    }
    return palette;
}

using SharedPalette = ConvertTest;

TEST_F(SharedPalette, ServesEveryPictureAndHoldsTheIconsColoursWhereTheyUseThem) {
    writeRgbaPng(path("hall.png"), 1536, 168, gradient(0));
    writeRgbaPng(path("cellar.png"), 1536, 168, gradient(160));
    // A paletted icon using entries 3, 7 and 200, and 255 for its transparent pixels.
    IndexedPicture hand = patternPicture(8, 8, distinctPalette(256, 9));
    // The pixels cycle through 3, 7, 200 and 255. Index 255 is marked transparent when written, so
    // only entries 3, 7 and 200 must reach the shared palette, at their own positions.
    for (std::size_t i = 0; i < hand.pixels.size(); ++i) {
        hand.pixels[i] = std::array<std::uint8_t, 4>{3, 7, 200, 255}[i % 4];
    }
    writeIndexedPng(path("hand.png"), hand, std::uint8_t{255});
    // A true-colour icon: two opaque colours and a transparent one that needs no entry.
    std::vector<std::uint8_t> key;
    // The 36 pixels of the 6 × 6 icon cycle through three colours; the third has alpha 0.
    for (int i = 0; i < 36; ++i) {
        key.insert(key.end(), i % 3 == 0   ? std::initializer_list<std::uint8_t>{250, 10, 240, 255}
                              : i % 3 == 1 ? std::initializer_list<std::uint8_t>{1, 2, 3, 255}
                                           : std::initializer_list<std::uint8_t>{9, 9, 9, 0});
    }
    writeRgbaPng(path("key.png"), 6, 6, key);

    const auto made = convert({"palette", path("game.act"), path("hall.png"), path("cellar.png"),
                               "--icon", path("hand.png"), "--icon", path("key.png")});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string act = readFileBytes(path("game.act"));
    ASSERT_EQ(act.size(), 768u);
    const Palette palette = actPalette(act);
    for (const int entry : {3, 7, 200}) {
        EXPECT_EQ(palette[std::size_t(entry)], hand.palette[std::size_t(entry)]) << entry;
    }
    for (const RgbColour colour : {RgbColour{250, 10, 240}, RgbColour{1, 2, 3}}) {
        // The search stops before entry 255, so a match in the transparent slot does not count.
        const auto found = std::find(palette.begin(), palette.begin() + 255, colour);
        EXPECT_NE(found, palette.begin() + 255) << describe(colour);
    }

    // The true-colour icon converts exactly; the panoramas take the palette as it is and keep
    // their look.
    const auto icon = convert({"png-to-mic", path("key.png"), path("KEY.MIC"), "--hot-spot", "0",
                               "0", "--palette", path("game.act"), "--exact"});
    EXPECT_EQ(icon.exitCode, 0) << icon.output;
    for (const std::string room : {"hall", "cellar"}) {
        const auto bob = convert({"png-to-bob", path(room + ".png"), path(room + ".BOB"),
                                  "--palette", path("game.act")});
        ASSERT_EQ(bob.exitCode, 0) << bob.output;
        const IndexedPicture picture =
            decodePanorama(readFileBytes(path(room + ".BOB")), room + ".BOB");
        // The first 256 entries of the decoded panorama's palette must equal game.act, which shows
        // the palette was taken as it is and not rebuilt.
        ASSERT_GE(picture.palette.size(), 256u);
        EXPECT_TRUE(std::equal(palette.begin(), palette.end(), picture.palette.begin()));
        const std::vector<std::uint8_t> source = pngColours(path(room + ".png"));
        const std::vector<std::uint8_t> shown = expand(picture).rgba;
        long error = 0;
        // Alpha is skipped. The mean error per colour channel, out of 255, must stay below 4.
        for (std::size_t i = 0; i < source.size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c) {
                error += std::abs(int(source[i + c]) - int(shown[i + c]));
            }
        }
        EXPECT_LT(double(error) / double(source.size() / 4 * 3), 4.0) << room;
    }
}

}  // namespace
}  // namespace tools::convert::fixtures
