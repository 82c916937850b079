/*
 * Builds FLIC film bytes for tests. Encoders turn pictures into palette, black, copy, byte-run and
 * FLC delta chunks. chunkBytes wraps a chunk in its 6-byte size and type header, and frameBytes
 * wraps a frame's chunks in a 16-byte header of type F1FAh with the chunk count. FlicFile::bytes
 * then adds the 128-byte file header with the frame count, size, speed and frame offsets. Every
 * multi-byte field goes through putLe16 or putLe32, so all of them are little-endian.
 */
#include "tests/films/flic_writer.h"

#include <algorithm>

namespace testing_support {

// Writes the low 16 bits, low byte first; higher bits are dropped.
void putLe16(std::string& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<char>(value & 0xff));
    bytes.push_back(static_cast<char>((value >> 8) & 0xff));
}

void putLe32(std::string& bytes, std::uint32_t value) {
    putLe16(bytes, value & 0xffff);
    putLe16(bytes, value >> 16);
}

namespace {

void put8(std::string& bytes, int value) {
    bytes.push_back(static_cast<char>(value & 0xff));
}

// Writes a word with the packet count, then for each packet a skip byte, an entry-count byte and
// the components. A packet of 256 entries is written with count 0, as 256 & 0xff is 0.
FlicChunk palette(std::uint16_t type, const std::vector<FlicPalettePacket>& packets) {
    FlicChunk chunk{type, {}};
    putLe16(chunk.data, static_cast<std::uint32_t>(packets.size()));
    for (const FlicPalettePacket& packet : packets) {
        put8(chunk.data, packet.skip);
        put8(chunk.data, static_cast<int>(packet.rgb.size() / 3) & 0xff);
        chunk.data.append(packet.rgb.begin(), packet.rgb.end());
    }
    return chunk;
}

// One row of a BYTE_RUN chunk: runs of three or more equal pixels repeated, the rest copied.
std::string byteRunRow(const std::uint8_t* row, int width) {
    std::string packets;
    int count = 0;
    int column = 0;
    // For example, the row 5, 5, 5, 1, 2 gives count 2, the run 3, 5 and the copy -2, 1, 2. A
    // literal stops before any three equal pixels so they become a run. Runs stop at 127 and
    // literals at 128, which as -128 still fits a signed byte.
    while (column < width) {
        int same = 1;
        while (column + same < width && same < 127 && row[column + same] == row[column]) {
            ++same;
        }
        if (same >= 3) {
            put8(packets, same);
            put8(packets, row[column]);
            column += same;
        } else {
            int literal = 0;
            while (column + literal < width && literal < 128) {
                const int at = column + literal;
                if (at + 2 < width && row[at] == row[at + 1] && row[at] == row[at + 2]) {
                    break;
                }
                ++literal;
            }
            put8(packets, -literal);
            packets.append(reinterpret_cast<const char*>(row + column),
                           static_cast<std::size_t>(literal));
            column += literal;
        }
        ++count;
    }
    std::string out;
    put8(out, std::min(count, 255));
    return out + packets;
}

// The packets of one changed line, pair by pair.
// With `lastPixelSet`, the line's last pixel was already set by its own word, so the last pair
// is only coded when its first pixel changed too.
std::string deltaPackets(const std::uint8_t* before, const std::uint8_t* after, int width,
                         bool lastPixelSet, int& packetCount) {
    // Only whole pairs are coded, so on an odd-width line the last pixel is reached only through
    // the last-pixel word.
    const int pairs = width / 2;
    auto changed = [&](int p) {
        const bool second =
            !(lastPixelSet && p == pairs - 1) && before[2 * p + 1] != after[2 * p + 1];
        return before[2 * p] != after[2 * p] || second;
    };
    auto pairAt = [&](int p) { return after[2 * p] | after[2 * p + 1] << 8; };
    std::string out;
    packetCount = 0;
    int column = 0;  // in pixels, where the decoder stands
    int p = 0;
    while (p < pairs) {
        if (!changed(p)) {
            ++p;
            continue;
        }
        // Column skips beyond one byte are bridged by empty copy packets.
        while (2 * p - column > 255) {
            put8(out, 255);
            put8(out, 0);
            column += 255;
            ++packetCount;
        }
        // For example, with width 6, before all 0 and after 0, 0, 3, 4, 0, 0, only pair 1 changed,
        // so this writes skip 2, then a copy of one pair: 1, 3, 4.
        put8(out, 2 * p - column);
        int same = 1;
        while (p + same < pairs && same < 128 && pairAt(p + same) == pairAt(p)) {
            ++same;
        }
        // Two or more equal pairs become one repeat packet: a negative count and the pair as a
        // word. Otherwise the changed pairs up to the next unchanged one, at most 127, are copied.
        if (same >= 2) {
            put8(out, -same);
            putLe16(out, static_cast<std::uint32_t>(pairAt(p)));
            p += same;
        } else {
            int run = 0;
            while (p + run < pairs && run < 127 && changed(p + run)) {
                ++run;
            }
            put8(out, run);
            out.append(reinterpret_cast<const char*>(after + 2 * p),
                       static_cast<std::size_t>(2 * run));
            p += run;
        }
        // The decoder now stands after the coded pairs, so the next skip counts from here.
        column = 2 * p;
        ++packetCount;
    }
    return out;
}

}  // namespace

