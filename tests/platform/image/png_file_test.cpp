// PNG pictures on the host: what is written reads back exactly, every kind of PNG reads as
// 8-bit RGB, and bad files fail with a reason instead of a crash.

#include "platform/image/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/image/png_raw_writer.h"
#include "tests/support/temp_directory.h"

namespace platform::image {
namespace {

using fixtures::RawPng;
using fixtures::writeRawPng;
using Bytes = std::vector<std::uint8_t>;

// Byte i is i * 29 + i / 7 truncated to 8 bits, e.g. byte 7 is 204, so neighbouring bytes differ
// and a shift or swap would show.
RgbPicture numberedPicture(int width, int height) {
    RgbPicture picture{width, height, {}};
    for (int i = 0; i < width * height * 3; ++i) {
        picture.rgb.push_back(static_cast<std::uint8_t>(i * 29 + i / 7));
    }
    return picture;
}

// Writes with libpng's simplified interface, as other programs' PNGs would be made.
void writeSimplePng(const std::string& path, int width, int height, png_uint_32 format,
                    const Bytes& pixels, const Bytes& colourMap = {}) {
    png_image image;
    // The simplified API needs the structure zeroed before the version and other fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Entries are map bytes divided by channels per entry: 12 bytes of RGB make 4 colours.
    image.colormap_entries =
        static_cast<png_uint_32>(colourMap.size() / PNG_IMAGE_SAMPLE_CHANNELS(format));
    // A row stride of 0 lets libpng work out the row length from width and format; a null map is
    // passed when none is given.
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                      colourMap.empty() ? nullptr : colourMap.data()),
              0)
        << image.message;
}

// Bundles the fields for writeRawPng; palette and transparency stay empty unless given.
RawPng raw(int width, int height, int colourType, int bitDepth, Bytes rows,
           std::vector<png_color> palette = {}, std::vector<png_byte> transparency = {}) {
    RawPng png;
    png.width = width;
    png.height = height;
    png.colourType = colourType;
    png.bitDepth = bitDepth;
    png.rows = std::move(rows);
    png.palette = std::move(palette);
    png.transparency = std::move(transparency);
    return png;
}

class PngFileTest : public ::testing::Test {
  protected:
    // EXPECT keeps the test running on failure, returning whatever picture readPng left.
    RgbPicture read(const std::string& path) {
        RgbPicture picture;
        std::string error;
        EXPECT_TRUE(readPng(path, picture, error)) << error;
        return picture;
    }

    testing_support::TempDirectory directory;
};

TEST_F(PngFileTest, WrittenPictureReadsBackExactly) {
    const RgbPicture picture = numberedPicture(7, 5);
    const std::string path = directory / "shot.png";
    std::string error;
    ASSERT_TRUE(writePng(path, picture, error)) << error;

    // An 8-bit RGB file: bit depth and colour type of the header chunk.
    const std::string file = directory.read("shot.png");
    ASSERT_GT(file.size(), 26u);
    // Bytes 1 to 3 of the signature.
    EXPECT_EQ(file.substr(1, 3), "PNG");
    // After the 8-byte signature, the header chunk's length and type take 8 bytes and width and
    // height 8 more, so bit depth is byte 24 and colour type byte 25.
    EXPECT_EQ(file[24], 8);
    EXPECT_EQ(file[25], PNG_COLOR_TYPE_RGB);

    const RgbPicture back = read(path);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgb, picture.rgb);
}

