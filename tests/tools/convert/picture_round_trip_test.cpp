// Paletted pictures survive the trip to the game's files and back pixel for pixel, through the
// program as an author runs it.

#include <png.h>

#include <filesystem>

#include "platform/image/bitmap_info.h"
#include "tests/platform/image/gif_decode_fixture.h"
#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/commands.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/little_endian.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/png_picture.h"

namespace tools::convert::fixtures {
namespace {

using PanoramaRoundTrip = ConvertTest;

// Comparing expanded RGBA rather than indices means the test passes whatever index each colour
// ends up at, as long as every pixel shows the same colour; 2, 100 and 256 colours cover the
// smallest, a middling and the full palette.
TEST_F(PanoramaRoundTrip, PalettedPngComesBackWithTheSamePixels) {
    for (const int colours : {2, 100, 256}) {
        SCOPED_TRACE(colours);
        const IndexedPicture picture = patternPicture(1536, 168, distinctPalette(colours));
        writeIndexedPng(path("room.png"), picture);
        // An ASSERT failure here returns from the whole test, not just from this pass of the loop,
        // so later colour counts go unchecked after one fails.
        ASSERT_EQ(convert({"png-to-bob", path("room.png"), path("ROOM.BOB")}).exitCode, 0);
        ASSERT_EQ(convert({"bob-to-png", path("ROOM.BOB"), path("back.png")}).exitCode, 0);
        EXPECT_EQ(pngColours(path("back.png")), rgbaOf(picture));
    }
}

// Red is x / 6, reaching 255 at column 1535; green is the row, 0 to 167; blue is (x + y) / 7, at
// most (1535 + 167) / 7 = 243, which gives thousands of distinct colours.
TEST_F(PanoramaRoundTrip, TrueColourPictureIsQuantisedCloselyOrRefusedWhenExact) {
    // A smooth gradient of far more than 256 colours.
    RgbaPicture gradient{1536, 168, {}};
    for (int y = 0; y < 168; ++y) {
        for (int x = 0; x < 1536; ++x) {
            gradient.rgba.insert(gradient.rgba.end(),
                                 {static_cast<std::uint8_t>(x / 6), static_cast<std::uint8_t>(y),
                                  static_cast<std::uint8_t>((x + y) / 7), 255});
        }
    }
    // Written through a 256-colour detour is impossible, so the PNG is true colour: libpng's
    // simple writer is enough here.
    {
        // The simple libpng API needs the structure zeroed and its version set before use; a row
        // stride of 0 means rows packed at width times four bytes, and a zero return means the
        // write failed.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 1536;
        image.height = 168;
        image.format = PNG_FORMAT_RGBA;
        ASSERT_NE(png_image_write_to_file(&image, path("sky.png").c_str(), 0, gradient.rgba.data(),
                                          0, nullptr),
                  0);
    }
    // With --exact the converter must refuse rather than quantise: a non-zero exit, a message
    // naming the limit, and no SKY.BOB left behind.
    const auto exact = convert({"png-to-bob", "--exact", path("sky.png"), path("SKY.BOB")});
    EXPECT_NE(exact.exitCode, 0);
    EXPECT_NE(exact.output.find("more than 256 colours"), std::string::npos) << exact.output;
    EXPECT_FALSE(exists("SKY.BOB"));

    // The same input without --exact is quantised down to 256 colours instead.
    ASSERT_EQ(convert({"png-to-bob", path("sky.png"), path("SKY.BOB")}).exitCode, 0);
    ASSERT_EQ(convert({"bob-to-png", path("SKY.BOB"), path("back.png")}).exitCode, 0);
    const std::vector<std::uint8_t> back = pngColours(path("back.png"));
    ASSERT_EQ(back.size(), gradient.rgba.size());
    // The sum runs over all four channels, alpha included, so the bound below is the mean over
    // 1536 × 168 × 4 values.
    double error = 0;
    for (std::size_t i = 0; i < back.size(); ++i) {
        error += std::abs(int(back[i]) - int(gradient.rgba[i]));
    }
    EXPECT_LT(error / double(back.size()), 3.0);  // mean error per channel, of 255
}

// The room and the film use distinct palettes that together hold more than 256 colours. --share
// quantises them together, and --palette-out writes the result as an ACT file.
TEST_F(PanoramaRoundTrip, SharedPaletteServesThePositionAndItsFilm) {
    // Two pictures of 200 colours each, 400 together: quantised together they share one
    // palette that the film can then be mapped to exactly.
    const IndexedPicture room = patternPicture(1536, 168, distinctPalette(200, 0));
    const IndexedPicture film = patternPicture(320, 168, distinctPalette(200, 100), 7);
    writeIndexedPng(path("room.png"), room);
    writeIndexedPng(path("film.png"), film);
    ASSERT_EQ(convert({"png-to-bob", path("room.png"), path("ROOM.BOB"), "--share",
                       path("film.png"), "--palette-out", path("room.act")})
                  .exitCode,
              0);
    // 768 bytes is 256 entries of three bytes each.
    EXPECT_EQ(readFileBytes(path("room.act")).size(), 768u);
    const auto mapped =
        convert({"png-to-flc", path("FILM.FLC"), path("film.png"), "--palette", path("ROOM.BOB")});
    EXPECT_EQ(mapped.exitCode, 0) << mapped.output;
    const auto act =
        convert({"png-to-flc", path("FILM2.FLC"), path("film.png"), "--palette", path("room.act")});
    EXPECT_EQ(act.exitCode, 0) << act.output;
    // The two films match byte for byte only if the palette taken from ROOM.BOB and the one taken
    // from room.act map the film's pixels identically.
    EXPECT_EQ(readFileBytes(path("FILM.FLC")), readFileBytes(path("FILM2.FLC")));
}

class PanoramaInTheGame : public platform::image::fixtures::GifDecodeTest {};

// Skips the command line: encodePanorama's bytes go straight into the game's image decoder through
// the GIF decode fixture.
TEST_F(PanoramaInTheGame, TheGamesImageKitReadsTheSamePixelsAndColours) {
    const IndexedPicture picture = patternPicture(1536, 168, distinctPalette(256), 3);
    const std::string bob = encodePanorama(picture, "room");
    const auto decoded = decodeBytes(bob);
    ASSERT_EQ(decoded.result, platform::image::GifResult::ok);
    ASSERT_EQ(decoded.rows.size(), 168u);
    // Rows are matched by the number the decoder reports, not by their position in the list, so
    // the check holds whatever order the rows come out in.
    for (const auto& row : decoded.rows) {
        ASSERT_EQ(row.length, 1536);
        EXPECT_TRUE(std::equal(row.bytes.begin(), row.bytes.end(),
                               picture.pixels.begin() + std::ptrdiff_t(row.number) * 1536));
    }
    // Exactly one colour table is expected; its entries start 40 bytes in and take four bytes
    // each.
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    const auto& table = decoded.colourTables.front();
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t* entry = table.data() + 40 + i * 4;  // blue, green, red, reserved
        EXPECT_EQ(entry[2], picture.palette[i].red);
        EXPECT_EQ(entry[1], picture.palette[i].green);
        EXPECT_EQ(entry[0], picture.palette[i].blue);
    }
}

using IconRoundTrip = ConvertTest;

// Index 3 is written as transparent in the PNG. The MIC file must hold a 16-byte header of four
// 32-bit values: width, height and the hot spot given on the command line. One byte per pixel
// follows, with 255 in place of every transparent pixel.
TEST_F(IconRoundTrip, TransparentPixelsBecome255AndComeBackTransparent) {
    // A paletted icon whose colour 3 is transparent in the PNG.
    IndexedPicture icon = patternPicture(11, 7, distinctPalette(16), 1);
    writeIndexedPng(path("hand.png"), icon, std::uint8_t{3});
    ASSERT_EQ(convert({"png-to-mic", path("hand.png"), path("HAND.MIC"), "--hot-spot", "5", "2"})
                  .exitCode,
              0);
    const std::string bytes = readFileBytes(path("HAND.MIC"));
    ASSERT_EQ(bytes.size(), 16u + 11 * 7);
    EXPECT_EQ(getU32(bytes, 0), 11u);
    EXPECT_EQ(getU32(bytes, 4), 7u);
    EXPECT_EQ(getU32(bytes, 8), 5u);
    EXPECT_EQ(getU32(bytes, 12), 2u);
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const std::uint8_t expected = icon.pixels[i] == 3 ? 255 : icon.pixels[i];
        ASSERT_EQ(static_cast<std::uint8_t>(bytes[16 + i]), expected) << i;
    }
    // The palette for mic-to-png comes from the same picture written with no transparency, so
    // every non-transparent index maps back to its original colour.
    writeIndexedPng(path("palette.png"), icon);
    ASSERT_EQ(convert({"mic-to-png", path("HAND.MIC"), path("back.png"), "--palette",
                       path("palette.png")})
                  .exitCode,
              0);
    std::vector<std::uint8_t> expected = rgbaOf(icon);
    const std::vector<std::uint8_t> back = pngColours(path("back.png"));
    ASSERT_EQ(back.size(), expected.size());
    // Only alpha is checked for transparent pixels, since the colour behind alpha 0 is not fixed.
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        if (icon.pixels[i] == 3) {
            EXPECT_EQ(back[i * 4 + 3], 0) << i;
        } else {
            EXPECT_TRUE(std::equal(back.begin() + std::ptrdiff_t(i * 4),
                                   back.begin() + std::ptrdiff_t(i * 4 + 4),
                                   expected.begin() + std::ptrdiff_t(i * 4)))
                << i;
        }
    }
}

