/*
 * Builds the start-position disk for the end-to-end tests and reads back what the replay wrote.
 * SetUp writes a GIF panorama, the cursor icons, an OUT directory and the sound set-up.
 * writePanorama also keeps the panorama's palette in colours_, which seen and expectedScreen use,
 * so a panorama must be written before any expected screen is computed. stateLines and
 * watchedValues scan replay output for lines that begin with "frame", and wavSamples walks RIFF
 * chunks to the data chunk.
 */
#include "tests/end_to_end/start_position_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/image/png_file.h"
#include "tests/films/flic_writer.h"
#include "tests/platform/image/gif_encoder.h"

namespace end_to_end {

namespace {

namespace fixtures = platform::image::fixtures;

// The panorama's size; expectedScreen wraps the bearing modulo kWidth.
constexpr int kWidth = 1536;
constexpr int kHeight = 168;

// Assembles four bytes from the highest down, e.g. 01 02 00 00 gives 0x0201 = 513; the caller
// keeps at + 4 within the string.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

// Never repeats along a row, so a window at the wrong bearing cannot match by accident.
std::uint8_t StartPositionFixture::panoramaPixel(int row, int column) {
    // Each 256-column block is shifted by 41 and each row by 3, e.g. row 1, column 300 gives (300
    // + 41 + 3) % 256 = 88.
    return static_cast<std::uint8_t>((column + (column / 256) * 41 + row * 3) % 256);
}

std::string iconFile(int size, std::uint8_t colour) {
    std::string bytes;
    // Header of four little-endian 32-bit values: width, height and the hot spot at size / 2 (2, 2
    // for size 5), then size x size bytes of the colour.
    for (const std::int32_t value : {size, size, size / 2, size / 2}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    }
    bytes.append(static_cast<std::size_t>(size * size), static_cast<char>(colour));
    return bytes;
}

std::string solidFilm(int frames, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    testing_support::FlicFile film;
    film.width = 320;
    film.height = 168;
    // Each frame carries a palette chunk setting entry 200 and a byte-run chunk of a picture
    // filled with index 200.
    for (int i = 0; i < frames; ++i) {
        film.frames.push_back(
            {testing_support::colour256({{200, {red, green, blue}}}),
             testing_support::byteRunChunk(testing_support::FlicPicture(320, 168, 200))});
    }
    return film.bytes();
}

std::vector<std::int16_t> wavSamples(const std::string& wav) {
    std::vector<std::int16_t> samples;
    // Without a RIFF/WAVE header the result is empty.
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) {
        return samples;
    }
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::uint32_t size = littleEndian32(wav, at + 4);
        if (wav.compare(at, 4, "data") == 0) {
            // Clamped to the bytes present, so a truncated file still yields what it holds; an odd
            // last byte is dropped by the halving.
            const std::size_t bytes = std::min<std::size_t>(size, wav.size() - at - 8);
            samples.resize(bytes / 2);
            std::memcpy(samples.data(), wav.data() + at + 8, samples.size() * 2);
            return samples;
        }
        // Chunks are padded to even length: a size of 17 advances 8 + 17 + 1 = 26 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

std::map<int, std::map<std::string, std::string>> watchedValues(const std::string& output) {
    std::map<int, std::map<std::string, std::string>> values;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        int frame = 0;
        // Lines not starting with "frame" and an integer are skipped; each later word holding '='
        // is split at its first '=', and a repeated frame number merges into the same row, later
        // values winning.
        if (!(words >> word >> frame) || word != "frame") {
            continue;
        }
        while (words >> word) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) {
                values[frame][word.substr(0, equals)] = word.substr(equals + 1);
            }
        }
    }
    return values;
}

std::ostream& operator<<(std::ostream& out, const StateLine& s) {
    return out << "frame " << s.frame << " " << s.position << " bearing " << s.bearing << " row "
               << s.row << " verb " << s.verb;
}

std::vector<StateLine> stateLines(const std::string& output) {
    std::vector<StateLine> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        StateLine s;
        std::string key;
        // Expects "frame N POSITION bearing B row R verb V"; the key words go into `key`
        // unchecked, and a line lacking any field is dropped.
        if (words >> word && word == "frame" &&
            words >> s.frame >> key >> s.position >> key >> s.bearing >> key >> s.row >> key >>
                s.verb) {
            lines.push_back(s);
        }
    }
    return lines;
}

