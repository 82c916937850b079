/*
 * Runs decodeGif over a scratch drive and gathers what its two callbacks receive into a
 * DecodedGif. decodeBytes writes the bytes as a file in the temporary directory mounted as C:,
 * opens it through dos::FileSystem, optionally seeks past a prefix, and hands the handle to
 * decodeHandle. decodeHandle points the thread-local collecting at the result only while the
 * decode runs. field32 and field16 then read little-endian numbers out of a recorded colour table.
 */
#include "tests/platform/image/gif_decode_fixture.h"

#include <memory>

namespace platform::image::fixtures {

namespace {

// A 40-byte header followed by 256 four-byte colour entries, 1064 bytes in all; each colour table
// is copied at this size.
constexpr std::size_t bitmapInfoBytes = 40 + 256 * 4;

// The callbacks take no context, so the decode in progress on this thread is kept here.
thread_local DecodedGif* collecting = nullptr;

int collectColourTable(const std::uint8_t* info) {
    collecting->colourTables.emplace_back(info, info + bitmapInfoBytes);
    // The number of rows already delivered, so a test can tell whether the table came before any
    // row (0) or between rows.
    collecting->rowsBeforeColourTable.push_back(collecting->rows.size());
    return 0;
}

int collectRow(const std::uint8_t* row, int number, int length) {
    DecodedRow decoded{number, length, {}};
    if (length > 0) {
        decoded.bytes.assign(row, row + length);
    }
    collecting->rows.push_back(std::move(decoded));
    return 0;
}

}  // namespace

std::vector<int> DecodedGif::rowNumbers() const {
    std::vector<int> numbers;
    for (const DecodedRow& row : rows) {
        numbers.push_back(row.number);
    }
    return numbers;
}

GifDecodeTest::GifDecodeTest() {
    drives.mount('C', directory.path());
    files = std::make_unique<dos::FileSystem>(drives);
}

DecodedGif GifDecodeTest::decodeBytes(const std::string& bytes, std::uint32_t skip) {
    directory.write("PIC.GIF", bytes);
    dos::Handle handle = 0;
    EXPECT_EQ(files->open("C:\\PIC.GIF", dos::OpenMode::read, handle), dos::Error::none);
    if (skip != 0) {
        std::uint32_t position = 0;
        EXPECT_EQ(
            files->seek(handle, static_cast<std::int32_t>(skip), dos::SeekOrigin::start, position),
            dos::Error::none);
    }
    DecodedGif decoded = decodeHandle(handle);
    EXPECT_EQ(files->close(handle), dos::Error::none);
    return decoded;
}

DecodedGif GifDecodeTest::decodeHandle(dos::Handle handle) {
    DecodedGif decoded;
    // Set only for the length of the call; a callback arriving outside it would find null.
    collecting = &decoded;
    decoded.result = decodeGif(*files, handle, collectColourTable, collectRow);
    collecting = nullptr;
    return decoded;
}

std::uint32_t field32(const std::vector<std::uint8_t>& info, std::size_t at) {
    return static_cast<std::uint32_t>(info.at(at)) |
           static_cast<std::uint32_t>(info.at(at + 1)) << 8 |
           static_cast<std::uint32_t>(info.at(at + 2)) << 16 |
           static_cast<std::uint32_t>(info.at(at + 3)) << 24;
}

std::uint16_t field16(const std::vector<std::uint8_t>& info, std::size_t at) {
    return static_cast<std::uint16_t>(info.at(at) | info.at(at + 1) << 8);
}

}  // namespace platform::image::fixtures
