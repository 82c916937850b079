/*
 * Keeps one Voice per sample handle. gather() compares each handle's generation with its voice's,
 * drops the leftovers of a finished stream, creates or retunes the voice's speex resampler for the
 * sample's rate, and tops up the voice's backlog of raw bytes to what the next frames need.
 * render() turns those bytes into floats, runs them through the resampler into scratch_ and adds
 * them to the output. soundingGeneration carries a stream's generation while it still has sound to
 * render, and it is the field sounding() reads from other threads.
 */
#include "platform/sound/resampling_mixer.h"

#include <speex/speex_resampler.h>

#include <algorithm>

namespace platform::sound {

struct ResamplingMixer::Voice {
    SpeexResamplerState* resampler = nullptr;
    unsigned inputRate = kDefaultRate;
    std::uint64_t generation = 0;        // of the stream the voice plays; 0: none
    std::vector<std::uint8_t> incoming;  // gathered, not yet converted
    std::vector<float> pending;          // converted, not yet taken by the resampler
    // The first float the resampler has not yet taken. Taken floats are erased at the start of the
    // next render, not after every call.
    std::size_t pendingStart = 0;
    bool live = false;     // the table may hand over more of this stream
    bool flushed = false;  // the resampler's tail has been pushed out after the stream ended
    // Written by gather() and render() with release and read by sounding() with acquire.
    std::atomic<std::uint64_t> soundingGeneration{0};

    ~Voice() {
        if (resampler != nullptr) {
            speex_resampler_destroy(resampler);
        }
    }
    // Counts floats not yet taken and bytes not yet converted, flush zeros included.
    std::size_t waiting() const { return pending.size() - pendingStart + incoming.size(); }
};

ResamplingMixer::ResamplingMixer(unsigned outputRate, int handles, int quality)
    : outputRate_(outputRate), quality_(quality) {
    for (int i = 0; i < handles; ++i) {
        // voices_[i] serves sample i. Resamplers are made later, in gather(), once the sample's
        // rate is known.
        voices_.push_back(std::make_unique<Voice>());
    }
}

ResamplingMixer::~ResamplingMixer() = default;

void ResamplingMixer::gather(SampleTable& table, std::size_t frames) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = *voices_[i];
        const auto sample = static_cast<Sample>(i);
        const std::uint64_t generation = table.generation(sample);
        // A handle that is not allocated reports generation 0. Its voice is cleared, and render()
        // then skips it.
        if (generation != voice.generation) {
            // A new stream, or the old one ended or released: what is left of it is dropped.
            voice.generation = generation;
            voice.incoming.clear();
            voice.pending.clear();
            voice.pendingStart = 0;
            voice.flushed = false;
            voice.live = false;
            if (voice.resampler != nullptr) {
                speex_resampler_reset_mem(voice.resampler);
                // Clearing the filter's history keeps the old stream out of the new one, and
                // skipping zeros drops the filter's leading delay.
                speex_resampler_skip_zeros(voice.resampler);
            }
        }
        voice.live = table.playing(sample);
        if (!voice.live) {
            continue;
        }
        // The stream is playing again, so its end will need a fresh tail.
        voice.flushed = false;
        const unsigned rate = table.rate(sample);
        if (voice.resampler == nullptr || rate != voice.inputRate) {
            if (voice.resampler == nullptr) {
                int error = 0;
                voice.resampler = speex_resampler_init(1, rate, outputRate_, quality_, &error);
                // If the resampler cannot be made, the voice is silent this time. Its resampler is
                // still null, so the next gather() tries again.
                if (voice.resampler == nullptr) {
                    voice.live = false;
                    continue;
                }
                speex_resampler_skip_zeros(voice.resampler);
            } else {
                // Changing the rate keeps the filter's history, so a rate change in mid-stream
                // does not click.
                speex_resampler_set_rate(voice.resampler, rate, outputRate_);
            }
            voice.inputRate = rate;
        }
        const std::size_t needed =
            static_cast<std::size_t>(std::uint64_t{frames} * rate / outputRate_) + 2;
        const std::size_t have = voice.waiting();
        if (have < needed) {
            // Only the shortfall is taken, so the backlog does not grow from period to period.
            const std::size_t start = voice.incoming.size();
            voice.incoming.resize(start + needed - have);
            const std::size_t got =
                table.take(sample, voice.incoming.data() + start, needed - have);
            voice.incoming.resize(start + got);
        }
        // This is stored even when take() has just emptied the table and made the sample done, so
        // sampleStatus can keep reporting it playing until render() has output the bytes.
        voice.soundingGeneration.store(generation, std::memory_order_release);
    }
}

void ResamplingMixer::render(float* out, std::size_t frames) {
    // Only voices with a resampler and a stream contribute. The others leave their share at zero.
    std::fill(out, out + frames, 0.0f);
    scratch_.resize(frames);
    for (auto& voicePointer : voices_) {
        Voice& voice = *voicePointer;
        if (voice.resampler == nullptr || voice.generation == 0) {
            continue;
        }
        // Bytes become samples here, off the lock: 128 is silence.
        voice.pending.erase(
            voice.pending.begin(),
            voice.pending.begin() + static_cast<std::ptrdiff_t>(voice.pendingStart));
        voice.pendingStart = 0;
        for (const std::uint8_t byte : voice.incoming) {
            voice.pending.push_back((static_cast<float>(byte) - 128.0f) / 128.0f);
        }
        voice.incoming.clear();
        // The tail is pushed through once per stream, and only when something is left to push.
        if (!voice.live && !voice.flushed && !voice.pending.empty()) {
            // The stream is over: zeros push the last samples through the filter.
            voice.pending.insert(
                voice.pending.end(),
                static_cast<std::size_t>(speex_resampler_get_input_latency(voice.resampler)), 0.0f);
            voice.flushed = true;
        }
        std::size_t produced = 0;
        // One call may stop before taking all the input or filling the output, so the loop
        // repeats. It breaks when a call moves neither, to avoid spinning.
        while (produced < frames && voice.pendingStart < voice.pending.size()) {
            spx_uint32_t inLength =
                static_cast<spx_uint32_t>(voice.pending.size() - voice.pendingStart);
            spx_uint32_t outLength = static_cast<spx_uint32_t>(frames - produced);
            speex_resampler_process_float(voice.resampler, 0,
                                          voice.pending.data() + voice.pendingStart, &inLength,
                                          scratch_.data() + produced, &outLength);
            // The two lengths come back as the counts the resampler actually consumed and wrote.
            voice.pendingStart += inLength;
            produced += outLength;
            if (inLength == 0 && outLength == 0) {
                break;
            }
        }
        for (std::size_t i = 0; i < produced; ++i) {
            out[i] += scratch_[i];
        }
        // Cleared only once the stream has ended and its last float, tail included, has been
        // taken.
        if (!voice.live && voice.pendingStart >= voice.pending.size()) {
            voice.soundingGeneration.store(0, std::memory_order_release);
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // Clipping comes after all voices are summed, so overlapping loud samples clip together.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

bool ResamplingMixer::sounding(Sample sample, std::uint64_t generation) const {
    if (sample < 0 || static_cast<std::size_t>(sample) >= voices_.size() || generation == 0) {
        return false;
    }
    // An exact match is required, so a later stream on the same handle is never answered for by an
    // earlier one.
    return voices_[static_cast<std::size_t>(sample)]->soundingGeneration.load(
               std::memory_order_acquire) == generation;
}

}  // namespace platform::sound
