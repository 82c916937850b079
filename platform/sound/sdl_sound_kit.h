#pragma once
// The sound kit on the host's audio: one SDL2 output device, opened from "DIG.INI", into which
// every playing sample is mixed on SDL's audio thread. The game's calls and the audio thread share
// the sample table under one lock, which the audio thread holds only to copy bytes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/sample_table.h"
#include "platform/sound/sound_kit.h"

namespace platform::dos {
class FileSystem;
}

namespace platform::sound {

class ResamplingMixer;

struct SoundConfiguration;

// The output devices SDL2 offers, for the set-up; empty when the audio system cannot start.
std::vector<std::string> sdlOutputDevices();

// Opens the output `configuration` names the way the game does (a named device that fails falls
// back to the default one) and closes it again at once. "" when the named device opens; else one
// sentence for the terminal saying which device failed and why, and whether the default device
// stands in for it or there is no sound.
// `silent` is set when no device opened.
std::string checkSdlOutput(const SoundConfiguration& configuration, bool& silent);

class SdlSoundKit final : public SoundKit {
  public:
    // "DIG.INI" is looked for in the current directory of `files`.
    explicit SdlSoundKit(dos::FileSystem& files, int handles = 16);
    ~SdlSoundKit() override;
    SdlSoundKit(const SdlSoundKit&) = delete;
    SdlSoundKit& operator=(const SdlSoundKit&) = delete;

    // The rate the device plays at, once installed.
    unsigned outputRate() const;

    // The player's volume, 0 (silent) to 100 (the game's own mix); out-of-range levels are taken
    // as the nearest end. It applies to what is playing at once.
    void setLevel(int level);
    int level() const { return level_.load(); }
    // What the output is multiplied by at `level`: a level's steps sound about even to the ear,
    // rather than the top ones changing little and the bottom ones a lot.
    static float gain(int level);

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
    void stopAudio();
    static void audioCallback(void* kit, std::uint8_t* stream, int length);

    dos::FileSystem& files_;
    std::mutex mutex_;
    SampleTable samples_;
    std::unique_ptr<ResamplingMixer> mixer_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
    std::atomic<int> level_{100};
};

}  // namespace platform::sound
