// Cut and corrupted files of every kind are refused with a message or read within bounds; under
// the sanitizers this shows that no count in a file reaches past what the file holds.

#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/convert/convert_fixture.h"
#include "tools/convert/convert_error.h"
#include "tools/convert/film_file.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/overlay_file.h"
#include "tools/convert/panorama_file.h"
#include "tools/convert/sound_file.h"

namespace tools::convert::fixtures {
namespace {

struct Kind {
    const char* name;
    std::string bytes;
    std::function<void(const std::string&)> read;
};

std::vector<Kind> kinds() {
    const Palette palette = distinctPalette(32);
    std::vector<IndexedPicture> film;
    for (int f = 0; f < 3; ++f) {
        film.push_back(patternPicture(9, 6, palette, f));
    }
    film[2].palette[5] = {1, 2, 3};
    const IndexedPicture clean = patternPicture(1536, 168, palette);
    IndexedPicture moved = clean;
    std::fill_n(moved.pixels.begin() + 40 * 1536 + 30, 70, 1);
    const Icon icon{3, 2, 1, 1, {1, 2, 255, 4, 5, 6}};
    return {
        {"film", encodeFilm(film), [](const std::string& b) { decodeFilm(b, "film"); }},
        {"overlay", encodeOverlay(clean, {moved, clean}),
         [clean](const std::string& b) { decodeOverlay(b, clean, "overlay"); }},
        {"icon", encodeIcon(icon), [](const std::string& b) { decodeIcon(b, "icon"); }},
        {"panorama", encodePanorama(clean, "room"),
         [](const std::string& b) { decodePanorama(b, "room"); }},
        {"sound", toneWav(440, 0.01, 22050, 2, 16),
         [](const std::string& b) { toGameSound(decodeWav(b, "sound")); }},
    };
}

void readOrRefuse(const Kind& kind, const std::string& bytes) {
    try {
        kind.read(bytes);
    } catch (const ConvertError& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

TEST(DamagedFiles, EveryCutIsRefusedOrReadInBounds) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::size_t step = std::max<std::size_t>(1, kind.bytes.size() / 400);
        for (std::size_t length = 0; length < kind.bytes.size(); length += step) {
            readOrRefuse(kind, kind.bytes.substr(0, length));
        }
    }
}

TEST(DamagedFiles, CorruptedBytesAreRefusedOrReadInBounds) {
    std::uint32_t state = 12345;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        for (int trial = 0; trial < 300; ++trial) {
            std::string bytes = kind.bytes;
            for (int flip = 0; flip < 3; ++flip) {
                state = state * 1664525u + 1013904223u;
                // Mostly in the headers, where the counts are.
                const std::size_t at = (state >> 8) % std::min<std::size_t>(bytes.size(), 200);
                bytes[at] = static_cast<char>(state >> 24);
            }
            readOrRefuse(kind, bytes);
        }
    }
}

TEST(DamagedFiles, CutFilesAreRefused) {
    // Kinds whose every byte is needed: a cut anywhere must be an error, not a shorter picture.
    for (const Kind& kind : kinds()) {
        if (std::string(kind.name) == "sound" || std::string(kind.name) == "film") {
            continue;  // a cut sound is shorter; a film may lose only its ring frame
        }
        SCOPED_TRACE(kind.name);
        // A GIF cut after its last pixel has lost only its end markers and is still whole.
        const std::size_t last =
            std::string(kind.name) == "panorama" ? kind.bytes.size() - 20 : kind.bytes.size() - 1;
        for (const std::size_t length :
             {std::size_t{0}, std::size_t{3}, kind.bytes.size() / 2, last}) {
            EXPECT_THROW(kind.read(kind.bytes.substr(0, length)), ConvertError) << length;
        }
    }
}

}  // namespace
}  // namespace tools::convert::fixtures
