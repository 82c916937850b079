/*
 * Tests of the panorama's strips: which strips the view covers at a bearing, the coded form that
 * draws a strip into the panorama, and the snapshot that restores one. As these tests build it,
 * the code is a series of runs, each a skip of rows counted from the row after the last one
 * written, a row count, then 32 bytes per row. Drawing stops at the panorama's last row, 174, and
 * at the strip's stored length. Each decoding test fills the panorama with 1 and finds changed
 * rows against it.
 */
#include "engine/state/strip.h"

#include "engine/state/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(VisibleStrips, ElevenStripsFromTheBearingWrapping) {
    struct Case {
        std::uint16_t bearing;
        int first;
        int last;
    };
    // The first strip is bearing / 32 (31 gives 0, 32 gives 1, 1530 gives 47), and the eleven wrap
    // past strip 47 to 0, so 1530 ends at 9.
    for (const Case c : {Case{0, 0, 10}, Case{31, 0, 10}, Case{32, 1, 11}, Case{1530, 47, 9}}) {
        const auto strips = visibleStrips(c.bearing);
        EXPECT_EQ(strips.front(), c.first) << c.bearing;
        EXPECT_EQ(strips.back(), c.last) << c.bearing;
        for (int k = 1; k < kVisibleStripCount; ++k) {
            EXPECT_EQ(strips[k], (strips[k - 1] + 1) % kStripCount);
        }
    }
}

class StripDecoding : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint32_t r = 0; r < panorama.rows(); ++r) {
            std::fill(panorama.row(r), panorama.row(r) + kPanoramaWidth, 1);
        }
    }
    void code(int i, const std::vector<std::uint8_t>& bytes) {
        Strip& strip = set.strips[i];
        std::copy(bytes.begin(), bytes.end(), strip.data.data());
        // The decoder treats this length as the end of the data, whatever the buffer holds beyond
        // it.
        strip.length = static_cast<std::uint32_t>(bytes.size());
    }
    // Rows of strip i that hold anything but the background value 1.
    std::vector<int> changedRows(int i) {
        std::vector<int> rows;
        for (std::uint32_t r = 0; r < panorama.rows(); ++r) {
            for (int c = 0; c < kStripWidth; ++c) {
                // A row counts as changed if any of its 32 pixels differs from 1.
                if (panorama.at(r, stripOffsets[i] + c) != 1) {
                    rows.push_back(static_cast<int>(r));
                    break;
                }
            }
        }
        return rows;
    }
    Matrix panorama{kPanoramaRows, kPanoramaWidth};
    StripSet set;
};

TEST_F(StripDecoding, RunsSkipThenWriteWholeRows) {
    // A skip with no row count after it draws nothing.
    code(3, {200});  // a final skip byte alone
    drawStrip(panorama, set, 3);
    EXPECT_TRUE(changedRows(3).empty());

    std::vector<std::uint8_t> run = {10, 2};
    run.insert(run.end(), 64, 9);
    code(5, run);
    drawStrip(panorama, set, 5);
    EXPECT_EQ(changedRows(5), (std::vector<int>{10, 11}));
    // Columns 159 and 192 are the last of strip 4 and the first of strip 6.
    EXPECT_EQ(panorama.at(10, 5 * 32 - 1), 1);  // the neighbouring strips are untouched
    EXPECT_EQ(panorama.at(10, 6 * 32), 1);

    std::vector<std::uint8_t> two = {0, 1};
    two.insert(two.end(), 32, 4);
    two.insert(two.end(), {3, 1});
    two.insert(two.end(), 32, 5);
    two.push_back(7);  // trailing skip
    code(47, two);
    drawStrip(panorama, set, 47);
    // Row 0 from the first run; then skip 3 from row 1 lands on row 4.
    EXPECT_EQ(changedRows(47), (std::vector<int>{0, 4}));
    EXPECT_EQ(panorama.at(4, 1535), 5);
}

TEST_F(StripDecoding, NeverWritesBelowTheLastRowOrReadsPastTheLength) {
    std::vector<std::uint8_t> deep = {170, 10};
    deep.insert(deep.end(), 320, 8);
    code(0, deep);
    drawStrip(panorama, set, 0);
    // Skip 170 and 10 rows would reach row 179, but rows past 174 are dropped.
    EXPECT_EQ(changedRows(0), (std::vector<int>{170, 171, 172, 173, 174}));

    std::vector<std::uint8_t> cut = {0, 3};
    cut.insert(cut.end(), 40, 6);  // claims three rows, holds one and a bit
    code(1, cut);
    drawStrip(panorama, set, 1);
    // Only the whole first row is drawn; the 8 bytes of the second row are not.
    EXPECT_EQ(changedRows(1), (std::vector<int>{0}));
}