// The 17 × 16 = 272 pixels run through i % 256, so every index from 0 to 255 appears, and the last
// 16 pixels wrap round to 0 to 15.
TEST_F(IconRoundTrip, MicToPngToMicIsByteIdentical) {
    // Colours 0 to 254 and transparent 255, the hot spot away from the top left.
    Icon icon{17, 16, 9, 14, {}};
    for (int i = 0; i < 17 * 16; ++i) {
        icon.pixels.push_back(static_cast<std::uint8_t>(i % 256));
    }
    const std::string original = encodeIcon(icon);
    directory.write("HAND.MIC", original);
    // Both passes omit --hot-spot on the way back, so byte identity with the original shows that
    // the hot spot of 9, 14 travels inside the PNG.
    for (const bool withPalette : {false, true}) {
        SCOPED_TRACE(withPalette ? "with a palette" : "grey");
        std::vector<std::string> toPng{"mic-to-png", path("HAND.MIC"), path("hand.png")};
        if (withPalette) {
            writeIndexedPng(path("palette.png"), patternPicture(16, 16, distinctPalette(256)));
            toPng.insert(toPng.end(), {"--palette", path("palette.png")});
        }
        ASSERT_EQ(convert(toPng).exitCode, 0);
        const auto back = convert({"png-to-mic", path("hand.png"), path("BACK.MIC")});
        ASSERT_EQ(back.exitCode, 0) << back.output;
        EXPECT_EQ(readFileBytes(path("BACK.MIC")), original);
    }
    // A hot spot given on the command line wins over the one kept in the picture.
    ASSERT_EQ(convert({"png-to-mic", path("hand.png"), path("MOVED.MIC"), "--hot-spot", "2", "3"})
                  .exitCode,
              0);
    // hand.png here is the one left by the palette pass of the loop above.
    const std::string moved = readFileBytes(path("MOVED.MIC"));
    EXPECT_EQ(getU32(moved, 8), 2u);
    EXPECT_EQ(getU32(moved, 12), 3u);
}

