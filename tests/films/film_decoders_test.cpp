// Each chunk decoder on hand-made chunks, through the frame decoder that dispatches them: what it
// paints, what it leaves alone, and that damaged or oversized input stays inside the view.
#include "engine/actions/film/frame_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/films/flic_writer.h"
#include "tests/films/sample_films.h"

namespace engine::film {
namespace {

using testing_support::chunkBytes;
using testing_support::FlicChunk;
using testing_support::putLe16;

// The view is filled with this before each decode, so any digit other than 9 in an expected row
// marks a painted pixel.
constexpr std::uint8_t kUntouched = 9;

// Keeps each value's low byte, so negative counts such as -2 come out as their two's-complement
// byte, 0xFE.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v & 0xff));
    }
    return out;
}

// Writes each value as a little-endian 16-bit word; -200 becomes 0xFF38.
std::string words(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        putLe16(out, static_cast<std::uint32_t>(v) & 0xffff);
    }
    return out;
}

// One chunk is decoded as a one-chunk frame into a width × height film at the view's top-left.
// Each expected row reaches one column past the film, so the untouched border is checked too.
struct DecodeCase {
    const char* what;
    int width;
    int height;
    FlicChunk chunk;
    // The view's top-left corner afterwards, one string per row, one digit per pixel (the view
    // starts filled with 9).
    std::vector<std::string> expected;
};

// Rows are read at the view's stride, kViewWidth, and each pixel is printed modulo 10, so a value
// of 12 would show as 2.
std::vector<std::string> corner(const Screen& screen, std::size_t rows, std::size_t columns) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < rows; ++r) {
        std::string row;
        for (std::size_t c = 0; c < columns; ++c) {
            row.push_back(static_cast<char>('0' + screen.view()[r * kViewWidth + c] % 10));
        }
        out.push_back(row);
    }
    return out;
}

void decodeOne(Screen& screen, int width, int height, const std::string& frame,
               std::uint16_t chunks) {
    // An exact-size copy, so that the sanitizers see any read past the frame.
    const std::vector<std::uint8_t> data(frame.begin(), frame.end());
    const FilmArea area{screen.view(), 0, 0, width, height};
    decodeFrame(data.data(), data.size(), chunks, screen, area);
}

// In the byte-run case, the first row's count byte 2 is followed by a run of three 7s and a copy
// of 1 and 2, giving 77712. The second row's count byte says 1, yet both its packets, four 5s and
// a copied 4, are painted, so rows end at the film's width rather than at the count.
TEST(FilmChunkDecoders, PaintTheFilmAreaAndNothingElse) {
    // clang-format off
    const DecodeCase cases[] = {
        {"black clears an odd-width film but its last column", 5, 2, {13, ""},
         {"000099", "000099", "999999"}},
        {"copy fills row after row", 3, 2, {16, bytes({1, 2, 3, 4, 5, 6})},
         {"1239", "4569", "9999"}},
        {"copy stops where its data does", 3, 2, {16, bytes({1, 2, 3, 4})},
         {"1239", "9999"}},
        {"byte run repeats and copies", 5, 2, {15, bytes({2, 3, 7, -2, 1, 2, 1, 4, 5, -1, 4})},
         {"777129", "555549"}},
        {"a run past the row's end is cut at the film's edge", 3, 2,
         {15, bytes({1, 5, 1, 0, 3, 2})},
         {"1119", "2229"}},
        {"delta copies pairs after a column skip", 6, 2, {7, words({1, 1}) + bytes({2, 1, 3, 4})},
         {"9934999", "9999999"}},
        {"delta repeats one pair", 6, 2, {7, words({1, 1}) + bytes({0, -3, 5, 6})},
         {"5656569", "9999999"}},
        {"a skip word of FFFEh moves down two rows", 4, 4,
         {7, words({1, 0xFFFE, 1}) + bytes({0, 1, 1, 2})},
         {"99999", "99999", "12999", "99999"}},
        {"the last-pixel word with no packets sets only that pixel", 4, 3,
         {7, words({2, 0x8007, 0, 1}) + bytes({0, 1, 1, 2})},
         {"99979", "12999", "99999"}},
        {"a packet past the row's end is cut at the film's edge", 4, 2,
         {7, words({1, 1}) + bytes({2, -3, 8, 8})},
         {"99889", "99999"}},
        {"delta lines below the film are dropped", 2, 1,
         {7, words({2, 1}) + bytes({0, 1, 1, 2}) + words({1}) + bytes({0, 1, 3, 4})},
         {"129", "999"}},
        {"an unknown chunk type is passed over", 3, 1, {12, bytes({1, 2, 3})},
         {"9999"}},
        {"a chunk that ends inside a run stops there", 4, 1, {15, bytes({0, 2, 1, -4, 6, 6})},
         {"11999"}},
    };
    // clang-format on
    for (const DecodeCase& c : cases) {
        // In the first delta case, words 1 and 1 open one line with one packet. That packet skips
        // 2 columns and copies one pair, 3 and 4, giving 9934. The FFFEh skip word is -2, and the
        // 8007h word sets the row's last pixel, column 3, to 7.
        Screen screen;
        std::fill(screen.view(), screen.view() + kViewWidth * kViewHeight, kUntouched);
        decodeOne(screen, c.width, c.height, chunkBytes(c.chunk), 1);
        EXPECT_EQ(corner(screen, c.expected.size(), c.expected[0].size()), c.expected) << c.what;
    }
}

