/*
 * Checks the game's panorama, film, animation and icon files for damage that would spoil them in
 * play; each function returns nothing for a usable file, or else a phrase meant to follow the
 * file's name. Panoramas go through the platform's GIF decoder, whose callbacks record the picture
 * size and the rows given into the file-wide `decoded`, which is reset before each decode. Films,
 * animations and icons are walked by their own headers and sizes without decoding their pixels.
 */
#include "tools/rcs/file_decoding.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/binary_file.h"
#include "engine/base/binary_record.h"
#include "engine/state/icon.h"
#include "engine/state/strip.h"
#include "engine/view/overlay_animation.h"
#include "platform/context.h"
#include "platform/image/gif_kit.h"

namespace rcs {

namespace {

// A panorama must be exactly this wide and at least this tall; rows beyond 168 are not checked.
constexpr int kPanoramaWidth = 1536;
constexpr int kPanoramaHeight = 168;

// The image kit hands its results to plain functions: they land here, one decode at a time.
struct DecodedPicture {
    bool colourTable = false;
    int width = 0;
    int height = 0;
    // Which of rows 0 to 167 the decoder delivered.
    std::array<bool, kPanoramaHeight> rows{};
    bool shortRow = false;
};
DecodedPicture decoded;

// Little-endian signed 32-bit field at `bytes`.
std::int32_t field32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

// Called by the decoder with a bitmap description; it keeps the 32-bit width at offset 4 and the
// height at offset 8, and marks that a description arrived, which a panorama must have.
int takeColourTable(const std::uint8_t* bitmapInfo) {
    decoded.colourTable = true;
    decoded.width = field32(bitmapInfo + 4);
    decoded.height = field32(bitmapInfo + 8);
    return 0;
}

// Rows outside 0 to 167 are ignored rather than written past the end of `rows`.
int takeRow(const std::uint8_t*, int rowNumber, int length) {
    if (rowNumber >= 0 && rowNumber < kPanoramaHeight) {
        decoded.rows[static_cast<std::size_t>(rowNumber)] = true;
        decoded.shortRow = decoded.shortRow || length < kPanoramaWidth;
    }
    return 0;
}

std::uint16_t word(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

std::optional<std::string> panoramaDamage(const std::string& dosPath) {
    platform::dos::FileSystem& files = *platform::context().files;
    platform::dos::Handle handle = -1;
    // The file is opened through the DOS file system in the platform context, and the handle is
    // closed before the result is judged.
    if (files.open(dosPath, platform::dos::OpenMode::read, handle) != platform::dos::Error::none) {
        return "cannot be opened";
    }
    decoded = {};
    const platform::image::GifResult result =
        platform::image::decodeGif(files, handle, takeColourTable, takeRow);
    files.close(handle);
    using platform::image::GifResult;
    if (result == GifResult::notGif) {
        return std::string("is not a GIF picture");
    }
    if (result != GifResult::ok) {
        return std::string(
            "is damaged (cut short or corrupt): the game shows the rest of the "
            "view from the position before");
    }
    // Height is negative in the description: the rows run from the top.
    const int height = decoded.height < 0 ? -decoded.height : decoded.height;
    // A width other than 1536, a height under 168, or no description at all gives the size
    // message.
    if (!decoded.colourTable || decoded.width != kPanoramaWidth || height < kPanoramaHeight) {
        return "is " + std::to_string(decoded.width) + " x " + std::to_string(height) +
               " pixels; a panorama is 1536 x 168";
    }
    for (const bool row : decoded.rows) {
        if (!row) {
            return std::string("does not give every one of its 168 rows");
        }
    }
    return std::nullopt;
}

std::optional<std::string> filmDamage(const std::string& dosPath) {
    engine::BinaryFile file(dosPath.c_str());
    std::array<std::uint8_t, 128> header{};
    if (!file.valid()) {
        return "cannot be opened";
    }
    if (file.read(header.data(), 128) != 128) {
        return std::string("is too short for a FLIC film");
    }
    const std::uint16_t magic = word(&header[4]);
    // 0xAF12 films give the offset of their first frame at byte 80 of the header; 0xAF11 films
    // start theirs right after the 128-byte header, where the read has left the file.
    if (magic == 0xAF12) {
        file.seek(static_cast<std::uint32_t>(field32(&header[80])));
    } else if (magic != 0xAF11) {
        return std::string("is not a FLIC film");
    }
    const std::uint16_t frames = word(&header[6]);
    // Each frame header is 16 bytes, with the frame's total size, header included, at offset 0 and
    // the 0xF1FA mark at offset 4; the bodies are skipped and only their presence is checked. Only
    // the counted frames are read, so nothing after them is looked at.
    for (std::uint32_t frame = 1; frame <= frames; ++frame) {
        std::array<std::uint8_t, 16> frameHeader{};
        if (file.read(frameHeader.data(), 16) != 16 || word(&frameHeader[4]) != 0xF1FA) {
            return "ends at frame " + std::to_string(frame) + " of its " + std::to_string(frames);
        }
        const auto size = static_cast<std::uint32_t>(field32(frameHeader.data()));
        if (size > 16) {
            // Checked before seeking, so a size running past the end is reported as a frame cut
            // short.
            if (size - 16 > file.remaining()) {
                return "is cut short in frame " + std::to_string(frame) + " of its " +
                       std::to_string(frames);
            }
            file.seek(file.position() + (size - 16));
        }
    }
    return std::nullopt;
}

std::optional<std::string> animationDamage(const std::string& dosPath) {
    engine::BinaryFile file(dosPath.c_str());
    if (!file.valid()) {
        return "cannot be opened";
    }
    std::int32_t frames = 0;
    if (!engine::readInt32(file, frames) || frames < 1) {
        return std::string("holds no frame");
    }
    std::vector<std::uint8_t> strip(engine::kStripCapacity);
    for (std::int32_t frame = 1; frame <= frames; ++frame) {
        // A frame is a list of strip indexes, each followed by its body, ending with the index
        // 0xFFFF.
        for (;;) {
            std::int16_t index = 0;
            if (!engine::readInt16(file, index)) {
                return "is cut short in frame " + std::to_string(frame) + " of its " +
                       std::to_string(frames);
            }
            if (static_cast<std::uint16_t>(index) == 0xFFFF) {
                break;
            }
            if (static_cast<std::uint16_t>(index) >= engine::kStripCount) {
                return "names strip " + std::to_string(static_cast<std::uint16_t>(index)) +
                       " in frame " + std::to_string(frame) + "; strips are 0 to 47";
            }
            bool whole = false;
            // The body is read into `strip`, sized for the largest strip, and only a negative
            // result counts as damage.
            if (engine::readStripBody(file, strip.data(), whole) < 0) {
                return "has a damaged strip in frame " + std::to_string(frame);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> iconDamage(const std::string& dosPath) {
    // The engine's reader takes a name and puts the installation directory before it; here the
    // whole path is at hand, so the same rules are applied to it directly.
    engine::BinaryFile file(dosPath.c_str());
    if (!file.valid()) {
        return "cannot be opened";
    }
    std::int32_t header[4] = {0, 0, 0, 0};
    // Four 32-bit fields; the first two are the width and height.
    for (std::int32_t& field : header) {
        if (!engine::readInt32(file, field)) {
            return std::string("is too short for an icon");
        }
    }
    // Worked out in 64 bits so that the product of two 32-bit sizes cannot overflow; each pixel
    // takes one byte, so a 32 x 32 icon needs 1024 bytes after the 16-byte header.
    const std::int64_t area = std::int64_t{header[0]} * header[1];
    if (header[0] <= 0 || header[1] <= 0) {
        return "says it is " + std::to_string(header[0]) + " x " + std::to_string(header[1]) +
               " pixels: the game shows nothing";
    }
    if (area > file.remaining()) {
        return "holds " + std::to_string(file.remaining()) + " of the " + std::to_string(area) +
               " pixels of a " + std::to_string(header[0]) + " x " + std::to_string(header[1]) +
               " icon: the game shows nothing";
    }
    return std::nullopt;
}

}  // namespace rcs