// Runs that end at the panorama's bottom, below it, or at the strip's end, each row of a run
// coded with its own value so that a row drawn from the wrong place shows: the row each value
// lands on, and no other row of the strip touched.
TEST_F(StripDecoding, RunsCutByTheBottomOrTheLengthDrawTheRightRows) {
    // A run of `rows` rows coded with values first, first + 1, ..., holding `bytes` bytes.
    const auto run = [](std::uint8_t skip, std::uint8_t rows, std::uint8_t first, int bytes) {
        std::vector<std::uint8_t> coded = {skip, rows};
        for (int b = 0; b < bytes; ++b) {
            // Byte b belongs to row b / 32, so row k of the run holds first + k.
            coded.push_back(static_cast<std::uint8_t>(first + b / kStripWidth));
        }
        return coded;
    };
    const auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> coded;
        std::vector<std::pair<int, int>> rows;  // row, the value drawn there
    };
    // For example, after row 1 a skip of 2 lands on row 4, and 100 bytes hold three whole rows of
    // 32, giving rows 4 to 6; two skips of 255 pass the bottom, so the last run draws nothing.
    const Case cases[] = {
        {"a run over the bottom, then one below it",
         join(run(172, 5, 20, 160), run(0, 1, 40, 32)),
         {{172, 20}, {173, 21}, {174, 22}}},
        {"a run ending on the last row, then a skip",
         join(run(170, 5, 20, 160), {9}),
         {{170, 20}, {171, 21}, {172, 22}, {173, 23}, {174, 24}}},
        {"a run cut after exactly two whole rows", run(5, 3, 20, 64), {{5, 20}, {6, 21}}},
        {"a cut run after a whole one",
         join(run(1, 1, 20, 32), run(2, 4, 30, 100)),
         {{1, 20}, {4, 30}, {5, 31}, {6, 32}}},
        {"a cut run over the bottom", run(173, 4, 20, 100), {{173, 20}, {174, 21}}},
        {"a cut run wholly below the bottom", run(180, 3, 20, 40), {}},
        {"skips adding up far below, then a run",
         join(join(run(255, 0, 0, 0), run(255, 0, 0, 0)), run(0, 2, 20, 64)),
         {}},
        {"an empty run between two",
         join(join(run(2, 1, 20, 32), run(3, 0, 0, 0)), run(1, 1, 50, 32)),
         {{2, 20}, {7, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refills the panorama with 1 so each case starts clean; code() overwrites the strip and
        // its length.
        SetUp();
        code(9, c.coded);
        drawStrip(panorama, set, 9);
        std::vector<int> expectedRows;
        for (const auto& [row, value] : c.rows) {
            expectedRows.push_back(row);
            for (int x = 0; x < kStripWidth; ++x) {
                EXPECT_EQ(panorama.at(static_cast<std::uint32_t>(row), stripOffsets[9] + x), value)
                    << "row " << row << " column " << x;
            }
        }
        EXPECT_EQ(changedRows(9), expectedRows);
        // The neighbouring strips staying at 1 shows no write spills sideways.
        EXPECT_EQ(changedRows(8), std::vector<int>{});
        EXPECT_EQ(changedRows(10), std::vector<int>{});
    }
}

TEST_F(StripDecoding, SnapshotRestoresTheCleanPicture) {
    for (std::uint32_t r = 0; r < 168; ++r) {
        panorama.at(r, 64 + r % 32) = static_cast<std::uint8_t>(r);
    }
    snapshotStrip(panorama, set, 2);
    // 2 + 168 × 32 = 5378: one skip and count pair followed by 168 rows of 32 bytes.
    EXPECT_EQ(set.strips[2].length, 2u + 168 * 32);
    const Matrix clean = panorama;
    for (std::uint32_t r = 0; r < 168; ++r) {
        std::fill(panorama.row(r) + 64, panorama.row(r) + 96, 200);
    }
    set.flags[2] = 1;
    // Strip 2 is flagged and lies among strips 0 to 10 seen at bearing 0, so it is redrawn from
    // its snapshot and its flag cleared.
    restoreFlaggedVisibleStrips(panorama, set, 0);
    EXPECT_EQ(set.flags[2], 0);
    for (std::uint32_t r = 0; r < 168; ++r) {
        ASSERT_TRUE(std::equal(panorama.row(r), panorama.row(r) + kPanoramaWidth, clean.row(r)))
            << r;
    }
}

}  // namespace
}  // namespace engine