void StartPositionFixture::writePanorama(const std::string& relative, PixelFunction pixel) {
    fixtures::GifPicture picture;
    picture.screenWidth = kWidth;
    picture.screenHeight = kHeight;
    picture.globalColours = fixtures::distinctColours(256);
    fixtures::GifFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    for (int r = 0; r < kHeight; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            frame.pixels.push_back(pixel(r, c));
        }
    }
    picture.frames.push_back(frame);
    // Each call replaces the palette, so the last panorama written decides seen().
    colours_ = picture.globalColours;
    disk.write(relative, fixtures::encodeGif(picture));
}

void StartPositionFixture::SetUp() {
    writePanorama("DATA/STR.BOB", panoramaPixel);  // the game asks for str.BOB
    disk.write("INST/default.MIC", iconFile(5, 7));
    disk.write("INST/INVENT.MIC", iconFile(3, 9));
    // The other verbs' 1 x 1 icons of colour 1, as expectedScreen assumes for any verb but
    // "default" and "invent".
    for (const char* verb : {"move", "use", "get", "talk", "drop", "examine", "load", "save"}) {
        disk.write(std::string("INST/") + verb + ".MIC", iconFile(1, 1));
    }
    // Makes the OUT directory exist for the frames and WAV files the replay writes.
    disk.write("OUT/.keep", "");
    // The programs run with the disk as their current directory, where the sound set-up is read.
    disk.write("DIG.INI", "driver = sdl\n");
}

std::vector<std::uint8_t> StartPositionFixture::writtenFrame(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "OUT/frame%05d.png", frame);
    platform::image::RgbPicture picture;
    std::string error;
    if (!platform::image::readPng(disk / name, picture, error)) {
        // A non-fatal failure, so the caller goes on with an empty vector.
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    return picture.rgb;
}

// The colour the player sees for a palette index: 8 bits cut to the 6 of the colour registers
// and widened back.
std::array<std::uint8_t, 3> StartPositionFixture::seen(std::uint8_t index) const {
    const GifColorType& c = colours_[index];
    const auto widen = [](std::uint8_t v) {
        const auto six = static_cast<std::uint8_t>(v >> 2);
        // Keeps the top six bits and copies their top two into the low bits: 130 becomes 32, then
        // 128 | 2 = 130; 255 stays 255.
        return static_cast<std::uint8_t>(six << 2 | six >> 4);
    };
    return {widen(c.Red), widen(c.Green), widen(c.Blue)};
}

std::vector<std::uint8_t> StartPositionFixture::expectedScreen(const StateLine& s,
                                                               PixelFunction pixel) const {
    // Picture rows land on screen rows 16 to 183, leaving index-0 bands above and below.
    std::vector<std::uint8_t> indexes(320 * 200, 0);
    for (int r = 0; r < 168; ++r) {
        for (int x = 0; x < 320; ++x) {
            // At bearing 1500, screen column 100 shows picture column 1600 % 1536 = 64.
            indexes[(16 + r) * 320 + x] = pixel(r, (s.bearing + x) % kWidth);
        }
    }
    // The cursor: "default" 5 x 5 of colour 7, "invent" 3 x 3 of colour 9, any other verb's
    // icon 1 x 1 of colour 1; a state without a verb stands for a frame with no cursor icon.
    int size = 1;
    std::uint8_t colour = 1;
    if (s.verb.empty()) {
        size = 0;
    } else if (s.verb == "invent") {
        size = 3;
        colour = 9;
    } else if (s.verb == "default") {
        size = 5;
        colour = 7;
    }
    for (int j = 0; j < size; ++j) {
        // Centred on column 160 and the state's row: size 5 at row 84 covers rows 82 to 86 and
        // columns 158 to 162; rows outside 0 to 167 are clipped.
        const int row = s.row - size / 2 + j;
        for (int i = 0; i < size && row >= 0 && row < 168; ++i) {
            indexes[(16 + row) * 320 + 160 - size / 2 + i] = colour;
        }
    }
    std::vector<std::uint8_t> rgb;
    for (const std::uint8_t index : indexes) {
        const auto colourSeen = seen(index);
        rgb.insert(rgb.end(), colourSeen.begin(), colourSeen.end());
    }
    return rgb;
}

}  // namespace end_to_end
