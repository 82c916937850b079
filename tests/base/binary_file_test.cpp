#include "engine/base/binary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/base/drive_c_fixture.h"

namespace engine {
namespace {

using BinaryFileTest = DriveCTest;

std::uint8_t byteAt(std::uint32_t offset) {
    return static_cast<std::uint8_t>(offset * 7 + offset / 256 + 3);
}

// Reads, seeks and positions across the read-ahead's blocks, each checked against a plain model
// of a file position: the read-ahead must never show in what the reader sees.
TEST_F(BinaryFileTest, ReadingAheadNeverShowsInBytesPositionsOrWhatRemains) {
    constexpr std::uint32_t kSize = 10000;
    std::string content(kSize, '\0');
    for (std::uint32_t i = 0; i < kSize; ++i) {
        content[i] = static_cast<char>(byteAt(i));
    }
    dir_.write("DATA.BIN", content);

    struct Step {
        enum { read, seek } kind;
        std::uint32_t amount;  // bytes to read, or where to seek
    };
    const Step steps[] = {
        {Step::read, 4},     {Step::read, 4},         {Step::read, 2},  // fields in the first block
        {Step::seek, 4094},  {Step::read, 4},                           // across a block's end
        {Step::read, 5000},                                             // longer than a block
        {Step::seek, 10},    {Step::read, 2},                           // back before the block
        {Step::seek, 12},    {Step::read, 1},                           // inside the block read
        {Step::seek, 4106},  {Step::read, 4096},      {Step::read, 1},  // exactly a block
        {Step::seek, 9998},  {Step::read, 10},        {Step::read, 1},  // past the end
        {Step::seek, 20000}, {Step::read, 3},                           // beyond the end
        {Step::seek, 0},     {Step::read, kSize + 5},                   // all of it at once
    };
    BinaryFile file("C:\\DATA.BIN");
    ASSERT_TRUE(file.valid());
    std::uint32_t model = 0;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        if (step.kind == Step::seek) {
            file.seek(step.amount);
            model = step.amount;
        } else {
            std::vector<std::uint8_t> got(step.amount, 0xEE);
            const std::uint32_t read = file.read(got.data(), step.amount);
            const std::uint32_t expected = model < kSize ? std::min(step.amount, kSize - model) : 0;
            ASSERT_EQ(read, expected);
            for (std::uint32_t i = 0; i < read; ++i) {
                ASSERT_EQ(got[i], byteAt(model + i)) << "byte " << model + i;
            }
            model += read;
        }
        EXPECT_EQ(file.position(), model);
        EXPECT_EQ(file.remaining(), model < kSize ? kSize - model : 0);
    }
}

TEST_F(BinaryFileTest, ASeekTheFileLayerRefusesLeavesTheReaderWhereItWas) {
    dir_.write("DATA.BIN", std::string("abcdefgh"));
    BinaryFile file("C:\\DATA.BIN");
    char first[2] = {};
    ASSERT_EQ(file.read(first, 2), 2u);
    file.seek(0x90000000u);  // negative as a DOS offset
    EXPECT_EQ(file.position(), 2u);
    char next = 0;
    ASSERT_EQ(file.read(&next, 1), 1u);
    EXPECT_EQ(next, 'c');
}

}  // namespace
}  // namespace engine
