/*
 * Checks ResamplingMixer, which takes queued bytes from a SampleTable with gather and turns them
 * into floats at a device rate with render, one period per call pair. The first test plays a 5000
 * Hz tone at kDefaultRate and measures its length and the leftover mirror images at 48000 Hz. The
 * second shows that ending a sample makes the very next period exactly zero.
 */
#include "platform/sound/resampling_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace platform::sound {
namespace {

// The power of `signal` at `frequency` (Goertzel over a Hann window, so that the tone's own
// spread does not hide what is near it).
double powerAt(const std::vector<float>& signal, double frequency, double rate) {
    // Goertzel recursion: s0 = x + 2cos(w)*s1 - s2 over the Hann-weighted input. The final power
    // formula gives the squared magnitude at w, which is divided by n squared so that the result
    // does not grow with length.
    const double w = 2 * std::numbers::pi * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    const double n = static_cast<double>(signal.size());
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        const double s0 = signal[i] * hann + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return power / (n * n);
}

TEST(ResamplingMixer, AnElevenKilohertzToneReachesTheDeviceWithoutImagesAndWhole) {
    constexpr unsigned kOut = 48000;
    constexpr double kTone = 5000;  // near the top of what 11 025 Hz can carry
    SampleTable table(4);
    const Sample sample = table.allocate();
    // Each buffer holds half a second, and both are queued, for one second in all.
    std::vector<std::uint8_t> tone(kDefaultRate / 2);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<std::uint8_t>(
            std::lround(128 + 100 * std::sin(2 * std::numbers::pi * kTone * i / kDefaultRate)));
    }
    table.load(sample, 0, tone.data(), static_cast<std::uint32_t>(tone.size()));
    table.load(sample, 1, tone.data(), static_cast<std::uint32_t>(tone.size()));
    table.load(sample, 0, nullptr, 0);  // no: buffer 0 is still queued
    ASSERT_EQ(table.bufferReady(sample), -1);

    ResamplingMixer mixer(kOut, table.handles());
    std::vector<float> out;
    std::vector<float> period(512);
    bool sawDoneWhileSounding = false;
    // 200 periods of 512 floats cover over two seconds at 48000 Hz, enough for the whole second
    // and the filter's tail. Seeing done while still sounding shows the mixer keeps playing bytes
    // it has already gathered after the table has none left.
    for (int i = 0; i < 200; ++i) {
        mixer.gather(table, period.size());
        mixer.render(period.data(), period.size());
        out.insert(out.end(), period.begin(), period.end());
        sawDoneWhileSounding |= table.status(sample) == status::done &&
                                mixer.sounding(sample, table.generation(sample));
    }
    EXPECT_TRUE(sawDoneWhileSounding) << "the last bytes are heard after the table is done";
    EXPECT_FALSE(mixer.sounding(sample, table.generation(sample)));

    // One second of sound lasts one second at the device, give or take the filter's tail.
    std::size_t last = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::fabs(out[i]) > 1e-3f) {
            last = i;
        }
    }
    EXPECT_NEAR(static_cast<double>(last), kOut, 100);

    // Skips the first 2000 values and stops well before 48000, so the start and end transients
    // stay out of the measurement.
    const std::vector<float> steady(out.begin() + 2000, out.begin() + 40000);
    const double tonePower = powerAt(steady, kTone, kOut);
    EXPECT_GT(tonePower, 0.02);
    // The mirror images around 11 025 Hz and its multiples: more than 60 dB down.
    double worst = -1000;
    // With a 5000 Hz tone and an 11025 Hz source rate, the images lie at 6025, 16025 and 17050 Hz.
    for (const double image :
         {kDefaultRate - kTone, kDefaultRate + kTone, 2 * kDefaultRate - kTone}) {
        const double level = 10 * std::log10(powerAt(steady, image, kOut) / tonePower);
        EXPECT_LT(level, -60) << image << " Hz";
        worst = std::max(worst, level);
    }
    std::printf("strongest image: %.1f dB below the tone\n", -worst);
}

TEST(ResamplingMixer, AnEndedSampleFallsSilentAtOnce) {
    SampleTable table(1);
    const Sample sample = table.allocate();
    const std::vector<std::uint8_t> loud(20000, 255);
    table.load(sample, 0, loud.data(), 20000);
    ResamplingMixer mixer(44100, 1);
    std::vector<float> period(256);
    for (int i = 0; i < 2; ++i) {
        mixer.gather(table, period.size());
        mixer.render(period.data(), period.size());
    }
    // 255 bytes give close to full scale once the first period's start-up has passed.
    EXPECT_GT(period[128], 0.9f);
    table.end(sample);
    // After end the next period is exact zeros, with no tail, unlike the natural finish in the
    // test above.
    mixer.gather(table, period.size());
    mixer.render(period.data(), period.size());
    for (const float value : period) {
        ASSERT_EQ(value, 0.0f);
    }
}

}  // namespace
}  // namespace platform::sound