TEST(FilmChunkDecoders, FilmsLargerThanTheViewAreCutToIt) {
    Screen screen;
    const int width = 400;
    const int height = 300;
    std::string pixels;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            pixels.push_back(static_cast<char>(r + c));
        }
    }
    // Deltas on rows below the view, with last-pixel words beyond its right edge.
    const std::string frame =
        chunkBytes({16, pixels}) +
        chunkBytes({7, words({2, -200, 0x8000 | 5, 1}) + bytes({250, -100, 2, 2}) +
                           words({0x8000 | 6, 0})});
    // The copy chunk paints row r, column c with (r + c) modulo 256. The delta chunk then skips
    // 200 rows and repeats the pair 2, 2 a hundred times from column 250, past the film's 400
    // columns. The view must still hold only the copy chunk's pixels.
    decodeOne(screen, width, height, frame, 2);
    for (int r = 0; r < kViewHeight; ++r) {
        for (int c = 0; c < kViewWidth; ++c) {
            ASSERT_EQ(screen.view()[r * kViewWidth + c], static_cast<std::uint8_t>(r + c))
                << r << "," << c;
        }
    }
    // A run-length frame of the same size, every run far too long for its row.
    std::string runs;
    // Each row is a count byte and four runs of 127 ones. The fourth run would reach pixel 508 of
    // a 400-pixel row, so it has to be cut at the film's edge.
    for (int r = 0; r < height; ++r) {
        runs += bytes({1, 127, 1, 127, 1, 127, 1, 127, 1});
    }
    decodeOne(screen, width, height, chunkBytes({15, runs}), 1);
    for (int r = 0; r < kViewHeight; ++r) {
        for (int c = 0; c < kViewWidth; ++c) {
            ASSERT_EQ(screen.view()[r * kViewWidth + c], 1) << r << "," << c;
        }
    }
}

TEST(FilmChunkDecoders, PaletteChunksChangeTheListedEntriesOnly) {
    struct Case {
        const char* what;
        std::uint16_t type;
        std::vector<testing_support::FlicPalettePacket> packets;
        std::vector<std::pair<int, Colour>> expected;
    };
    std::vector<std::uint8_t> all(768);
    // Entry e gets all three components 255 - e, so after the shift right by two, entry 0 is 63,
    // entry 255 is 0 and entry 100 is 155 >> 2 = 38.
    for (int i = 0; i < 768; ++i) {
        all[i] = static_cast<std::uint8_t>(255 - i / 3);
    }
    // Sixteen entries with every component 40, which the 8-bit chunk stores as 10. The second
    // packet's skip of 32 counts from entry 16, after the first packet, so it lands on 48.
    std::vector<std::uint8_t> sixteen(48, 40);
    const Colour before = {1, 2, 3};
    const Case cases[] = {
        {"count 0 sets all 256 entries, 8-bit components shifted to 6",
         4,
         {{0, all}},
         {{0, {63, 63, 63}}, {255, {0, 0, 0}}, {100, {38, 38, 38}}}},
        {"two packets change 0-15 and 48-63",
         4,
         {{0, sixteen}, {32, sixteen}},
         {{0, {10, 10, 10}},
          {15, {10, 10, 10}},
          {16, before},
          {47, before},
          {48, {10, 10, 10}},
          {63, {10, 10, 10}},
          {64, before}}},
        {"6-bit components are stored as they are",
         11,
         {{5, {63, 32, 1}}},
         {{4, before}, {5, {63, 32, 1}}, {6, before}}},
        {"entries past 255 are dropped",
         11,
         {{250, sixteen}},
         {{249, before}, {250, {40, 40, 40}}, {255, {40, 40, 40}}, {0, before}}},
    };
    for (const Case& c : cases) {
        Screen screen;
        for (Colour& colour : screen.palette()) {
            colour = before;
        }
        // Both are cleared first so the checks below show that the chunk set them to 1.
        screen.paletteOrder = 0;
        screen.palettePending = 0;
        // Type 4 holds 8-bit components and type 11 holds 6-bit ones. In the last case the packet
        // starting at 250 sets entries 250 to 255, and its ten remaining entries are dropped
        // rather than wrapping to entry 0.
        const FlicChunk chunk = c.type == 4 ? testing_support::colour256(c.packets)
                                            : testing_support::colour64(c.packets);
        decodeOne(screen, 1, 1, chunkBytes(chunk), 1);
        for (const auto& [entry, colour] : c.expected) {
            EXPECT_EQ(screen.palette()[entry], colour) << c.what << ", entry " << entry;
        }
        EXPECT_EQ(screen.paletteOrder, 1) << c.what;
        EXPECT_EQ(screen.palettePending, 1) << c.what;
    }
}

