// What one frame of looking around costs: restoring the visible strips from the clean copy,
// composing the window and the cursor, presenting into the frame buffer, and what the window then
// does with the frame: finding the rows that changed since the frame on screen (turning, the 168
// rows of the view), converting them to the window's 32-bit pixels and keeping them as shown.
// Side by side: a plain copy of the same number of bytes (the whole frame's 32-bit pixels
// included), the floor any way of drawing the frame must pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/state/screen.h"
#include "engine/state/strip.h"
#include "platform/context.h"
#include "platform/sdl/changed_rows.h"
#include "platform/sdl/palette_lookup.h"
#include "platform/video/vga.h"

namespace {

class NullDisplay : public platform::Display {
  public:
    void modeChanged(const platform::Vga&) override {}
    void retrace(const platform::Vga&) override {}
};

// Bytes one frame moves: 11 strips of 168 x 32, the 320 x 168 window, the view into the frame
// buffer, and the 64 000 pixels read for conversion (written as 4 bytes each).
constexpr std::size_t kStripBytes = 11 * 168 * 32;
constexpr std::size_t kWindowBytes = 320 * 168;
constexpr std::size_t kFrameBytes = 320 * 200;

struct FrameScene {
    FrameScene() : panorama(engine::kPanoramaRows, engine::kPanoramaWidth), vga(display) {
        for (std::uint32_t r = 0; r < panorama.rows(); ++r) {
            for (std::uint32_t c = 0; c < panorama.columns(); ++c) {
                panorama.at(r, c) = static_cast<std::uint8_t>(r * 7 + c * 3);
            }
        }
        for (int i = 0; i < engine::kStripCount; ++i) {
            engine::snapshotStrip(panorama, strips, i);
        }
        cursor.width = cursor.height = 16;
        cursor.hotSpotColumn = cursor.hotSpotRow = 8;
        cursor.pixels = engine::Buffer<std::uint8_t>(256);
        for (std::uint32_t i = 0; i < 256; ++i) {
            cursor.pixels[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : i);
        }
        for (int i = 0; i < 768; ++i) {
            vga.writeDacData(static_cast<std::uint8_t>(i % 64));
        }
        pixels.resize(kFrameBytes);
        shown.resize(kFrameBytes);
    }

    engine::Matrix panorama;
    engine::StripSet strips;
    engine::Icon cursor;
    NullDisplay display;
    platform::Vga vga;
    platform::sdl::PaletteLookup lookup;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> shown;  // the frame the window shows
};

void frameWork(benchmark::State& state) {
    FrameScene scene;
    platform::ContextScope scope(platform::Context{.vga = &scene.vga});
    engine::Screen screen;
    std::uint16_t bearing = 0;
    for (auto _ : state) {
        bearing = static_cast<std::uint16_t>((bearing + 7) % engine::kPanoramaWidth);
        engine::restoreVisibleStrips(scene.panorama, scene.strips, bearing);
        screen.compose(scene.panorama, bearing, 84, scene.cursor);
        const std::uint8_t* frame = scene.vga.frameBuffer();
        scene.lookup.update(scene.vga.dac());
        const platform::sdl::RowBand band = platform::sdl::changedRows(scene.shown.data(), frame);
        const std::size_t offset = static_cast<std::size_t>(band.first) * 320;
        scene.lookup.convert(frame, scene.pixels.data() + offset, 320 * 4, band.first, band.count);
        std::copy_n(frame + offset, static_cast<std::size_t>(band.count) * 320,
                    scene.shown.begin() + static_cast<std::ptrdiff_t>(offset));
        benchmark::DoNotOptimize(scene.pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(
                                                     kStripBytes + 2 * kWindowBytes + kFrameBytes));
}
BENCHMARK(frameWork);

// The conversion alone, a whole frame: the portable table look-up (0) and the wide one (1).
void paletteConversion(benchmark::State& state) {
    FrameScene scene;
    const auto method = state.range(0) == 0 ? platform::sdl::PaletteLookup::Method::kPortable
                                            : platform::sdl::PaletteLookup::Method::kWide;
    if (method == platform::sdl::PaletteLookup::Method::kWide &&
        !platform::sdl::PaletteLookup::wideAvailable()) {
        state.SkipWithError("this processor has no AVX-512 VBMI");
        return;
    }
    scene.lookup.update(scene.vga.dac());
    for (auto _ : state) {
        scene.lookup.convertWith(method, scene.vga.frameBuffer(), scene.pixels.data(), 320 * 4, 0,
                                 200);
        benchmark::DoNotOptimize(scene.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(paletteConversion)->Arg(0)->Arg(1);

void plainCopyOfTheSameBytes(benchmark::State& state) {
    const std::size_t bytes = kStripBytes + 2 * kWindowBytes + kFrameBytes * 4;
    std::vector<std::uint8_t> from(bytes, 1);
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(
                                                     kStripBytes + 2 * kWindowBytes + kFrameBytes));
}
BENCHMARK(plainCopyOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
