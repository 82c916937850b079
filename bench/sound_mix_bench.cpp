// What mixing costs: one second of sound on four channels of 11 025 Hz, resampled to a 48 000 Hz
// device in the audio thread's 512-frame periods, at three resampler qualities. One iteration is
// one second of sound: its time in milliseconds, divided by 10, is the share of one core in per
// cent.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sound/resampling_mixer.h"
#include "platform/sound/sample_table.h"

namespace {

using namespace platform::sound;

constexpr int kChannels = 4;
constexpr std::uint32_t kBufferBytes = 40000;

std::vector<std::uint8_t> noise() {
    std::vector<std::uint8_t> bytes(kBufferBytes);
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Keeps every channel's two buffers full, as the game's service does.
void refill(SampleTable& table, const std::vector<std::uint8_t>& bytes) {
    for (Sample s = 0; s < kChannels; ++s) {
        for (int buffer = table.bufferReady(s); buffer >= 0; buffer = table.bufferReady(s)) {
            table.load(s, buffer, bytes.data(), kBufferBytes);
        }
    }
}

void BM_ResampledMixPerSecondOfSound(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    constexpr unsigned kDeviceRate = 48000;
    constexpr std::size_t kPeriod = 512;
    const auto bytes = noise();
    SampleTable table(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        table.allocate();
    }
    ResamplingMixer mixer(kDeviceRate, kChannels, quality);
    std::vector<float> out(kPeriod);
    for (auto _ : state) {
        for (std::size_t frames = 0; frames < kDeviceRate; frames += kPeriod) {
            refill(table, bytes);
            mixer.gather(table, kPeriod);
            mixer.render(out.data(), kPeriod);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampledMixPerSecondOfSound)->Arg(5)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
