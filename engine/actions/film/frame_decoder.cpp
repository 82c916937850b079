/*
 * Walks one frame's chunk list in memory. decodeFrame reads each 6-byte chunk header and bounds
 * the chunk's ChunkReader by the chunk's size or by the frame's end. decodeChunk then routes the
 * chunk by type to the palette or picture decoders, which draw into the same screen and film area.
 */
#include "engine/actions/film/frame_decoder.h"

#include "engine/actions/film/chunk_reader.h"
#include "engine/actions/film/delta_chunk.h"
#include "engine/actions/film/palette_chunks.h"
#include "engine/actions/film/picture_chunks.h"

namespace engine::film {

namespace {

constexpr std::size_t kChunkHeaderSize = 6;

void decodeChunk(std::uint16_t type, ChunkReader data, Screen& screen, const FilmArea& area) {
    switch (type) {
        case kColour256:
            decodeColour256(data, screen);
            break;
        case kColour64:
            decodeColour64(data, screen);
            break;
        case kDeltaFlc:
            decodeDeltaFlc(data, area);
            break;
        case kBlack:
            decodeBlack(area);
            break;
        case kByteRun:
            decodeByteRun(data, area);
            break;
        case kCopy:
            decodeCopy(data, area);
            break;
        default:
            break;
    }
}

}  // namespace

void decodeFrame(const std::uint8_t* chunks, std::size_t size, std::uint16_t chunkCount,
                 Screen& screen, const FilmArea& area) {
    std::size_t at = 0;
    // The loop stops after chunkCount chunks or when fewer than 6 bytes remain for a header. `at`
    // never passes `size`, so `size - at` cannot wrap.
    for (std::uint16_t i = 0; i < chunkCount && size - at >= kChunkHeaderSize; ++i) {
        const std::uint8_t* header = chunks + at;
        const std::uint32_t chunkSize =
            static_cast<std::uint32_t>(header[0] | header[1] << 8 | header[2] << 16) |
            static_cast<std::uint32_t>(header[3]) << 24;
        const auto type = static_cast<std::uint16_t>(header[4] | header[5] << 8);
        // A size below the header's would not move `at` forward (a size of 0 would land on the
        // same chunk again), so the frame ends here.
        if (chunkSize < kChunkHeaderSize) {
            return;
        }
        const bool pastFrame = chunkSize > size - at;
        const std::size_t end = pastFrame ? size : at + chunkSize;
        decodeChunk(type, ChunkReader(header + kChunkHeaderSize, chunks + end), screen, area);
        if (pastFrame) {
            return;
        }
        at = end;
    }
}

}  // namespace engine::film
