/*
 * Paints the chunks that cover the whole film area, row by row, through FilmArea, which clips each
 * write to the view. The two decoders that read data stop at the first row their chunk cannot
 * supply.
 */
#include "engine/actions/film/picture_chunks.h"

namespace engine::film {

void decodeBlack(const FilmArea& area) {
    // Clears the width rounded down to even: a width of 319 clears columns 0 to 317.
    const std::int32_t evenWidth = area.width & ~1;
    for (std::int32_t row = 0; row < area.visibleHeight(); ++row) {
        area.fill(row, 0, 0, evenWidth);
    }
}

// Rows below the view are not decoded at all: nothing in them could be seen.

void decodeCopy(ChunkReader data, const FilmArea& area) {
    for (std::int32_t row = 0; row < area.visibleHeight(); ++row) {
        const std::uint8_t* pixels = nullptr;
        // Every row takes the film's full width from the chunk, even where put drops the part
        // outside the view, so later rows stay aligned.
        if (!data.take(static_cast<std::size_t>(area.width), pixels)) {
            return;
        }
        area.put(row, 0, pixels, area.width);
    }
}

void decodeByteRun(ChunkReader data, const FilmArea& area) {
    for (std::int32_t row = 0; row < area.visibleHeight(); ++row) {
        std::uint8_t packetCount = 0;  // not needed: the row ends at the film's width
        if (!data.byte(packetCount)) {
            return;
        }
        std::int64_t column = 0;
        while (column < area.width) {
            std::int32_t run = 0;
            if (!data.signedByte(run)) {
                return;
            }
            // A negative run copies -run literal bytes. A non-negative run repeats one byte: run 5
            // followed by value 0x20 fills five pixels. A run of 0 writes nothing, and the loop
            // reads the next run.
            if (run < 0) {
                const std::uint8_t* pixels = nullptr;
                if (!data.take(static_cast<std::size_t>(-run), pixels)) {
                    return;
                }
                area.put(row, column, pixels, -run);
                column += -run;
            } else {
                std::uint8_t value = 0;
                if (!data.byte(value)) {
                    return;
                }
                area.fill(row, column, value, run);
                column += run;
            }
        }
    }
}

}  // namespace engine::film
