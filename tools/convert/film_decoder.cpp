// Reading FLIC films back into pictures, so an author can check a film without the game. Every
// count from the file is checked against the bytes it claims and the frame it writes into.

#include <cstring>

#include "tools/convert/convert_error.h"
#include "tools/convert/film_file.h"
#include "tools/convert/little_endian.h"

namespace tools::convert {

namespace {

// Both sizes are fixed. In each frame header, the first four bytes hold the frame's size, the next
// two the frame marker and the next two the chunk count.
constexpr std::size_t headerBytes = 128;
constexpr std::size_t frameHeaderBytes = 16;

// A cursor over one chunk's data, from begin up to end. Every read checks the room left first, so
// a count taken from the file can only throw, never read past the chunk. It holds a reference to
// the file's bytes, which must outlive it.
class Chunk {
  public:
    Chunk(const std::string& bytes, std::size_t begin, std::size_t end, const std::string& what)
        : bytes_(bytes), at_(begin), end_(end), what_(what) {}

    // Written as a subtraction, which cannot wrap, because at_ never passes end_.
    void need(std::size_t count) const {
        if (end_ - at_ < count) {
            throw ConvertError(what_ + " runs past its end");
        }
    }
    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16() {
        need(2);
        at_ += 2;
        return getU16(bytes_, at_ - 2);
    }
    const char* take(std::size_t count) {
        need(count);
        at_ += count;
        return bytes_.data() + at_ - count;
    }

  private:
    const std::string& bytes_;
    std::size_t at_;
    std::size_t end_;
    std::string what_;
};

// Hands out pointers into one frame only after checking that the whole run fits inside one row.
class Canvas {
  public:
    Canvas(IndexedPicture& picture, const std::string& what) : picture_(picture), what_(what) {}

    // Pixels are row-major: row 2, column 5 of a 320-wide frame is offset 645.
    std::uint8_t* at(int row, int col, int count) {
        if (row < 0 || row >= picture_.height || col < 0 || count < 0 ||
            col + count > picture_.width) {
            throw ConvertError(what_ + " writes outside the " + std::to_string(picture_.width) +
                               " x " + std::to_string(picture_.height) + " frame");
        }
        return picture_.pixels.data() + std::size_t(row) * std::size_t(picture_.width) +
               std::size_t(col);
    }

