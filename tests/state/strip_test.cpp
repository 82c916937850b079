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
        strip.length = static_cast<std::uint32_t>(bytes.size());
    }
    // Rows of strip i that hold anything but the background value 1.
    std::vector<int> changedRows(int i) {
        std::vector<int> rows;
        for (std::uint32_t r = 0; r < panorama.rows(); ++r) {
            for (int c = 0; c < kStripWidth; ++c) {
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
    code(3, {200});  // a final skip byte alone
    drawStrip(panorama, set, 3);
    EXPECT_TRUE(changedRows(3).empty());

    std::vector<std::uint8_t> run = {10, 2};
    run.insert(run.end(), 64, 9);
    code(5, run);
    drawStrip(panorama, set, 5);
    EXPECT_EQ(changedRows(5), (std::vector<int>{10, 11}));
    EXPECT_EQ(panorama.at(10, 5 * 32 - 1), 1);  // the neighbouring strips are untouched
    EXPECT_EQ(panorama.at(10, 6 * 32), 1);

    std::vector<std::uint8_t> two = {0, 1};
    two.insert(two.end(), 32, 4);
    two.insert(two.end(), {3, 1});
    two.insert(two.end(), 32, 5);
    two.push_back(7);  // trailing skip
    code(47, two);
    drawStrip(panorama, set, 47);
    EXPECT_EQ(changedRows(47), (std::vector<int>{0, 4}));
    EXPECT_EQ(panorama.at(4, 1535), 5);
}

TEST_F(StripDecoding, NeverWritesBelowTheLastRowOrReadsPastTheLength) {
    std::vector<std::uint8_t> deep = {170, 10};
    deep.insert(deep.end(), 320, 8);
    code(0, deep);
    drawStrip(panorama, set, 0);
    EXPECT_EQ(changedRows(0), (std::vector<int>{170, 171, 172, 173, 174}));

    std::vector<std::uint8_t> cut = {0, 3};
    cut.insert(cut.end(), 40, 6);  // claims three rows, holds one and a bit
    code(1, cut);
    drawStrip(panorama, set, 1);
    EXPECT_EQ(changedRows(1), (std::vector<int>{0}));
}

TEST_F(StripDecoding, SnapshotRestoresTheCleanPicture) {
    for (std::uint32_t r = 0; r < 168; ++r) {
        panorama.at(r, 64 + r % 32) = static_cast<std::uint8_t>(r);
    }
    snapshotStrip(panorama, set, 2);
    EXPECT_EQ(set.strips[2].length, 2u + 168 * 32);
    const Matrix clean = panorama;
    for (std::uint32_t r = 0; r < 168; ++r) {
        std::fill(panorama.row(r) + 64, panorama.row(r) + 96, 200);
    }
    set.flags[2] = 1;
    restoreFlaggedVisibleStrips(panorama, set, 0);
    EXPECT_EQ(set.flags[2], 0);
    for (std::uint32_t r = 0; r < 168; ++r) {
        ASSERT_TRUE(std::equal(panorama.row(r), panorama.row(r) + kPanoramaWidth, clean.row(r)))
            << r;
    }
}

}  // namespace
}  // namespace engine
