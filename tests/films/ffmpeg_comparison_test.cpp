// Films decoded by the player match, frame for frame, what an independent FLIC decoder (ffmpeg's)
// makes of them. The films use every chunk kind the player decodes. ffmpeg widens colours to 8
// bits (6-bit ones by repeating their top bits), so its colours are compared in the colour
// registers' 6 bits. The test skips itself when ffmpeg is not installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/film/film_player.h"
#include "tests/films/flic_writer.h"
#include "tests/films/sample_films.h"
#include "tests/support/child_process.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::everyChunkFilm;
using testing_support::FlicFile;

// Tries each PATH entry in turn, split on ':', and returns the first that holds a file named
// ffmpeg. With PATH unset it searches /usr/bin and /bin. With no match it returns an empty string,
// which the test takes as a reason to skip. Looping while start is at most the size also visits a
// trailing empty entry, and an empty entry joins to the bare relative name ffmpeg.
std::string findFfmpeg() {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos) {
            end = directories.size();
        }
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(start, end - start)) / "ffmpeg";
        if (std::filesystem::exists(candidate)) {
            return candidate.string();
        }
        start = end + 1;
    }
    return "";
}

class FfmpegComparisonTest : public testing_support::GameFixture {};

TEST_F(FfmpegComparisonTest, EveryFrameMatchesFfmpegsDecoding) {
    const std::string ffmpeg = findFfmpeg();
    if (ffmpeg.empty()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    struct Case {
        const char* what;
        FlicFile film;
    };
    // The prefix chunk is written only for FLC films, between the header and the first frame, so
    // this case needs the player to follow the header's first-frame offset.
    FlicFile withPrefix = everyChunkFilm(0xAF12, 320, 168);
    withPrefix.prefix = testing_support::chunkBytes({0xF100, std::string(40, 'x')});
    const Case cases[] = {
        {"FLC 64 x 40", everyChunkFilm(0xAF12, 64, 40)},
        {"FLC 320 x 168 with a prefix chunk", withPrefix},
        {"FLI 128 x 100", everyChunkFilm(0xAF11, 128, 100)},
    };
    for (const Case& c : cases) {
        const int width = c.film.width;
        const int height = c.film.height;
        const std::size_t frames = c.film.frames.size();
        disk.write("DATA/film.FLC", c.film.bytes());

        // Raw rgb24 output puts each frame's width × height × 3 bytes back to back, and
        // passthrough timing passes each decoded frame through as it is, so frame f starts at f ×
        // frameBytes.
        const auto result = testing_support::runProgram(
            ffmpeg,
            {"-nostdin", "-v", "error", "-y", "-i", disk / "DATA/film.FLC", "-f", "rawvideo",
             "-pix_fmt", "rgb24", "-fps_mode", "passthrough", disk / "frames.rgb"});
        ASSERT_EQ(result.exitCode, 0) << c.what;
        const std::string theirs = disk.read("frames.rgb");
        const std::size_t frameBytes = static_cast<std::size_t>(width * height * 3);
        ASSERT_GE(theirs.size(), frames * frameBytes) << c.what;

        std::vector<std::vector<std::uint8_t>> ours;
        // Runs once for each presented frame. It copies the film's rows from the view's first
        // screen row at column 0 and maps each colour index through the DAC to its three 6-bit
        // components.
        machine.display.setObserver([&](const platform::Vga& vga, std::uint64_t) {
            std::vector<std::uint8_t> rgb;
            for (int r = 0; r < height; ++r) {
                for (int col = 0; col < width; ++col) {
                    const std::uint8_t index =
                        vga.frameBuffer()[(kViewTop + r) * platform::kScreenWidth + col];
                    for (int k = 0; k < 3; ++k) {
                        rgb.push_back(vga.dac()[index * 3 + k]);
                    }
                }
            }
            ours.push_back(std::move(rgb));
        });
        Screen screen;
        FilmPlayer player(String("C:\\DATA\\film.FLC"), screen);
        player.playUnpaced();
        // Cleared before ours goes out of scope at the end of this iteration, since the observer
        // holds it by reference.
        machine.display.setObserver({});
        ASSERT_EQ(ours.size(), frames) << c.what;

        for (std::size_t f = 0; f < frames; ++f) {
            std::size_t differences = 0;
            std::size_t first = 0;
            for (std::size_t i = 0; i < frameBytes; ++i) {
                const auto their = static_cast<std::uint8_t>(theirs[f * frameBytes + i]);
                // Each 8-bit component loses its two low bits to return to 6 bits: a 6-bit 45
                // widened to 182 by repeating its top bits gives 45 again. Only the first
                // mismatching byte index is kept; dividing it by 3 gives the pixel, and dividing
                // that by the width gives its row.
                if (ours[f][i] != (their >> 2) && differences++ == 0) {
                    first = i;
                }
            }
            EXPECT_EQ(differences, 0u) << c.what << ", frame " << f + 1 << ": first at pixel "
                                       << first / 3 << " (row " << first / 3 / width << ")";
        }
    }
}

}  // namespace
}  // namespace engine
