/*
 * Plays the sample table against the clock with no device behind it. Nearly every call first mixes
 * each frame from the last one mixed up to the clock's present, so buffers free and samples end at
 * the clock's time and not when someone asks. Mixing runs in chunks of kChunk frames. Each playing
 * sample adds its bytes, centred on 128 and widened to 16 bits, into a 32-bit sum, which is
 * clipped and handed to the sink when one is set. mixed_ counts the frames mixed since clock 0 and
 * only grows, so catching up twice at the same moment mixes nothing the second time.
 */
#include "platform/sound/headless_sound_kit.h"

#include <algorithm>
#include <array>

#include "platform/clock/clock.h"
#include "platform/sound/sound_configuration.h"

namespace platform::sound {

namespace {

constexpr std::size_t kChunk = 1024;

}  // namespace

HeadlessSoundKit::HeadlessSoundKit(Clock& clock, dos::FileSystem& files, int handles)
    : clock_(clock), files_(files), samples_(handles), phases_(samples_.handles(), 0) {}

std::uint64_t HeadlessSoundKit::frameAt(std::uint32_t hundredths) {
    // For example, 150 hundredths gives 150 × 11025 / 100 = 16537 frames, with the .5 dropped. The
    // 64-bit product keeps clock values past about 389 000 hundredths from overflowing.
    return std::uint64_t{hundredths} * kMixRate / 100;
}

void HeadlessSoundKit::catchUp() {
    mixUntil(frameAt(clock_.hundredths()));
}

void HeadlessSoundKit::addSample(Sample sample, std::int32_t* mix, std::size_t count) {
    std::array<std::uint8_t, kChunk> bytes;
    const unsigned rate = samples_.rate(sample);
    if (rate == kMixRate) {
        // At the mix rate each byte fills one frame. take() may return fewer than `count` bytes
        // when the sample runs dry, and the frames after that are left as they were.
        const std::size_t got = samples_.take(sample, bytes.data(), count);
        for (std::size_t i = 0; i < got; ++i) {
            // 128 is silence, and × 256 maps 0..255 onto -32768..32512.
            mix[i] += (bytes[i] - 128) * 256;
        }
        return;
    }
    // Another rate: each frame holds the byte most recently reached, which keeps the timing exact.
    std::uint32_t& phase = phases_[static_cast<std::size_t>(sample)];
    std::uint8_t current = 128;
    // The loop stops once take() has made the sample done, leaving the remaining frames untouched.
    for (std::size_t i = 0; i < count && samples_.playing(sample); ++i) {
        phase += rate;
        // When the buffers run dry, take() returns 0 and phase stays at or above kMixRate, so the
        // next frame tries again.
        while (phase >= kMixRate && samples_.take(sample, &current, 1) == 1) {
            phase -= kMixRate;
        }
        mix[i] += (current - 128) * 256;
    }
}

void HeadlessSoundKit::mixUntil(std::uint64_t frame) {
    std::array<std::int32_t, kChunk> mix;
    std::array<std::int16_t, kChunk> out;
    while (mixed_ < frame) {
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(frame - mixed_, kChunk));
        mix.fill(0);
        for (Sample s = 0; s < samples_.handles(); ++s) {
            if (samples_.playing(s)) {
                addSample(s, mix.data(), count);
            }
        }
        // Without a sink the mixing still runs, because it is what frees buffers and ends samples
        // in the table.
        if (sink_) {
            for (std::size_t i = 0; i < count; ++i) {
                // Samples add up past 16 bits: two at 32512 make 65024, which is clipped to 32767.
                out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
            }
            sink_(out.data(), count);
        }
        mixed_ += count;
    }
}

void HeadlessSoundKit::startup() {
    catchUp();
}

int HeadlessSoundKit::installDigitalDriver(Driver& driver) {
    driver = kNoDriver;
    int refusal = 0;
    const auto configuration = configurationToInstall(files_, refusal);
    if (!configuration) {
        return refusal;
    }
    // The headless device stands in for whichever device the set-up names.
    catchUp();
    installed_ = true;
    // 0 is the only driver; allocateSample refuses any other.
    driver = 0;
    return install::installed;
}

std::int32_t HeadlessSoundKit::minimumBufferSize(Driver, unsigned, int) {
    return kMinimumBufferBytes;
}

Sample HeadlessSoundKit::allocateSample(Driver driver) {
    catchUp();
    if (!installed_ || driver != 0) {
        return kNoSample;
    }
    const Sample sample = samples_.allocate();
    if (sample != kNoSample) {
        // A reused handle starts without the fraction left over from the previous stream.
        phases_[static_cast<std::size_t>(sample)] = 0;
    }
    return sample;
}

void HeadlessSoundKit::initSample(Sample sample) {
    catchUp();
    samples_.initialise(sample);
}

void HeadlessSoundKit::setSampleType(Sample sample, int format, unsigned flags) {
    // There is no catch-up here because the table records nothing for a type.
    samples_.setType(sample, format, flags);
}

void HeadlessSoundKit::setSamplePlaybackRate(Sample sample, unsigned rate) {
    catchUp();
    samples_.setRate(sample, rate);
}

int HeadlessSoundKit::sampleStatus(Sample sample) {
    catchUp();
    return samples_.status(sample);
}

int HeadlessSoundKit::sampleBufferReady(Sample sample) {
    catchUp();
    return samples_.bufferReady(sample);
}

void HeadlessSoundKit::loadSampleBuffer(Sample sample, int buffer, const void* data,
                                        std::uint32_t bytes) {
    catchUp();
    samples_.load(sample, buffer, data, bytes);
}

void HeadlessSoundKit::endSample(Sample sample) {
    catchUp();
    samples_.end(sample);
}

void HeadlessSoundKit::releaseSample(Sample sample) {
    catchUp();
    samples_.release(sample);
}

void HeadlessSoundKit::shutdown() {
    // Sound played up to now still reaches the sink before the samples go. mixed_ is kept, so
    // later mixing continues on the same timeline.
    catchUp();
    samples_.releaseAll();
    installed_ = false;
}

}  // namespace platform::sound