  private:
    IndexedPicture& picture_;
    std::string what_;
};

// Each packet adds a skip byte to the running entry, then gives a count (0 meaning 256) of
// three-byte colours. Entries past 255 are still read, so the cursor stays aligned, but they are
// dropped. Six-bit input keeps only the low six bits, so 32 becomes (32 * 255 + 31) / 63 = 130.
void decodePalette(Chunk& chunk, Palette& palette, bool sixBit) {
    const int packets = chunk.u16();
    int entry = 0;
    for (int p = 0; p < packets; ++p) {
        entry += chunk.u8();
        int count = chunk.u8();
        if (count == 0) {
            count = 256;
        }
        for (int i = 0; i < count; ++i, ++entry) {
            RgbColour colour;
            std::uint8_t* components[3] = {&colour.red, &colour.green, &colour.blue};
            for (std::uint8_t* component : components) {
                const std::uint8_t value = chunk.u8();
                // Six-bit components are widened so 63 becomes 255.
                *component =
                    sixBit ? static_cast<std::uint8_t>(((value & 63) * 255 + 31) / 63) : value;
            }
            if (entry < 256) {
                palette[std::size_t(entry)] = colour;
            }
        }
    }
}

// Each row is filled left to right until width pixels are written. A negative count copies that
// many literal bytes, and a positive one repeats the next byte. A zero count writes nothing, so a
// row made of such packets stops only when the chunk runs out and throws.
void decodeByteRun(Chunk& chunk, Canvas& canvas, int width, int height) {
    for (int row = 0; row < height; ++row) {
        chunk.u8();  // the row's packet count, not needed
        for (int col = 0; col < width;) {
            const int k = chunk.s8();
            if (k < 0) {
                std::memcpy(canvas.at(row, col, -k), chunk.take(std::size_t(-k)), std::size_t(-k));
                col += -k;
            } else {
                std::memset(canvas.at(row, col, k), chunk.u8(), std::size_t(k));
                col += k;
            }
        }
    }
}

// Each announced line starts with option words. Top bits 11 give a negative row skip, so 0xfffd
// moves down three rows. Top bits 10 put the low byte into the last column. Any other word is the
// line's packet count. A packet is a column skip byte, then a signed count: k >= 0 copies k words,
// and k = -3 writes one two-byte pair three times, six pixels in all.
void decodeDelta(Chunk& chunk, Canvas& canvas, int width) {
    const int lines = chunk.u16();
    int row = 0;
    for (int line = 0; line < lines; ++line) {
        std::uint16_t w = chunk.u16();
        while ((w & 0xc000) == 0xc000) {
            row -= static_cast<std::int16_t>(w);
            w = chunk.u16();
        }
        if ((w & 0xc000) == 0x8000) {
            *canvas.at(row, width - 1, 1) = static_cast<std::uint8_t>(w & 0xff);
            w = chunk.u16();
            // A zero word after the last-pixel word means the line changed only that pixel.
            if (w == 0) {
                ++row;
                continue;
            }
        }
        int col = 0;
        for (int packet = 0; packet < w; ++packet) {
            col += chunk.u8();
            const int k = chunk.s8();
            if (k >= 0) {
                std::memcpy(canvas.at(row, col, 2 * k), chunk.take(std::size_t(2 * k)),
                            std::size_t(2 * k));
                col += 2 * k;
            } else {
                const char* pair = chunk.take(2);
                std::uint8_t* out = canvas.at(row, col, -2 * k);
                for (int i = 0; i < -k; ++i) {
                    out[2 * i] = static_cast<std::uint8_t>(pair[0]);
                    out[2 * i + 1] = static_cast<std::uint8_t>(pair[1]);
                }
                col += -2 * k;
            }
        }
        ++row;
    }
}

}  // namespace

// One picture carries pixels and palette from frame to frame. Each frame's chunks are applied on
// top of the one before, and a copy is kept afterwards. The loop stops at the header's frame
// count, so a ring frame after it is never read.
std::vector<IndexedPicture> decodeFilm(const std::string& bytes, const std::string& name) {
    if (bytes.size() < headerBytes) {
        throw ConvertError(name + " is too short for a film (" + std::to_string(bytes.size()) +
                           " bytes)");
    }
    const std::uint16_t magic = getU16(bytes, 4);
    if (magic != 0xaf12 && magic != 0xaf11) {
        throw ConvertError(name + " is not a FLIC film");
    }
    const int frameCount = getU16(bytes, 6);
    const int width = getU16(bytes, 8);
    const int height = getU16(bytes, 10);
    if (width < 1 || height < 1 || width > largestFilmWidth || height > largestFilmHeight) {
        throw ConvertError(name + " is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels; the game shows films of at most 320 x 168");
    }
    // A 0xaf12 header gives the first frame's offset at byte 80; 0xaf11 frames start right after
    // the header.
    std::size_t at = magic == 0xaf12 ? getU32(bytes, 80) : headerBytes;
    IndexedPicture picture{width, height, Palette(256), {}};
    picture.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    std::vector<IndexedPicture> frames;
    for (int f = 0; f < frameCount; ++f) {
        const std::string what = name + " frame " + std::to_string(f + 1);
        // The offset read from byte 80 comes from the file, so it is tested before the
        // subtraction, which would otherwise wrap.
        if (at > bytes.size() || bytes.size() - at < frameHeaderBytes) {
            throw ConvertError(what + " is missing: the file ends first");
        }
        const std::uint32_t size = getU32(bytes, at);
        if (getU16(bytes, at + 4) != 0xf1fa || size < frameHeaderBytes ||
            size > bytes.size() - at) {
            throw ConvertError(what + " is not a film frame or runs past the end of the file");
        }
        const int chunkCount = getU16(bytes, at + 6);
        const std::size_t end = at + size;
        std::size_t chunkAt = at + frameHeaderBytes;
        Canvas canvas(picture, what);
        for (int c = 0; c < chunkCount; ++c) {
            if (end - chunkAt < 6) {
                throw ConvertError(what + " has fewer chunks than it announces");
            }
            const std::uint32_t chunkSize = getU32(bytes, chunkAt);
            // Keeping chunkSize within the frame keeps chunkAt at or below end, so the subtraction
            // above cannot wrap.
            if (chunkSize < 6 || chunkSize > end - chunkAt) {
                throw ConvertError(what + " has a chunk that runs past the frame");
            }
            Chunk chunk(bytes, chunkAt + 6, chunkAt + chunkSize, what);
            // Types 4, 7 and 15 match the encoder's colour256, deltaFlc and byteRun. 11 is the
            // six-bit palette, 13 clears every pixel to index 0, and 16 copies width raw bytes per
            // row.
            switch (getU16(bytes, chunkAt + 4)) {
                case 4:
                    decodePalette(chunk, picture.palette, false);
                    break;
                case 11:
                    decodePalette(chunk, picture.palette, true);
                    break;
                case 7:
                    decodeDelta(chunk, canvas, width);
                    break;
                case 13:
                    std::fill(picture.pixels.begin(), picture.pixels.end(), 0);
                    break;
                case 15:
                    decodeByteRun(chunk, canvas, width, height);
                    break;
                case 16:
                    for (int row = 0; row < height; ++row) {
                        std::memcpy(canvas.at(row, 0, width), chunk.take(std::size_t(width)),
                                    std::size_t(width));
                    }
                    break;
                default:
                    break;  // chunks the game does not show either
            }
            // Advancing by the announced size skips unread trailing bytes and unknown chunk types
            // alike.
            chunkAt += chunkSize;
        }
        frames.push_back(picture);
        at = end;
    }
    return frames;
}

}  // namespace tools::convert
