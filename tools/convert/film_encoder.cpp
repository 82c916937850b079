// Writing FLIC films: a full first frame, word deltas after it, palette changes as they come.

#include <algorithm>

#include "tools/convert/convert_error.h"
#include "tools/convert/film_file.h"
#include "tools/convert/little_endian.h"

namespace tools::convert {

namespace {

constexpr std::size_t headerBytes = 128;
constexpr std::size_t frameHeaderBytes = 16;
constexpr std::uint16_t colour256 = 4;
constexpr std::uint16_t deltaFlc = 7;
constexpr std::uint16_t byteRun = 15;
constexpr int longestPacket = 127;
constexpr int longestSkip = 254;  // even, so the word grid stays aligned

using Colours = std::vector<RgbColour>;

Colours fullPalette(const IndexedPicture& frame) {
    Colours colours = frame.palette;
    colours.resize(256);
    return colours;
}

std::uint16_t word(const IndexedPicture& frame, int y, int x) {
    return static_cast<std::uint16_t>(frame.at(x, y) | frame.at(x + 1, y) << 8);
}

// Appends a chunk of `type` holding `data`, padded to an even size as FLIC readers expect.
void putChunk(std::string& frame, std::uint16_t type, const std::string& data, int& chunks) {
    const std::size_t padded = data.size() + (data.size() & 1);
    putU32(frame, static_cast<std::uint32_t>(6 + padded));
    putU16(frame, type);
    frame += data;
    frame.resize(frame.size() + (padded - data.size()), '\0');
    ++chunks;
}

// Packets of entries that differ from `before` (all of them when `before` is empty).
std::string paletteChunk(const Colours& before, const Colours& after) {
    std::string packets;
    std::uint16_t packetCount = 0;
    int last = 0;  // the entry after the previous packet
    for (int i = 0; i < 256;) {
        if (!before.empty() && before[std::size_t(i)] == after[std::size_t(i)]) {
            ++i;
            continue;
        }
        int end = i;
        while (end < 256 &&
               (before.empty() || !(before[std::size_t(end)] == after[std::size_t(end)]))) {
            ++end;
        }
        // With 256 entries a skip never passes 255 and a count of 256 is written as 0.
        const int start = i;
        packets.push_back(static_cast<char>(start - last));
        packets.push_back(static_cast<char>((end - start) & 0xff));  // 0 means 256
        for (int e = start; e < end; ++e) {
            packets.push_back(static_cast<char>(after[std::size_t(e)].red));
            packets.push_back(static_cast<char>(after[std::size_t(e)].green));
            packets.push_back(static_cast<char>(after[std::size_t(e)].blue));
        }
        ++packetCount;
        last = end;
        i = end;
    }
    if (packetCount == 0) {
        return {};
    }
    std::string data;
    putU16(data, packetCount);
    return data + packets;
}

std::string byteRunChunk(const IndexedPicture& frame) {
    std::string data;
    for (int y = 0; y < frame.height; ++y) {
        data.push_back('\0');  // the row's packet count: readers ignore it
        for (int x = 0; x < frame.width;) {
            int repeat = 1;
            while (x + repeat < frame.width && repeat < longestPacket &&
                   frame.at(x + repeat, y) == frame.at(x, y)) {
                ++repeat;
            }
            if (repeat >= 3 || x + repeat == frame.width) {
                data.push_back(static_cast<char>(repeat));
                data.push_back(static_cast<char>(frame.at(x, y)));
                x += repeat;
                continue;
            }
            // Literal bytes until a run of three begins.
            int end = x + 1;
            while (end < frame.width && end - x < longestPacket &&
                   !(end + 2 < frame.width && frame.at(end, y) == frame.at(end + 1, y) &&
                     frame.at(end, y) == frame.at(end + 2, y))) {
                ++end;
            }
            data.push_back(static_cast<char>(-(end - x)));
            for (int i = x; i < end; ++i) {
                data.push_back(static_cast<char>(frame.at(i, y)));
            }
            x = end;
        }
    }
    return data;
}

// The packets of one line's changed words; returns how many.
int linePackets(const IndexedPicture& before, const IndexedPicture& after, int y,
                std::string& out) {
    const int evenWidth = after.width & ~1;
    const auto differs = [&](int x) { return word(before, y, x) != word(after, y, x); };
    int packets = 0;
    int col = 0;
    for (int x = 0; x < evenWidth;) {
        if (!differs(x)) {
            x += 2;
            continue;
        }
        while (x - col > longestSkip) {
            // Too far for one skip byte: rewrite one unchanged word on the way.
            out.push_back(static_cast<char>(longestSkip));
            out.push_back(1);
            putU16(out, word(after, y, col + longestSkip));
            col += longestSkip + 2;
            ++packets;
        }
        out.push_back(static_cast<char>(x - col));
        int repeat = 1;
        while (x + 2 * repeat < evenWidth && repeat < longestPacket &&
               word(after, y, x + 2 * repeat) == word(after, y, x)) {
            ++repeat;
        }
        if (repeat >= 2) {
            out.push_back(static_cast<char>(-repeat));
            putU16(out, word(after, y, x));
            x += 2 * repeat;
        } else {
            // Literal words; one unchanged word inside is cheaper than a new packet.
            int end = x + 2;
            while (end < evenWidth && (end - x) / 2 < longestPacket &&
                   (differs(end) || (end + 2 < evenWidth && differs(end + 2))) &&
                   !(end + 4 < evenWidth && word(after, y, end) == word(after, y, end + 2) &&
                     word(after, y, end) == word(after, y, end + 4))) {
                end += 2;
            }
            out.push_back(static_cast<char>((end - x) / 2));
            for (int i = x; i < end; i += 2) {
                putU16(out, word(after, y, i));
            }
            x = end;
        }
        col = x;
        ++packets;
    }
    return packets;
}

// Empty when nothing changed. `usesLastPixel` tells whether a line needed the opcode for the last
// column of an odd width.
std::string deltaChunk(const IndexedPicture& before, const IndexedPicture& after,
                       bool& usesLastPixel) {
    usesLastPixel = false;
    std::string lines;
    std::uint16_t lineCount = 0;
    int skipped = 0;
    const bool odd = (after.width & 1) != 0;
    for (int y = 0; y < after.height; ++y) {
        std::string packets;
        const int packetCount = linePackets(before, after, y, packets);
        const int last = after.width - 1;
        const bool lastChanged = odd && before.at(last, y) != after.at(last, y);
        if (packetCount == 0 && !lastChanged) {
            ++skipped;
            continue;
        }
        if (skipped > 0) {
            putU16(lines, static_cast<std::uint16_t>(-skipped));
            skipped = 0;
        }
        if (lastChanged) {
            usesLastPixel = true;
            putU16(lines, static_cast<std::uint16_t>(0x8000 | after.at(last, y)));
        }
        putU16(lines, static_cast<std::uint16_t>(packetCount));
        lines += packets;
        ++lineCount;
    }
    if (lineCount == 0) {
        return {};
    }
    std::string data;
    putU16(data, lineCount);
    return data + lines;
}

std::string frameRecord(const std::vector<std::pair<std::uint16_t, std::string>>& chunks) {
    std::string body;
    int count = 0;
    for (const auto& [type, data] : chunks) {
        if (!data.empty()) {
            putChunk(body, type, data, count);
        }
    }
    std::string frame;
    putU32(frame, static_cast<std::uint32_t>(frameHeaderBytes + body.size()));
    putU16(frame, 0xf1fa);
    putU16(frame, static_cast<std::uint16_t>(count));
    frame.resize(frameHeaderBytes, '\0');
    return frame + body;
}

std::string changeFrame(const IndexedPicture& before, const IndexedPicture& after) {
    const std::string palette = paletteChunk(fullPalette(before), fullPalette(after));
    bool usesLastPixel = false;
    const std::string delta = deltaChunk(before, after, usesLastPixel);
    if (delta.empty()) {
        return frameRecord({{colour256, palette}});
    }
    // Some players put the last-pixel opcode at the end of their own, wider rows, so a frame
    // that needs it is stored whole; so is one whose delta would be larger than the frame.
    const std::string whole = byteRunChunk(after);
    if (usesLastPixel || whole.size() < delta.size()) {
        return frameRecord({{colour256, palette}, {byteRun, whole}});
    }
    return frameRecord({{colour256, palette}, {deltaFlc, delta}});
}

}  // namespace

std::string encodeFilm(const std::vector<IndexedPicture>& frames, int millisecondsPerFrame) {
    if (frames.empty()) {
        throw ConvertError("a film needs at least one frame");
    }
    if (frames.size() > 0xffff) {
        throw ConvertError("a film holds at most 65535 frames");
    }
    const int width = frames.front().width;
    const int height = frames.front().height;
    if (width < 1 || height < 1 || width > largestFilmWidth || height > largestFilmHeight) {
        throw ConvertError("film frames are " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels; they must be at most 320 x 168");
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].width != width || frames[i].height != height) {
            throw ConvertError("frame " + std::to_string(i + 1) + " is " +
                               std::to_string(frames[i].width) + " x " +
                               std::to_string(frames[i].height) + ", frame 1 is " +
                               std::to_string(width) + " x " + std::to_string(height));
        }
    }
    std::string file(headerBytes, '\0');
    setU16(file, 4, 0xaf12);
    setU16(file, 6, static_cast<std::uint16_t>(frames.size()));
    setU16(file, 8, static_cast<std::uint16_t>(width));
    setU16(file, 10, static_cast<std::uint16_t>(height));
    setU16(file, 12, 8);  // bits per pixel
    setU16(file, 14, 3);  // flags: the file was finished properly
    setU32(file, 16, static_cast<std::uint32_t>(millisecondsPerFrame));
    setU16(file, 40, 1);  // pixel aspect
    setU16(file, 42, 1);
    setU32(file, 80, headerBytes);
    file += frameRecord({{colour256, paletteChunk({}, fullPalette(frames.front()))},
                         {byteRun, byteRunChunk(frames.front())}});
    setU32(file, 84, static_cast<std::uint32_t>(file.size()));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        file += changeFrame(frames[i - 1], frames[i]);
    }
    // The ring frame leads from the last frame back to the first, for players that loop.
    file += changeFrame(frames.back(), frames.front());
    setU32(file, 0, static_cast<std::uint32_t>(file.size()));
    return file;
}

}  // namespace tools::convert
