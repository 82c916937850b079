// Installer slides: the TGA layout the installer reads (uncompressed, colour-mapped, 8 bits, a
// 256-entry map of 24 bits in blue-green-red order, rows bottom-up), cut from a panorama.

#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/file_bytes.h"
#include "tools/convert/png_picture.h"
#include "tools/convert/slide_file.h"

namespace tools::convert::fixtures {
namespace {

using Slide = ConvertTest;

int u16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

// The colour of screen pixel (x, y) as the installer shows the file.
RgbColour shown(const std::string& tga, int x, int y) {
    const int width = u16(tga, 12);
    const int height = u16(tga, 14);
    const std::size_t pixel = 18 + 768 + static_cast<std::size_t>(height - 1 - y) * width + x;
    const std::size_t entry = 18 + static_cast<std::uint8_t>(tga.at(pixel)) * 3u;
    return {static_cast<std::uint8_t>(tga[entry + 2]), static_cast<std::uint8_t>(tga[entry + 1]),
            static_cast<std::uint8_t>(tga[entry])};
}

TEST_F(Slide, PanoramaBecomesAScreenOfTheInstallersKindCutAtTheColumnAndCentred) {
    const IndexedPicture panorama = patternPicture(1536, 168, distinctPalette(200));
    writeIndexedPng(path("room.png"), panorama);
    ASSERT_EQ(
        convert({"png-to-tga", path("room.png"), path("install.tga"), "--column", "1400"}).exitCode,
        0);
    const std::string tga = readFileBytes(path("install.tga"));
    ASSERT_EQ(tga.size(), 18u + 768u + 320u * 200u);
    EXPECT_EQ(tga[0], 0);  // no image id
    EXPECT_EQ(tga[2], 1);  // uncompressed, colour-mapped
    EXPECT_EQ(u16(tga, 5), 256);
    EXPECT_EQ(tga[7], 24);
    EXPECT_EQ(u16(tga, 12), 320);
    EXPECT_EQ(u16(tga, 14), 200);
    EXPECT_EQ(tga[16], 8);
    // 168 rows leave 16 black rows above and below; the cut wraps past the panorama's end.
    const Palette& colours = panorama.palette;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, 16}, {135, 100}, {136, 183}, {319, 40}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(shown(tga, x, y), colours[panorama.at((1400 + x) % 1536, y - 16)]);
    }
    EXPECT_EQ(shown(tga, 10, 15), RgbColour{});
    EXPECT_EQ(shown(tga, 300, 184), RgbColour{});
}

TEST_F(Slide, PictureLargerThanTheScreenOrWithTooManyColoursIsRefused) {
    IndexedPicture tall = patternPicture(10, 201, distinctPalette(4));
    EXPECT_THROW(encodeSlide(tall, "tall"), std::exception);
    IndexedPicture many = patternPicture(10, 10, distinctPalette(4));
    many.palette.resize(257);
    EXPECT_THROW(encodeSlide(many, "many"), std::exception);
    EXPECT_NE(convert({"png-to-tga", path("missing.png"), path("x.tga")}).exitCode, 0);
    EXPECT_FALSE(exists("x.tga"));
}

}  // namespace
}  // namespace tools::convert::fixtures
