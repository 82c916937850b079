// How fast films decode, in frames per second: the chunk decoders on frames already in memory,
// and the whole player reading a film file and presenting every frame into the frame buffer.
// Side by side: ffmpeg decoding the same film, timed by its own -benchmark option (the file this
// program writes is in the temporary directory; it prints the path). Both sides are measured in
// processor time (ours: the benchmark's CPU column; ffmpeg's: its user + system time), which a
// busy machine disturbs far less than the wall clock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/film/film_player.h"
#include "engine/actions/film/frame_decoder.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/video/vga.h"
#include "tests/films/flic_writer.h"

namespace {

using testing_support::FlicFile;
using testing_support::FlicPicture;

constexpr int kWidth = 320;
constexpr int kHeight = 168;
constexpr int kFrames = 240;

class NullDisplay : public platform::Display {
  public:
    void modeChanged(const platform::Vga&) override {}
    void retrace(const platform::Vga&) override {}
};

// A journey-like film: a textured scene that drifts sideways a little each frame (deltas over most
// of the picture), with a full run-length key frame every 60 frames.
FlicPicture scene(int frame) {
    FlicPicture picture(kWidth, kHeight);
    for (int r = 0; r < kHeight; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            const int u = c + frame;
            picture.at(r, c) = static_cast<std::uint8_t>(
                r < 60 ? 16 + r / 4 : ((u / 8 + r / 8) % 2) * 40 + u % 7 + r / 3);
        }
    }
    return picture;
}

FlicFile benchFilm() {
    FlicFile film;
    film.width = kWidth;
    film.height = kHeight;
    std::vector<std::uint8_t> rgb(768);
    for (int i = 0; i < 768; ++i) {
        rgb[i] = static_cast<std::uint8_t>(i * 5);
    }
    FlicPicture previous = scene(0);
    film.frames.push_back(
        {testing_support::colour256({{0, rgb}}), testing_support::byteRunChunk(previous)});
    for (int f = 1; f < kFrames; ++f) {
        FlicPicture next = scene(f / 2);
        film.frames.push_back({f % 60 == 0 ? testing_support::byteRunChunk(next)
                                           : testing_support::deltaFlcChunk(previous, next)});
        previous = std::move(next);
    }
    return film;
}

const std::string& filmPath() {
    static const std::string path = [] {
        const std::string at = (std::filesystem::temp_directory_path() / "filmbnch.flc").string();
        std::ofstream(at, std::ios::binary) << benchFilm().bytes();
        std::printf("film: %s (%d frames of %d x %d)\n", at.c_str(), kFrames, kWidth, kHeight);
        return at;
    }();
    return path;
}

// The film's frames as the player holds them: chunk bytes and chunk count.
struct Frame {
    std::vector<std::uint8_t> chunks;
    std::uint16_t count;
};

void decodeFramesInMemory(benchmark::State& state) {
    std::vector<Frame> frames;
    for (const testing_support::FlicFrame& frame : benchFilm().frames) {
        const std::string bytes = testing_support::frameBytes(frame);
        frames.push_back({std::vector<std::uint8_t>(bytes.begin() + 16, bytes.end()),
                          static_cast<std::uint16_t>(frame.size())});
    }
    NullDisplay display;
    platform::Vga vga(display);
    platform::ContextScope scope(platform::Context{.vga = &vga});
    engine::Screen screen;
    const engine::film::FilmArea area{screen.view(), 0, 0, kWidth, kHeight};
    for (auto _ : state) {
        for (const Frame& frame : frames) {
            engine::film::decodeFrame(frame.chunks.data(), frame.chunks.size(), frame.count, screen,
                                      area);
        }
        benchmark::DoNotOptimize(screen.view());
    }
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(decodeFramesInMemory)->Unit(benchmark::kMillisecond);

void playFilmFromFile(benchmark::State& state) {
    NullDisplay display;
    platform::Vga vga(display);
    platform::dos::FileSystem files;
    platform::ContextScope scope(platform::Context{.files = &files, .vga = &vga});
    engine::Screen screen;
    const engine::String path(filmPath().c_str());
    for (auto _ : state) {
        engine::FilmPlayer film(path, screen);
        film.playUnpaced();
        benchmark::DoNotOptimize(vga.frameBuffer());
    }
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(playFilmFromFile)->Unit(benchmark::kMillisecond);

// ffmpeg's own measure of its run ("-benchmark": utime + stime, its processor time), so that
// starting the process is not counted; it still includes opening the file and probing it.
void ffmpegDecodesTheSameFilm(benchmark::State& state) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const std::string command = "ffmpeg -nostdin -benchmark -i '" + filmPath() + "' -f null - 2>&1";
    for (auto _ : state) {
        FILE* output = popen(command.c_str(), "r");
        double seconds = -1;
        char line[512];
        while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
            const char* user = std::strstr(line, "utime=");
            const char* system = std::strstr(line, "stime=");
            if (user != nullptr && system != nullptr) {
                seconds = std::atof(user + 6) + std::atof(system + 6);
            }
        }
        if (output == nullptr || pclose(output) != 0 || seconds < 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(ffmpegDecodesTheSameFilm)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
