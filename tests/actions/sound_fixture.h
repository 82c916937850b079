#pragma once
// A game's sound on the headless machine: the headless sound kit on the virtual clock, seen
// through a kit that records what the sound system asks of it, "DIG.INI" on drive C: and `.RAW`
// files in C:\INST.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/sound_system.h"
#include "platform/sound/headless_sound_kit.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

// Forwards every call to the headless kit and keeps a log of the buffer loads.
class RecordingKit final : public platform::sound::SoundKit {
  public:
    struct Load {
        platform::sound::Sample sample;
        int buffer;
        std::uint32_t bytes;
        bool operator==(const Load&) const = default;
    };

    explicit RecordingKit(platform::sound::HeadlessSoundKit& kit) : kit_(kit) {}

    std::vector<Load> loads;
    int samplesHeld = 0;  // allocated and not yet released

    void startup() override { kit_.startup(); }
    int installDigitalDriver(platform::sound::Driver& driver) override {
        return kit_.installDigitalDriver(driver);
    }
    std::int32_t minimumBufferSize(platform::sound::Driver driver, unsigned rate,
                                   int format) override {
        return kit_.minimumBufferSize(driver, rate, format);
    }
    platform::sound::Sample allocateSample(platform::sound::Driver driver) override {
        const auto sample = kit_.allocateSample(driver);
        samplesHeld += sample != platform::sound::kNoSample ? 1 : 0;
        return sample;
    }
    void initSample(platform::sound::Sample s) override { kit_.initSample(s); }
    void setSampleType(platform::sound::Sample s, int format, unsigned flags) override {
        kit_.setSampleType(s, format, flags);
    }
    void setSamplePlaybackRate(platform::sound::Sample s, unsigned rate) override {
        kit_.setSamplePlaybackRate(s, rate);
    }
    int sampleStatus(platform::sound::Sample s) override { return kit_.sampleStatus(s); }
    int sampleBufferReady(platform::sound::Sample s) override { return kit_.sampleBufferReady(s); }
    void loadSampleBuffer(platform::sound::Sample s, int buffer, const void* data,
                          std::uint32_t bytes) override {
        loads.push_back({s, buffer, bytes});
        kit_.loadSampleBuffer(s, buffer, data, bytes);
    }
    void endSample(platform::sound::Sample s) override { kit_.endSample(s); }
    void releaseSample(platform::sound::Sample s) override {
        samplesHeld -= kit_.sampleStatus(s) != platform::sound::status::free ? 1 : 0;
        kit_.releaseSample(s);
    }
    void shutdown() override { kit_.shutdown(); }

  private:
    platform::sound::HeadlessSoundKit& kit_;
};

class SoundFixture : public GameFixture {
  protected:
    // `handles`: how many samples the kit can give out.
    explicit SoundFixture(int handles = 16);
    ~SoundFixture() override;

    // A sound of `bytes` bytes, every one `value`, as INST/<name>.RAW.
    void writeSound(const std::string& name, std::size_t bytes, std::uint8_t value = 200);
    static engine::String path(const std::string& name);
    // The process's sound system on this fixture's kit.
    engine::SoundSystem& sound() { return engine::soundSystem(); }
    // One frame of the game's loop as far as sound goes: service, then 6 hundredths pass.
    void frame();

    platform::sound::HeadlessSoundKit headless;
    RecordingKit kit{headless};
    std::vector<std::int16_t> mixed;  // everything the headless kit mixed, from clock 0
};

}  // namespace testing_support
