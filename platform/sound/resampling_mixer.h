#pragma once
// Mixes the playing samples of a SampleTable at the output device's rate. Each sample has its own
// band-limited resampler (speexdsp), so an 11 025 Hz sample reaches a 48 000 Hz device without
// the mirror images of its spectrum that plain interpolation leaves audible at so low a rate.
//
// Mixing is split so that a lock on the table is held only to copy bytes: gather() runs under
// the caller's lock and takes what the next frames need; render() converts, resamples and adds
// without it. Both run on the audio thread; sounding() may be asked from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/sample_table.h"

namespace platform::sound {

// speexdsp's scale runs from 0 to 10; 8 keeps the images of an 11 025 Hz sample far below
// hearing at a small fraction of one core (see bench/sound_mix_bench).
inline constexpr int kResamplerQuality = 8;

class ResamplingMixer {
  public:
    ResamplingMixer(unsigned outputRate, int handles, int quality = kResamplerQuality);
    ~ResamplingMixer();
    ResamplingMixer(const ResamplingMixer&) = delete;
    ResamplingMixer& operator=(const ResamplingMixer&) = delete;

    unsigned outputRate() const { return outputRate_; }
    // Under the table's lock: takes from every playing sample what `frames` output frames need.
    void gather(SampleTable& table, std::size_t frames);
    // Without the lock: writes `frames` mono frames of the mix to `out`, clipped to [-1, 1].
    void render(float* out, std::size_t frames);
    // True while the stream of `generation` still has sound in the mixer that has not been
    // rendered: the table may call a sample done a moment before its last bytes are heard.
    bool sounding(Sample sample, std::uint64_t generation) const;

  private:
    struct Voice;
    std::vector<std::unique_ptr<Voice>> voices_;
    unsigned outputRate_;
    int quality_;
    std::vector<float> scratch_;
};

}  // namespace platform::sound
