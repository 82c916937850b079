// The GIF decoder on well-formed pictures: colour table, row order and numbering, interlacing.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/image/gif_decode_fixture.h"
#include "tests/platform/image/gif_encoder.h"

namespace platform::image::fixtures {
namespace {

// The bytes of row y of the frame, taken from its top-first pixel array.
std::vector<std::uint8_t> frameRow(const GifFrame& frame, int y) {
    const auto from = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
    return {from, from + frame.width};
}

// Every row delivered is a true row of `frame`, with its own bytes, and no row comes twice.
void expectRowsOf(const DecodedGif& decoded, const GifFrame& frame) {
    std::set<int> seen;
    for (const DecodedRow& row : decoded.rows) {
        // ASSERT leaves only this helper on failure; the calling test goes on.
        ASSERT_GE(row.number, 0);
        ASSERT_LT(row.number, frame.height);
        EXPECT_TRUE(seen.insert(row.number).second) << "row " << row.number << " twice";
        EXPECT_EQ(row.length, frame.width);
        EXPECT_EQ(row.bytes, frameRow(frame, row.number)) << "row " << row.number;
    }
}

// Entries start after the 40-byte header and are 4 bytes each, e.g. index 3 is bytes 52 to 55.
std::vector<std::uint8_t> colourEntry(const std::vector<std::uint8_t>& info, std::size_t index) {
    const auto at = info.begin() + 40 + static_cast<std::ptrdiff_t>(index) * 4;
    return {at, at + 4};
}

using GifKitTest = GifDecodeTest;

TEST_F(GifKitTest, WidePictureArrivesRowByRowInOrder) {
    const GifPicture picture = patternPicture(1536, 168);
    const DecodedGif decoded = decodeBytes(encodeGif(picture));

    ASSERT_EQ(decoded.result, GifResult::ok);
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    // 0 means the table was delivered before any row.
    EXPECT_EQ(decoded.rowsBeforeColourTable[0], 0u);
    std::vector<int> expected(168);
    for (int y = 0; y < 168; ++y) {
        expected[static_cast<std::size_t>(y)] = y;
    }
    EXPECT_EQ(decoded.rowNumbers(), expected);
    expectRowsOf(decoded, picture.frames[0]);
}

TEST_F(GifKitTest, ColourTableHasBitmapHeaderAndBlueGreenRedEntries) {
    GifPicture picture;
    picture.screenWidth = 5;
    picture.screenHeight = 3;
    picture.globalColours = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {255, 254, 253}};
    // A 5 by 3 frame at the origin using indexes below 4, so only the four global colours are
    // referenced.
    picture.frames.push_back({0, 0, 5, 3, false, {}, patternPixels(5, 3, 4)});
    const DecodedGif decoded = decodeBytes(encodeGif(picture));