TEST(FilmChunkDecoders, ChunksStopAtTheFrameEnd) {
    struct Case {
        const char* what;
        std::string frame;
        std::uint16_t chunks;
        std::string expected;  // the view's first row
    };
    // The copy chunk paints 1111 on the 4-pixel row. The byte-run chunk (count 0, then a run of
    // two 2s) then overwrites the first two pixels, giving 2211.
    const std::string first = chunkBytes({16, bytes({1, 1, 1, 1})});
    const std::string second = chunkBytes({15, bytes({0, 2, 2})});
    // Its data, count 0, a run of three 3s and a run of two 4s cut to one at the film's edge,
    // paints 3334.
    std::string tooLong = chunkBytes({15, bytes({0, 3, 3, 2, 4})});
    tooLong[0] = 100;  // claims 100 bytes, the frame holds 11
    std::string tooShort = first;
    tooShort[0] = 5;  // shorter than its own header
    // In the case after tooLong, the second chunk is present but is not decoded, because the first
    // chunk's claimed size already runs past the frame. second.substr(0, 5) keeps only 5 of the 6
    // chunk header bytes.
    const Case cases[] = {
        {"chunks in file order, as many as the frame says", first + second, 2, "22119"},
        {"the frame's chunk count is obeyed", first + second, 1, "11119"},
        {"a chunk count beyond the data ends with the data", first + second, 60000, "22119"},
        {"a chunk past the frame is decoded up to it", tooLong, 2, "33349"},
        {"and ends the frame", tooLong + second, 2, "33349"},
        {"a chunk shorter than its header ends the frame", tooShort + second, 2, "99999"},
        {"a header cut short ends the frame", first + second.substr(0, 5), 2, "11119"},
    };
    for (const Case& c : cases) {
        Screen screen;
        std::fill(screen.view(), screen.view() + kViewWidth * kViewHeight, kUntouched);
        decodeOne(screen, 4, 1, c.frame, c.chunks);
        EXPECT_EQ(corner(screen, 1, 5)[0], c.expected) << c.what;
    }
}

// Damaged copies of a film that uses every chunk kind, at sizes from none to far past the view:
// whatever the bytes say, decoding stays inside the frame's bytes and the view (the sanitizers
// would see any step outside), and the screen's fields stay what they may be.
TEST(FilmChunkDecoders, RandomlyDamagedFramesStayInsideTheirBuffers) {
    const testing_support::FlicFile film = testing_support::everyChunkFilm(0xAF12, 64, 40);
    // A fixed seed, so every run damages the same bytes.
    std::mt19937 random(20261212);
    const int sizes[][2] = {{64, 40}, {0, 0}, {1, 1}, {65535, 65535}, {321, 169}, {3, 200}};
    for (int round = 0; round < 400; ++round) {
        const testing_support::FlicFrame& frame = film.frames[round % film.frames.size()];
        // The frame's 16-byte header is dropped, leaving the chunks that decodeFrame takes.
        std::string bytes = testing_support::frameBytes(frame).substr(16);
        if (bytes.empty()) {
            continue;
        }
        const int damage = 1 + static_cast<int>(random() % 8);
        for (int d = 0; d < damage; ++d) {
            bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        // Every third round also cuts the frame to a random length below its size, possibly to
        // nothing.
        if (round % 3 == 0) {
            bytes.resize(random() % bytes.size());
        }
        // Film sizes cycle through the film's own size, zero, one pixel, and sizes well beyond the
        // view in one or both directions.
        const auto& size = sizes[round % std::size(sizes)];
        Screen screen;
        // The chunk count is random too, up to 65535, so it seldom matches the data.
        decodeOne(screen, size[0], size[1], bytes, static_cast<std::uint16_t>(random()));
        // Whatever the damage, paletteOrder must be 0 or 1 and the palette must keep 256 entries.
        EXPECT_TRUE(screen.paletteOrder == 0 || screen.paletteOrder == 1);
        EXPECT_EQ(screen.palette().count(), 256u);
    }
}

}  // namespace
}  // namespace engine::film