TEST_F(PngFileTest, WriteRefusesWhatItCannotWrite) {
    // One byte short of 4 * 4 * 3 = 48.
    RgbPicture short_ = numberedPicture(4, 4);
    short_.rgb.pop_back();
    struct Case {
        const char* name;
        RgbPicture picture;
        std::string path;
    };
    const Case cases[] = {
        {"empty picture", RgbPicture{}, directory / "empty.png"},
        {"no rows", RgbPicture{5, 0, {}}, directory / "flat.png"},
        {"bytes missing", short_, directory / "short.png"},
        {"no such directory", numberedPicture(2, 2), directory / "missing/shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(writePng(c.path, c.picture, error));
        EXPECT_FALSE(error.empty());
        // A refused write leaves no file behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

TEST_F(PngFileTest, PalettePictureReadsAsItsColours) {
    const Bytes colourMap = {255, 0, 0, 0, 255, 0, 0, 0, 255, 17, 34, 51};
    const Bytes indexes = {0, 1, 2, 3, 3, 2, 1, 0};
    const std::string path = directory / "palette.png";
    writeSimplePng(path, 4, 2, PNG_FORMAT_RGB_COLORMAP, indexes, colourMap);
    // Confirms libpng stored palette indexes rather than expanding them, so the reader's palette
    // path is the one tested.
    ASSERT_EQ(directory.read("palette.png")[25], PNG_COLOR_TYPE_PALETTE);

    const RgbPicture back = read(path);
    ASSERT_EQ(back.width, 4);
    ASSERT_EQ(back.height, 2);
    Bytes expected;
    // Each index picks three bytes of the map, e.g. index 3 gives 17, 34, 51.
    for (const std::uint8_t index : indexes) {
        expected.insert(expected.end(), colourMap.begin() + index * 3,
                        colourMap.begin() + index * 3 + 3);
    }
    EXPECT_EQ(back.rgb, expected);
}

TEST_F(PngFileTest, AlphaIsCompositedOverBlack) {
    const Bytes rgba = {
        200, 100, 50,  255,  // opaque: unchanged
        200, 100, 50,  0,    // transparent: black
        200, 100, 50,  128,  // half: scaled
        255, 255, 255, 51,   // a fifth of white
    };
    const std::string path = directory / "alpha.png";
    writeSimplePng(path, 2, 2, PNG_FORMAT_RGBA, rgba);
    ASSERT_EQ(directory.read("alpha.png")[25], PNG_COLOR_TYPE_RGB_ALPHA);

    const RgbPicture back = read(path);
    ASSERT_EQ(back.width, 2);
    ASSERT_EQ(back.height, 2);
    // Half alpha of 128 scales 200, 100, 50 to 100, 50, 25, and alpha 51 of 255 turns white into
    // 51s.
    EXPECT_EQ(back.rgb, (Bytes{200, 100, 50, 0, 0, 0, 100, 50, 25, 51, 51, 51}));
}

TEST_F(PngFileTest, EveryKindOfPngReadsAsEightBitRgb) {
    // Big enough for every Adam7 pass to hold pixels, each pixel its own colour.
    RawPng interlacedRgb = raw(9, 9, PNG_COLOR_TYPE_RGB, 8, {});
    interlacedRgb.interlaced = true;
    // Bytes i * 7 + 3 stay distinct over all 243 bytes, since 7 is odd.
    for (int i = 0; i < 9 * 9 * 3; ++i) {
        interlacedRgb.rows.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    }
    struct Case {
        const char* name;
        RawPng png;
        Bytes expected;
    };
    // Row bytes are packed as the format stores them: 16-bit samples keep their first byte, 2-bit
    // grey 0b00011011 holds 0 to 3, which scale by 85, and the 4-bit palette bytes 0x01, 0x20 hold
    // indexes 0, 1, 2 plus a padding nibble; palette entry 1 has alpha 0 and reads as black.
    const Case cases[] = {
        {"16-bit RGB keeps the high bytes",
         raw(2, 1, PNG_COLOR_TYPE_RGB, 16,
             {0x12, 0x34, 0xab, 0xcd, 0xff, 0xff, 0, 0xff, 0x80, 0x7f, 0x01, 0x00}),
         {0x12, 0xab, 0xff, 0x00, 0x80, 0x01}},
        {"8-bit grey",
         raw(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 77, 255}),
         {0, 0, 0, 77, 77, 77, 255, 255, 255}},
        {"2-bit grey spreads over the full range",
         raw(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0b00011011}),
         {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}},
        {"grey with alpha",
         raw(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 255, 90, 0}),
         {90, 90, 90, 0, 0, 0}},
        {"16-bit grey with alpha",
         raw(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0xc8, 0x00, 0xff, 0xff}),
         {200, 200, 200}},
        {"4-bit palette with a transparent entry",
         raw(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x01, 0x20},
             {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {255, 0}),
         {10, 20, 30, 0, 0, 0, 70, 80, 90}},
        {"interlaced RGB", interlacedRgb, interlacedRgb.rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory / "kind.png";
        // Each case overwrites the same file.
        writeRawPng(path, c.png);
        const RgbPicture back = read(path);
        EXPECT_EQ(back.width, c.png.width);
        EXPECT_EQ(back.height, c.png.height);
        EXPECT_EQ(back.rgb, c.expected);
    }
}

