// Bit files: packing order, padding of the last byte, and what reading past the end does.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "install/lzss/bit_file.h"
#include "tests/install/lzss/lzss_fixture.h"
#include "tests/support/child_process.h"

namespace install::lzss::testing {
namespace {

using BitFileTest = LzssTest;

struct Field {
    std::uint32_t value;
    int count;
};

TEST_F(BitFileTest, FieldsArePackedMostSignificantBitFirstAndReadBackAlike) {
    // Widths from 1 to 32 bits, so fields straddle bytes and the buffer in every way.
    std::vector<Field> fields;
    for (int round = 0; round < 3000; ++round) {
        const int count = 1 + round % 32;
        const std::uint32_t value = static_cast<std::uint32_t>(round) * 2654435761u;
        fields.push_back({count == 32 ? value : value & ((1u << count) - 1), count});
    }
    auto output = OpenBitFileForOutput(dir / "bits");
    ASSERT_NE(output, nullptr);
    OutputBit(*output, 1);
    OutputBitField(*output, 0x61, 8);
    for (const Field& field : fields) {
        OutputBitField(*output, field.value, field.count);
    }
    CloseBitFile(std::move(output));
    const std::string bytes = dir.read("bits");
    // 1, then 0110 0001: the first bit is bit 7 of byte 0.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xB0);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]) & 0x80, 0x80);

    auto input = OpenBitFileForInput(dir / "bits");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(InputBit(*input), 1);
    EXPECT_EQ(InputBitField(*input, 8), 0x61u);
    for (const Field& field : fields) {
        ASSERT_EQ(InputBitField(*input, field.count), field.value) << field.count;
    }
    CloseBitFileForInput(std::move(input));
}

TEST_F(BitFileTest, CloseCompletesTheLastByteWithZeroBits) {
    const struct {
        int bits;
        std::string expected;
    } cases[] = {{0, ""}, {1, "\x80"}, {7, "\xFE"}, {8, "\xFF"}, {9, std::string("\xFF\x80", 2)}};
    for (const auto& c : cases) {
        auto output = OpenBitFileForOutput(dir / "bits");
        ASSERT_NE(output, nullptr);
        for (int i = 0; i < c.bits; ++i) {
            OutputBit(*output, 1);
        }
        CloseBitFile(std::move(output));
        EXPECT_EQ(dir.read("bits"), c.expected) << c.bits;
    }
}

TEST_F(BitFileTest, OpeningAMissingFileOrDirectoryGivesNothing) {
    EXPECT_EQ(OpenBitFileForInput(dir / "missing"), nullptr);
    EXPECT_EQ(OpenBitFileForOutput(dir / "no/such/dir/out"), nullptr);
}

TEST_F(BitFileTest, ReadingPastTheEndIsFatal) {
    dir.write("bits", "\xA5");
    const auto child = testing_support::runInChild([&] {
        platform::ContextScope toStandardOutput(platform::Context{&files});
        auto input = OpenBitFileForInput(dir / "bits");
        InputBitField(*input, 8);  // the whole file
        InputBit(*input);
    });
    EXPECT_EQ(child.exitCode, 255);
    EXPECT_EQ(child.output, "Fatal error: Fatal error in InputBit!\n");
}

// A full disk: the bytes of a finished buffer and the padded last byte each have their message.
TEST_F(BitFileTest, AWriteTheDiskDoesNotTakeIsFatal) {
    const struct {
        int bits;
        const char* message;
    } cases[] = {{3, "Fatal error: Fatal error in CloseBitFile!\n"},
                 {8 * 100, "Fatal error: Fatal error in OutputBit!\n"},
                 {8 * BitFile::kBufferSize + 8, "Fatal error: Fatal error in OutputBit!\n"}};
    for (const auto& c : cases) {
        const auto child = testing_support::runInChild([&] {
            platform::ContextScope toStandardOutput(platform::Context{&files});
            // A disk that takes no byte: regular files cannot grow past their size 0.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
            auto output = OpenBitFileForOutput(dir / "full");
            for (int i = 0; i < c.bits; ++i) {
                OutputBit(*output, 1);
            }
            CloseBitFile(std::move(output));
        });
        EXPECT_EQ(child.exitCode, 255) << c.bits;
        EXPECT_EQ(child.output, c.message) << c.bits;
    }
}

}  // namespace
}  // namespace install::lzss::testing
