#pragma once
// The sound kit on the virtual clock: nothing is heard, but every sample is played against the
// clock at 11 025 frames a second, so that a buffer becomes free and a sample ends at exactly the
// moment it would on a sound card. Whatever is mixed can be handed to a sink (a WAV file).
// Playing is lazy: every call first catches up with the clock.

#include <cstdint>
#include <functional>

#include "platform/sound/sample_table.h"
#include "platform/sound/sound_kit.h"

namespace platform {
class Clock;
namespace dos {
class FileSystem;
}
}  // namespace platform

namespace platform::sound {

class HeadlessSoundKit final : public SoundKit {
  public:
    static constexpr unsigned kMixRate = kDefaultRate;
    // Receives the mixed sound in order: signed 16-bit mono frames at kMixRate, from clock 0 on.
    using Sink = std::function<void(const std::int16_t* frames, std::size_t count)>;

    // "DIG.INI" is looked for in the current directory of `files`.
    HeadlessSoundKit(Clock& clock, dos::FileSystem& files, int handles = 16);

    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Mixes up to the clock's present.
    void catchUp();
    // The mix frame that corresponds to a clock time in hundredths of a second.
    static std::uint64_t frameAt(std::uint32_t hundredths);
    std::uint64_t mixedFrames() const { return mixed_; }

    void startup() override;
    int installDigitalDriver(Driver& driver) override;
    std::int32_t minimumBufferSize(Driver driver, unsigned rate, int format) override;
    Sample allocateSample(Driver driver) override;
    void initSample(Sample sample) override;
    void setSampleType(Sample sample, int format, unsigned flags) override;
    void setSamplePlaybackRate(Sample sample, unsigned rate) override;
    int sampleStatus(Sample sample) override;
    int sampleBufferReady(Sample sample) override;
    void loadSampleBuffer(Sample sample, int buffer, const void* data,
                          std::uint32_t bytes) override;
    void endSample(Sample sample) override;
    void releaseSample(Sample sample) override;
    void shutdown() override;

  private:
    void mixUntil(std::uint64_t frame);
    // One sample's contribution to `count` frames, added to `mix`.
    void addSample(Sample sample, std::int32_t* mix, std::size_t count);

    Clock& clock_;
    dos::FileSystem& files_;
    SampleTable samples_;
    std::vector<std::uint32_t> phases_;  // per sample, for rates other than kMixRate
    bool installed_ = false;
    std::uint64_t mixed_ = 0;
    Sink sink_;
};

}  // namespace platform::sound
