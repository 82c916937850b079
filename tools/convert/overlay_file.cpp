/*
 * Encodes and decodes .PAN overlay animations. For each frame, only the 32-column strips of a 1536
 * x 168 panorama that differ from a clean panorama are stored, as runs of changed rows.
 * encodeStripChanges compares one strip row by row; encodeOverlay gathers each frame's non-empty
 * strips and ends the frame with FFFFh. decodeOverlay walks the bytes with a bounds-checking
 * Reader and paints each strip's runs with drawStrip over a copy of the clean picture. Both
 * directions demand panorama-sized pictures, because every pixel offset assumes rows of
 * panoramaWidth pixels.
 */
#include "tools/convert/overlay_file.h"

#include <algorithm>
#include <cstring>

#include "tools/convert/convert_error.h"
#include "tools/convert/little_endian.h"
#include "tools/convert/panorama_file.h"

namespace tools::convert {

namespace {

constexpr std::uint16_t endOfFrame = 0xffff;

// Address of the 32 pixels of one strip in one row: row r, strip s starts at r * 1536 + s * 32.
// For example, strip 2 of row 1 starts at 1600.
const std::uint8_t* stripRow(const IndexedPicture& picture, int strip, int row) {
    return picture.pixels.data() + static_cast<std::size_t>(row) * panoramaWidth +
           static_cast<std::size_t>(strip) * stripWidth;
}

bool rowDiffers(const IndexedPicture& clean, const IndexedPicture& frame, int strip, int row) {
    return std::memcmp(stripRow(clean, strip, row), stripRow(frame, strip, row), stripWidth) != 0;
}

// Reads forward through the bytes, calling need before every read. A short file therefore throws a
// ConvertError naming the file, the item being read and the byte offset, instead of reading past
// the end. It holds references, so the bytes and the name must outlive it.
class Reader {
  public:
    Reader(const std::string& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    std::size_t left() const { return bytes_.size() - at_; }
    void need(std::size_t count, const char* what) const {
        if (left() < count) {
            throw ConvertError(name_ + " is cut short in " + what + " at byte " +
                               std::to_string(at_));
        }
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        at_ += 2;
        return getU16(bytes_, at_ - 2);
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        at_ += 4;
        return getU32(bytes_, at_ - 4);
    }
    std::string take(std::size_t count, const char* what) {
        need(count, what);
        at_ += count;
        return bytes_.substr(at_ - count, count);
    }

  private:
    const std::string& bytes_;
    const std::string& name_;
    std::size_t at_ = 0;
};

// Each run is a skip byte added to the current row, then a count byte, then count x 32 pixels
// copied into successive rows. Example: 5, 2 and 64 pixels write rows 5 and 6, leaving row at 7; a
// following 3, 1 and 32 pixels then writes row 10.
void drawStrip(IndexedPicture& picture, int strip, const std::string& data,
               const std::string& name) {
    std::size_t at = 0;
    int row = 0;
    while (at < data.size()) {
        row += static_cast<std::uint8_t>(data[at++]);
        if (at == data.size()) {
            break;  // a last skip byte alone only moves down
        }
        const int count = static_cast<std::uint8_t>(data[at++]);
        // Both limits are checked before any copy: the rows must stay within the 168-row height,
        // and the pixel bytes must be present in the strip data.
        if (row + count > panoramaHeight || data.size() - at < std::size_t(count) * stripWidth) {
            throw ConvertError(name + ": strip " + std::to_string(strip) +
                               " codes rows past the picture or past its own length");
        }
        for (int i = 0; i < count; ++i, ++row, at += stripWidth) {
            std::memcpy(picture.pixels.data() + std::size_t(row) * panoramaWidth +
                            std::size_t(strip) * stripWidth,
                        data.data() + at, stripWidth);
        }
    }
}

}  // namespace

// Each skip byte counts from the end of the previous run (position), not from the top, which
// matches how drawStrip adds it. Example: if rows 10 to 12 and row 20 differ, the data is 10, 3,
// 96 pixels, then 7, 1, 32 pixels.
std::string encodeStripChanges(const IndexedPicture& clean, const IndexedPicture& frame,
                               int strip) {
    std::string data;
    int position = 0;
    for (int row = 0; row < panoramaHeight;) {
        if (!rowDiffers(clean, frame, strip, row)) {
            ++row;
            continue;
        }
        int end = row;
        while (end < panoramaHeight && rowDiffers(clean, frame, strip, end)) {
            ++end;
        }
        // 168 rows fit both bytes, so one run always suffices for one stretch of rows.
        data.push_back(static_cast<char>(row - position));
        data.push_back(static_cast<char>(end - row));
        for (int r = row; r < end; ++r) {
            data.append(reinterpret_cast<const char*>(stripRow(frame, strip, r)), stripWidth);
        }
        position = end;
        row = end;
    }
    return data;
}

// A frame whose strips all match the clean picture still gets its FFFFh marker, so the frame count
// in the header matches the frames written. The palette is not stored; frames are indexes in the
// clean picture's colours.
std::string encodeOverlay(const IndexedPicture& clean, const std::vector<IndexedPicture>& frames) {
    requireSize("the clean panorama", clean.width, clean.height, panoramaWidth, panoramaHeight);
    std::string bytes;
    putU32(bytes, static_cast<std::uint32_t>(frames.size()));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        requireSize("frame " + std::to_string(f + 1), frames[f].width, frames[f].height,
                    panoramaWidth, panoramaHeight);
        for (int strip = 0; strip < stripCount; ++strip) {
            const std::string data = encodeStripChanges(clean, frames[f], strip);
            if (data.empty()) {
                continue;
            }
            putU16(bytes, static_cast<std::uint16_t>(strip));
            putU32(bytes, static_cast<std::uint32_t>(data.size()));
            bytes += data;
        }
        putU16(bytes, endOfFrame);
    }
    return bytes;
}

std::vector<IndexedPicture> decodeOverlay(const std::string& bytes, const IndexedPicture& clean,
                                          const std::string& name) {
    requireSize("the clean panorama", clean.width, clean.height, panoramaWidth, panoramaHeight);
    Reader reader(bytes, name);
    const std::uint32_t frameCount = reader.u32("the frame count");
    // Every frame takes at least its two-byte end marker.
    if (frameCount > reader.left() / 2) {
        throw ConvertError(name + " claims " + std::to_string(frameCount) +
                           " frames but holds only " + std::to_string(bytes.size()) + " bytes");
    }
    std::vector<IndexedPicture> frames;
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        // Each frame starts from a fresh copy of the clean picture, so a strip a frame leaves out
        // shows clean pixels, not those of the frame before.
        IndexedPicture frame = clean;
        for (;;) {
            const std::uint16_t strip = reader.u16("a strip number");
            if (strip == endOfFrame) {
                break;
            }
            if (strip >= stripCount) {
                throw ConvertError(name + ": frame " + std::to_string(f + 1) + " names strip " +
                                   std::to_string(strip) + "; strips are 0 to 47");
            }
            const std::uint32_t length = reader.u32("a strip length");
            // The declared length is bounded before take copies the strip data out of the file.
            if (length > largestStripBytes) {
                throw ConvertError(name + ": strip " + std::to_string(strip) + " of frame " +
                                   std::to_string(f + 1) + " is " + std::to_string(length) +
                                   " bytes long; at most 10752 fit");
            }
            drawStrip(frame, strip, reader.take(length, "strip data"), name);
        }
        frames.push_back(std::move(frame));
    }
    // Bytes left after the counted frames are refused, so a file that decodes without error holds
    // exactly frameCount frames.
    if (reader.left() != 0) {
        throw ConvertError(name + " has " + std::to_string(reader.left()) +
                           " bytes after its last frame");
    }
    return frames;
}

}  // namespace tools::convert