using OverlayRoundTrip = ConvertTest;

// The block is 70 columns wide and moves 40 columns per frame: frame 0 covers x 20 to 89 and rows
// 20 to 59, and frame 2 covers x 100 to 169 and rows 40 to 79. The pixel at (1535, 167) is set to
// the frame number.
TEST_F(OverlayRoundTrip, FramesComeBackOverTheCleanPicture) {
    const Palette palette = distinctPalette(64);
    const IndexedPicture clean = patternPicture(1536, 168, palette);
    writeIndexedPng(path("clean.png"), clean);
    ASSERT_EQ(convert({"png-to-bob", path("clean.png"), path("ROOM.BOB")}).exitCode, 0);
    std::vector<IndexedPicture> frames;
    std::vector<std::string> arguments{"png-to-pan", path("ROOM.BOB"), path("FIRE.PAN")};
    for (int f = 0; f < 3; ++f) {
        IndexedPicture frame = clean;
        // A moving block crossing a strip boundary and a lone pixel at the far edge.
        for (int y = 20 + f * 10; y < 60 + f * 10; ++y) {
            for (int x = 20 + f * 40; x < 90 + f * 40; ++x) {
                frame.pixels[std::size_t(y) * 1536 + std::size_t(x)] =
                    static_cast<std::uint8_t>((x + y + f) % 64);
            }
        }
        frame.pixels[167 * 1536 + 1535] = static_cast<std::uint8_t>(f);
        frames.push_back(frame);
        arguments.push_back(path("f" + std::to_string(f) + ".png"));
        writeIndexedPng(arguments.back(), frame);
    }
    // The clean picture, added as a fourth frame, is why the expected output reports 4 frames.
    frames.push_back(clean);  // a frame equal to the clean picture is an empty frame
    arguments.push_back(path("clean.png"));
    const auto made = convert(arguments);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The clean picture is given once as the BOB and once as the PNG. The loop variable hides the
    // outer clean.
    for (const std::string& clean : {path("ROOM.BOB"), path("clean.png")}) {
        // The output folder is cleared between passes so that frame files from the first pass
        // cannot satisfy the second.
        std::filesystem::remove_all(path("out"));
        const auto back = convert({"pan-to-png", path("FIRE.PAN"), clean, path("out")});
        ASSERT_EQ(back.exitCode, 0) << back.output;
        EXPECT_EQ(back.output, "4 frames\n");
        for (std::size_t f = 0; f < frames.size(); ++f) {
            EXPECT_EQ(pngColours(path("out/" + frameFileName(int(f + 1)))), rgbaOf(frames[f])) << f;
        }
    }
}

}  // namespace
}  // namespace tools::convert::fixtures
