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
#include "tests/support/child_process.h"
#include "tests/support/game_fixture.h"

namespace engine {
namespace {

using testing_support::FlicFile;
using testing_support::FlicPalettePacket;
using testing_support::FlicPicture;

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

// A picture with runs, noise and stripes, different for each seed.
FlicPicture pattern(int width, int height, unsigned seed) {
    FlicPicture picture(width, height);
    unsigned state = seed * 2654435761u + 1;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            state = state * 1103515245u + 12345u;
            const bool run = ((r / 3 + c / 16 + static_cast<int>(seed)) % 3) == 0;
            picture.at(r, c) = static_cast<std::uint8_t>(run ? (r + seed * 7) : (state >> 16));
        }
    }
    return picture;
}

// `before` with some rows untouched, some rows changed only in the last pixel, rectangles of new
// noise, and long stretches of one repeated pixel pair.
FlicPicture changed(const FlicPicture& before, unsigned seed) {
    FlicPicture after = before;
    const FlicPicture noise = pattern(before.width, before.height, seed);
    for (int r = 0; r < before.height; ++r) {
        if (r % 5 == 0) {
            after.at(r, before.width - 1) = static_cast<std::uint8_t>(seed + r);
        } else if (r % 5 == 2) {
            for (int c = before.width / 4; c < before.width / 2; ++c) {
                after.at(r, c) = noise.pixels[static_cast<std::size_t>(r * before.width + c)];
            }
        } else if (r % 5 == 3) {
            for (int c = 2; c < before.width - 2; ++c) {
                after.at(r, c) = static_cast<std::uint8_t>(c % 2 == 0 ? seed : seed + 1);
            }
            after.at(r, before.width - 1) = static_cast<std::uint8_t>(seed * 3);
        }
    }
    return after;
}

std::vector<std::uint8_t> rgbRamp(int entries, unsigned seed, int maximum) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < entries * 3; ++i) {
        rgb.push_back(static_cast<std::uint8_t>((i * 37 + seed * 11) % (maximum + 1)));
    }
    return rgb;
}

// Every chunk kind: both palettes (full and in packets), byte run, deltas, black, copy, an
// unknown chunk and a frame without chunks, then a ring frame.
FlicFile everyChunkFilm(std::uint16_t magic, int width, int height) {
    FlicFile film;
    film.magic = magic;
    film.width = static_cast<std::uint16_t>(width);
    film.height = static_cast<std::uint16_t>(height);
    const FlicPicture p1 = pattern(width, height, 1);
    const FlicPicture p2 = changed(p1, 2);
    const FlicPicture p3 = changed(p2, 3);
    const FlicPicture p4 = pattern(width, height, 4);
    const FlicPicture p5 = changed(p4, 5);
    film.frames = {
        {testing_support::colour256({{0, rgbRamp(256, 1, 255)}}),
         testing_support::byteRunChunk(p1)},
        {testing_support::deltaFlcChunk(p1, p2)},
        {testing_support::colour64({{3, rgbRamp(20, 2, 63)}, {100, rgbRamp(7, 3, 63)}}),
         testing_support::deltaFlcChunk(p2, p3)},
        {testing_support::blackChunk()},
        {testing_support::copyChunk(p4), {18, std::string(30, '\x05')}},
        {},
        {testing_support::colour256({{0, rgbRamp(16, 4, 255)}, {32, rgbRamp(16, 5, 255)}}),
         testing_support::deltaFlcChunk(p4, p5)},
        {testing_support::colour64({{0, rgbRamp(256, 6, 63)}}), testing_support::byteRunChunk(p3)},
    };
    film.ringFrames = {{testing_support::copyChunk(p1)}};
    return film;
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

        const auto result = testing_support::runProgram(
            ffmpeg,
            {"-nostdin", "-v", "error", "-y", "-i", disk / "DATA/film.FLC", "-f", "rawvideo",
             "-pix_fmt", "rgb24", "-fps_mode", "passthrough", disk / "frames.rgb"});
        ASSERT_EQ(result.exitCode, 0) << c.what;
        const std::string theirs = disk.read("frames.rgb");
        const std::size_t frameBytes = static_cast<std::size_t>(width * height * 3);
        ASSERT_GE(theirs.size(), frames * frameBytes) << c.what;

        std::vector<std::vector<std::uint8_t>> ours;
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
        machine.display.setObserver({});
        ASSERT_EQ(ours.size(), frames) << c.what;

        for (std::size_t f = 0; f < frames; ++f) {
            std::size_t differences = 0;
            std::size_t first = 0;
            for (std::size_t i = 0; i < frameBytes; ++i) {
                const auto their = static_cast<std::uint8_t>(theirs[f * frameBytes + i]);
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
