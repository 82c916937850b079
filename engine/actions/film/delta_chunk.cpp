/*
 * Decodes a DELTA_FLC chunk. decodeDeltaFlc reads the line count and each line's opcode words,
 * then passes the line's packets to decodePackets. All reads go through ChunkReader, so a
 * truncated chunk stops at the first missing field. All writes go through FilmArea::put, which
 * drops whatever lies outside the visible film.
 */
#include "engine/actions/film/delta_chunk.h"

namespace engine::film {

namespace {

constexpr std::uint16_t kOpcodeBits = 0xC000;
constexpr std::uint16_t kSkipLines = 0xC000;
constexpr std::uint16_t kLastPixel = 0x8000;

// The packets of one line; false when the chunk ends inside them.
bool decodePackets(ChunkReader& data, const FilmArea& area, std::int64_t row,
                   std::uint16_t packets) {
    std::int64_t column = 0;
    for (std::uint16_t p = 0; p < packets; ++p) {
        std::uint8_t skip = 0;
        std::int32_t pairs = 0;
        if (!data.byte(skip) || !data.signedByte(pairs)) {
            return false;
        }
        column += skip;
        // A non-negative count copies that many pairs. A negative count repeats one pair -pairs
        // times: for example, -3 writes the same two bytes at columns c, c+2 and c+4.
        if (pairs >= 0) {
            const std::uint8_t* pixels = nullptr;
            if (!data.take(static_cast<std::size_t>(2 * pairs), pixels)) {
                return false;
            }
            area.put(row, column, pixels, 2 * pairs);
            column += 2 * pairs;
        } else {
            const std::uint8_t* pair = nullptr;
            if (!data.take(2, pair)) {
                return false;
            }
            for (std::int32_t i = 0; i < -pairs; ++i, column += 2) {
                area.put(row, column, pair, 2);
            }
        }
    }
    return true;
}

}  // namespace

void decodeDeltaFlc(ChunkReader data, const FilmArea& area) {
    std::uint16_t lines = 0;
    if (!data.word(lines)) {
        return;
    }
    std::int64_t row = 0;
    for (std::uint16_t line = 0; line < lines; ++line) {
        std::uint16_t word = 0;
        if (!data.word(word)) {
            return;
        }
        while ((word & kOpcodeBits) == kSkipLines) {
            // A skip word read as int16 is negative, so subtracting it moves the row down. For
            // example, 0xFFFE is -2 and advances the row by two lines. Several skip words may
            // follow one another.
            row -= static_cast<std::int16_t>(word);
            if (!data.word(word)) {
                return;
            }
        }
        if ((word & kOpcodeBits) == kLastPixel) {
            const auto pixel = static_cast<std::uint8_t>(word & 0xff);
            area.put(row, area.width - 1, &pixel, 1);
            if (!data.word(word)) {
                return;
            }
            // A last-pixel word followed by a zero packet count ends the line with only that pixel
            // set.
            if (word == 0) {
                ++row;
                continue;
            }
        }
        if (!decodePackets(data, area, row, word)) {
            return;
        }
        ++row;
    }
}

}  // namespace engine::film