FlicChunk colour256(const std::vector<FlicPalettePacket>& packets) {
    return palette(4, packets);
}

FlicChunk colour64(const std::vector<FlicPalettePacket>& packets) {
    return palette(11, packets);
}

FlicChunk blackChunk() {
    return {13, {}};
}

FlicChunk copyChunk(const FlicPicture& picture) {
    return {16, std::string(picture.pixels.begin(), picture.pixels.end())};
}

FlicChunk byteRunChunk(const FlicPicture& picture) {
    FlicChunk chunk{15, {}};
    for (int row = 0; row < picture.height; ++row) {
        chunk.data += byteRunRow(picture.pixels.data() + row * picture.width, picture.width);
    }
    return chunk;
}

// Codes only rows that differ. A run of unchanged rows becomes a negative skip word before the
// next changed row (two rows give FFFEh), and trailing unchanged rows are left out. A changed last
// pixel gets a word of 8000h or'd with its value before the line's packet count. The line count
// word leads the chunk. Both pictures are read with after's width.
FlicChunk deltaFlcChunk(const FlicPicture& before, const FlicPicture& after) {
    FlicChunk chunk{7, {}};
    std::string lines;
    int lineCount = 0;
    int skipped = 0;
    const int width = after.width;
    for (int row = 0; row < after.height; ++row) {
        const std::uint8_t* old = before.pixels.data() + row * width;
        const std::uint8_t* now = after.pixels.data() + row * width;
        if (std::equal(old, old + width, now)) {
            ++skipped;
            continue;
        }
        if (skipped > 0) {
            putLe16(lines, static_cast<std::uint32_t>(-skipped) & 0xffff);
            skipped = 0;
        }
        const bool lastPixelSet = old[width - 1] != now[width - 1];
        if (lastPixelSet) {
            putLe16(lines, 0x8000u | now[width - 1]);
        }
        int packets = 0;
        const std::string data = deltaPackets(old, now, width, lastPixelSet, packets);
        putLe16(lines, static_cast<std::uint32_t>(packets));
        lines += data;
        ++lineCount;
    }
    putLe16(chunk.data, static_cast<std::uint32_t>(lineCount));
    chunk.data += lines;
    return chunk;
}

std::string chunkBytes(const FlicChunk& chunk) {
    std::string out;
    // The size counts the 6-byte header as well as the data.
    putLe32(out, static_cast<std::uint32_t>(chunk.data.size() + 6));
    putLe16(out, chunk.type);
    return out + chunk.data;
}

std::string frameBytes(const FlicFrame& chunks) {
    std::string body;
    for (const FlicChunk& chunk : chunks) {
        body += chunkBytes(chunk);
    }
    std::string out;
    // The frame size includes its 16-byte header: size, type F1FAh, chunk count and eight zero
    // bytes.
    putLe32(out, static_cast<std::uint32_t>(body.size() + 16));
    putLe16(out, 0xF1FA);
    putLe16(out, static_cast<std::uint32_t>(chunks.size()));
    out.append(8, '\0');
    return out + body;
}

std::string FlicFile::bytes() const {
    // Only FLC films carry the prefix. The first-frame offset points past it, and the second-frame
    // offset points past frame 1, equalling the first when there are no frames.
    std::string body = magic == 0xAF12 ? prefix : std::string();
    const std::uint32_t firstFrame = 128 + static_cast<std::uint32_t>(body.size());
    std::uint32_t secondFrame = firstFrame;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        body += frameBytes(frames[i]);
        if (i == 0) {
            secondFrame = 128 + static_cast<std::uint32_t>(body.size());
        }
    }
    // Ring frames follow the counted ones but are left out of the header's frame count.
    for (const FlicFrame& ring : ringFrames) {
        body += frameBytes(ring);
    }
    std::string header;
    putLe32(header, static_cast<std::uint32_t>(128 + body.size()));
    putLe16(header, magic);
    putLe16(header, static_cast<std::uint32_t>(frames.size()));
    putLe16(header, width);
    putLe16(header, height);
    putLe16(header, 8);  // bits per pixel
    putLe16(header, 3);  // flags: written and closed
    // FLC speed is a 32-bit field, and FLI speed is a 16-bit one padded with a zero word. The
    // frame offsets at bytes 80 and 84 are written for FLC only.
    if (magic == 0xAF12) {
        putLe32(header, speed);
    } else {
        putLe16(header, speed);
        putLe16(header, 0);
    }
    header.resize(80, '\0');
    putLe32(header, magic == 0xAF12 ? firstFrame : 0);
    putLe32(header, magic == 0xAF12 ? secondFrame : 0);
    header.resize(128, '\0');
    return header + body;
}

}  // namespace testing_support