TEST_F(PngFileTest, StoredPaletteKeepsIndexesAndRefusesColoursBeyondIt) {
    const std::string path = directory / "indexed.png";
    // Bytes 0x21, 0x00 hold indexes 2, 1, 0 plus padding; they read back unchanged, with the
    // palette flattened and the alphas as written.
    writeRawPng(path, raw(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x21, 0x00},
                          {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {255, 0}));
    StoredPng stored;
    std::string error;
    ASSERT_TRUE(readStoredPng(path, stored, error)) << error;
    EXPECT_TRUE(stored.paletted);
    EXPECT_EQ(stored.pixels, (Bytes{2, 1, 0}));
    EXPECT_EQ(stored.palette, (Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(stored.alphas, (Bytes{255, 0}));

    // Index 3 of a three-colour palette: libpng passes it, the reader must not look it up.
    writeRawPng(path, raw(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x03},
                          {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
    // Byte 0x03 holds indexes 0 and 3 for the two pixels.
    RgbPicture picture;
    EXPECT_FALSE(readPng(path, picture, error));
    EXPECT_NE(error.find("colour 3 of a palette of 3"), std::string::npos) << error;
}

TEST_F(PngFileTest, BadFilesFailWithAReasonAndLeaveThePictureAlone) {
    const std::string good = directory / "good.png";
    std::string error;
    ASSERT_TRUE(writePng(good, numberedPicture(16, 9), error)) << error;
    const std::string valid = directory.read("good.png");

    // Each case is a name and the file's whole contents.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty file", ""},
        {"text", "this is not a picture at all, only text"},
        {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
    };
    // A flipped bit in the header chunk, then in the picture data: both caught by checksums.
    for (const std::size_t at : {std::size_t{17}, valid.size() - 20}) {
        // Offset 17 lies in the width field of the header chunk.
        std::string corrupt = valid;
        // Flipping bit 4 changes one byte without changing the file's length.
        corrupt[at] = static_cast<char>(corrupt[at] ^ 0x10);
        cases.emplace_back("corrupt at " + std::to_string(at), corrupt);
    }
    // Truncations at every third byte, starting with the empty file at 0.
    for (std::size_t cut = 0; cut < valid.size(); cut += 3) {
        cases.emplace_back("cut at " + std::to_string(cut), valid.substr(0, cut));
    }
    cases.emplace_back("last byte cut", valid.substr(0, valid.size() - 1));

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        directory.write("bad.png", bytes);
        // A 1 by 1 picture is filled in first, so a failed read can be seen to leave it untouched.
        RgbPicture picture = numberedPicture(1, 1);
        const RgbPicture before = picture;
        std::string why;
        EXPECT_FALSE(readPng(directory / "bad.png", picture, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(picture.rgb, before.rgb);
        EXPECT_EQ(picture.width, 1);
    }

    RgbPicture picture;
    error.clear();
    EXPECT_FALSE(readPng(directory / "missing.png", picture, error));
    // The reason names the file that could not be opened.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace platform::image
