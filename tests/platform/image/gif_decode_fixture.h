#pragma once
// Runs the GIF decoder on test bytes through a scratch DOS drive and records what the callbacks
// were given.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"
#include "platform/image/gif_kit.h"
#include "tests/support/temp_directory.h"

namespace platform::image::fixtures {

struct DecodedRow {
    int number = 0;
    int length = 0;
    std::vector<std::uint8_t> bytes;
};

struct DecodedGif {
    GifResult result = GifResult::ok;
    std::vector<std::vector<std::uint8_t>> colourTables;  // 1064 bytes each
    std::vector<std::size_t> rowsBeforeColourTable;       // for each colour table call
    std::vector<DecodedRow> rows;                         // in delivery order

    std::vector<int> rowNumbers() const;
};

class GifDecodeTest : public ::testing::Test {
  protected:
    GifDecodeTest();

    // Writes `bytes` as C:\PIC.GIF, opens it, skips `skip` bytes and decodes.
    DecodedGif decodeBytes(const std::string& bytes, std::uint32_t skip = 0);
    // Decodes an already open handle.
    DecodedGif decodeHandle(dos::Handle handle);

    testing_support::TempDirectory directory;
    dos::DriveTable drives;
    std::unique_ptr<dos::FileSystem> files;
};

// Little-endian fields of the colour table header.
std::uint32_t field32(const std::vector<std::uint8_t>& info, std::size_t at);
std::uint16_t field16(const std::vector<std::uint8_t>& info, std::size_t at);

}  // namespace platform::image::fixtures