    ASSERT_EQ(decoded.result, GifResult::ok);
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    const std::vector<std::uint8_t>& info = decoded.colourTables[0];
    struct Field {
        std::size_t offset;
        int bytes;
        std::uint32_t value;
    };
    // Offset, width in bytes and expected value: header size 40, width 5, height 3, 1 plane, 8
    // bits per pixel, then 15 at offset 20, which is 5 * 3 here, and 256 at offset 32; the other
    // fields are zero.
    const Field header[] = {
        {0, 4, 40},  {4, 4, 5},  {8, 4, 3},  {12, 2, 1},   {14, 2, 8}, {16, 4, 0},
        {20, 4, 15}, {24, 4, 0}, {28, 4, 0}, {32, 4, 256}, {36, 4, 0},
    };
    for (const Field& field : header) {
        const std::uint32_t actual =
            field.bytes == 2 ? field16(info, field.offset) : field32(info, field.offset);
        EXPECT_EQ(actual, field.value) << "header offset " << field.offset;
    }
    // Entries are stored blue, green, red, then a zero byte, so {10, 20, 30} reads back as {30,
    // 20, 10, 0}.
    EXPECT_EQ(colourEntry(info, 0), (std::vector<std::uint8_t>{30, 20, 10, 0}));
    EXPECT_EQ(colourEntry(info, 1), (std::vector<std::uint8_t>{60, 50, 40, 0}));
    EXPECT_EQ(colourEntry(info, 2), (std::vector<std::uint8_t>{90, 80, 70, 0}));
    EXPECT_EQ(colourEntry(info, 3), (std::vector<std::uint8_t>{253, 254, 255, 0}));
    // Entries beyond the four defined colours are zero.
    for (std::size_t i = 4; i < 256; ++i) {
        EXPECT_EQ(colourEntry(info, i), (std::vector<std::uint8_t>{0, 0, 0, 0})) << i;
    }
    expectRowsOf(decoded, picture.frames[0]);
}

TEST_F(GifKitTest, LocalColoursTakePrecedenceOverGlobalOnes) {
    GifPicture picture;
    picture.screenWidth = 4;
    picture.screenHeight = 2;
    picture.globalColours = distinctColours(256);
    picture.frames.push_back({0, 0, 4, 2, false, {{1, 2, 3}, {4, 5, 6}}, patternPixels(4, 2, 2)});
    const DecodedGif decoded = decodeBytes(encodeGif(picture));

    ASSERT_EQ(decoded.result, GifResult::ok);
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    const std::vector<std::uint8_t>& info = decoded.colourTables[0];
    EXPECT_EQ(colourEntry(info, 0), (std::vector<std::uint8_t>{3, 2, 1, 0}));
    EXPECT_EQ(colourEntry(info, 1), (std::vector<std::uint8_t>{6, 5, 4, 0}));
    // The two local colours replace the 256 global ones outright: entry 2 onward is zero even
    // though the global table defines it.
    EXPECT_EQ(colourEntry(info, 2), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(colourEntry(info, 255), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(GifKitTest, PictureWithoutAnyColoursGetsABlackTable) {
    GifPicture picture;
    picture.screenWidth = 3;
    picture.screenHeight = 2;
    picture.globalColours = {{200, 100, 50}, {1, 2, 3}};
    picture.frames.push_back({0, 0, 3, 2, false, {}, {0, 1, 1, 1, 0, 0}});
    // giflib will not write such a file, so the global colours are taken out afterwards.
    std::string bytes = encodeGif(picture);
    // Clears bit 7 of the logical screen descriptor's packed byte, the flag saying a global colour
    // table follows.
    bytes[10] = static_cast<char>(bytes[10] & 0x7f);
    // Removes the table itself: two colours of three bytes right after the 13-byte header.
    bytes.erase(13, 6);
    const DecodedGif decoded = decodeBytes(bytes);

    ASSERT_EQ(decoded.result, GifResult::ok);
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    const std::vector<std::uint8_t>& info = decoded.colourTables[0];
    EXPECT_EQ(field32(info, 0), 40u);
    EXPECT_TRUE(std::all_of(info.begin() + 40, info.end(), [](std::uint8_t b) { return b == 0; }));
    expectRowsOf(decoded, picture.frames[0]);
    // Two rows for a 3 by 2 frame, so none was dropped or repeated.
    EXPECT_EQ(decoded.rows.size(), 2u);
}

TEST_F(GifKitTest, RowsAreNumberedFromTheImageNotTheScreen) {
    GifPicture picture;
    picture.screenWidth = 20;
    picture.screenHeight = 20;
    picture.globalColours = distinctColours(16);
    // A 6 by 4 frame placed at (3, 5) on a 20 by 20 screen.
    picture.frames.push_back({3, 5, 6, 4, false, {}, patternPixels(6, 4, 16)});
    const DecodedGif decoded = decodeBytes(encodeGif(picture));

    ASSERT_EQ(decoded.result, GifResult::ok);
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    // The header follows the frame, not the screen: width 6, height 4 and 24 = 6 * 4 at offset 20,
    // and rows are numbered 0 to 3 rather than 5 to 8.
    EXPECT_EQ(field32(decoded.colourTables[0], 4), 6u);
    EXPECT_EQ(field32(decoded.colourTables[0], 8), 4u);
    EXPECT_EQ(field32(decoded.colourTables[0], 20), 24u);
    EXPECT_EQ(decoded.rowNumbers(), (std::vector<int>{0, 1, 2, 3}));
    expectRowsOf(decoded, picture.frames[0]);
}

TEST_F(GifKitTest, ExtensionsAreSkippedAndOnlyTheFirstImageIsDecoded) {
    GifPicture picture;
    picture.screenWidth = 8;
    picture.screenHeight = 8;
    picture.globalColours = distinctColours(8);
    picture.extensions = true;
    picture.frames.push_back({0, 0, 8, 3, false, {}, patternPixels(8, 3, 8, 1)});
    // A second, taller frame with a different seed; seeing only three rows shows decoding stopped
    // after the first frame.
    picture.frames.push_back({0, 0, 8, 8, false, {}, patternPixels(8, 8, 8, 2)});
    const DecodedGif decoded = decodeBytes(encodeGif(picture));

    ASSERT_EQ(decoded.result, GifResult::ok);
    EXPECT_EQ(decoded.colourTables.size(), 1u);
    EXPECT_EQ(decoded.rowNumbers(), (std::vector<int>{0, 1, 2}));
    expectRowsOf(decoded, picture.frames[0]);
}

TEST_F(GifKitTest, DecodingStartsAtTheHandlesPosition) {
    const GifPicture picture = patternPicture(12, 5);
    const std::string junk = "not a picture, just a header of some container";
    // The skip leaves the handle just past the junk, so the decoder has to read from the current
    // position rather than from the file's start.
    const DecodedGif decoded =
        decodeBytes(junk + encodeGif(picture), static_cast<std::uint32_t>(junk.size()));

    ASSERT_EQ(decoded.result, GifResult::ok);
    EXPECT_EQ(decoded.rows.size(), 5u);
    expectRowsOf(decoded, picture.frames[0]);
}

TEST_F(GifKitTest, LargestAllowedSidesDecode) {
    const std::pair<int, int> sizes[] = {{16384, 1}, {1, 16384}};
    // Each shape runs under its own trace, so a failure names the size.
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const GifPicture picture = patternPicture(width, height);
        const DecodedGif decoded = decodeBytes(encodeGif(picture));
        ASSERT_EQ(decoded.result, GifResult::ok);
        EXPECT_EQ(decoded.rows.size(), static_cast<std::size_t>(height));
        expectRowsOf(decoded, picture.frames[0]);
    }
}

TEST_F(GifKitTest, InterlacedRowsArriveInPassOrderWithTheirTrueNumbers) {
    struct Case {
        int height;
        std::vector<int> order;
    };
    // Each order is the pass sequence for its height: for 9, pass one gives 0 and 8, pass two 4,
    // pass three 2 and 6, pass four 1, 3, 5 and 7. Heights 1, 2, 3 and 5 leave some passes empty.
    const Case cases[] = {
        {7, {0, 4, 2, 6, 1, 3, 5}},
        {20, {0, 8, 16, 4, 12, 2, 6, 10, 14, 18, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {5, {0, 4, 2, 1, 3}},
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        const GifPicture picture = patternPicture(11, c.height, true);
        const DecodedGif decoded = decodeBytes(encodeGif(picture));
        ASSERT_EQ(decoded.result, GifResult::ok);
        ASSERT_EQ(decoded.colourTables.size(), 1u);
        EXPECT_EQ(decoded.rowsBeforeColourTable[0], 0u);
        EXPECT_EQ(decoded.rowNumbers(), c.order);
        expectRowsOf(decoded, picture.frames[0]);
    }
}

// giflib's own whole-file reader puts interlaced rows in place, so it vouches for the test
// encoder's pass order independently of the decoder under test.
struct MemoryInput {
    // The picture bytes and the read position, which readMemory advances.
    const std::string* bytes;
    std::size_t at;
};

// giflib's read callback: copies up to count bytes from the current position, fewer at the end,
// and returns how many it copied.
int readMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(count), input->bytes->size() - input->at);
    std::memcpy(buffer, input->bytes->data() + input->at, n);
    input->at += n;
    return static_cast<int>(n);
}

TEST_F(GifKitTest, InterlacedPictureMatchesGiflibsOwnReading) {
    const GifPicture picture = patternPicture(37, 29, true);
    const std::string bytes = encodeGif(picture);
    const DecodedGif decoded = decodeBytes(bytes);
    ASSERT_EQ(decoded.result, GifResult::ok);

    MemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readMemory, &error);
    ASSERT_NE(gif, nullptr);
    // DGifSlurp reads the whole file, placing interlaced rows in picture order in RasterBits.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const GifByteType* raster = gif->SavedImages[0].RasterBits;
    std::vector<std::uint8_t> slurped(raster, raster + 37 * 29);
    DGifCloseFile(gif, &error);

    // Agreement with the source pixels shows the encoder wrote rows in true pass order, so the
    // decoded rows below can be checked against it by number.
    EXPECT_EQ(slurped, picture.frames[0].pixels);
    ASSERT_EQ(decoded.rows.size(), 29u);
    for (const DecodedRow& row : decoded.rows) {
        // Each row starts at row.number times the width of 37.
        const auto from = slurped.begin() + row.number * 37;
        EXPECT_EQ(row.bytes, std::vector<std::uint8_t>(from, from + 37)) << row.number;
    }
}

}  // namespace
}  // namespace platform::image::fixtures
