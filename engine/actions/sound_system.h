#pragma once
// Sound effects and voices: `.RAW` files (8-bit unsigned mono, 11 025 bytes a second, no header)
// streamed from disk through the sound kit in two alternating buffers per channel, on four
// channels. An effect plays only on a free channel; a voice may take the channel of the
// lowest-numbered effect when all four are busy.

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/string.h"
#include "platform/sound/sound_kit.h"

namespace platform::dos {
class FileSystem;
}

namespace engine {

struct SoundChannel {
    enum State : std::uint8_t { kIdle = 0, kStarting = 1, kStreaming = 2 };

    String path;  // the file playing; empty once released
    platform::sound::Sample sample = platform::sound::kNoSample;
    std::array<std::vector<std::uint8_t>, 2> buffers;
    int file = -1;
    std::int32_t bufferSize = 0;
    std::uint8_t state = kIdle;
    std::int32_t isVoice = 0;

    bool busy() const { return state != kIdle; }
};

class SoundSystem {
  public:
    static constexpr int kChannels = 4;
    static constexpr std::uint16_t kRate = 11025;
    static constexpr std::int32_t kSmallestBuffer = 40000;
    static constexpr int kExitNoSetup = 255;

    // Starts the kit and installs its driver. Without "DIG.INI" the game cannot go on: text mode,
    // the set-up message, exit code 255. A driver that fails (or no kit at all) leaves sound off
    // for the run.
    SoundSystem(platform::sound::SoundKit* kit, platform::dos::FileSystem* files);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    void play(const String& path, int isVoice);
    void stop(const String& path);
    int isPlaying(const String& path) const;
    void stopAll();
    // Moves every channel's streaming on; once per frame and once per film frame.
    void service();
    void shutDown();
    // Lets go of a kit and a file layer that are gone, touching neither.
    void abandon();

    int enabled() const { return enabled_; }
    std::int32_t bufferSize() const { return bufferSize_; }
    const SoundChannel& channel(int index) const {
        return channels_[static_cast<std::size_t>(index)];
    }

  private:
    void startChannel(SoundChannel& channel, const String& path, int isVoice);
    void feed(SoundChannel& channel);
    void release(SoundChannel& channel);
    const SoundChannel* holding(const String& path) const;
    void nameIfMissing(const String& path);

    platform::sound::SoundKit* kit_;
    platform::dos::FileSystem* files_;
    platform::sound::Driver driver_ = platform::sound::kNoDriver;
    int enabled_ = 1;
    std::array<SoundChannel, kChannels> channels_;
    std::int32_t use16Bit_ = 0;
    std::int32_t stereo_ = 0;
    std::uint16_t rate_ = kRate;
    std::int32_t bufferSize_ = 0;
    std::int32_t format_ = 0;
    std::set<std::string> lookedFor_;  // sounds a silent game has looked for, for nameIfMissing
};

// Told each time a sound starts, with the path it is played from; also when the game runs
// silently, where the sound starts without being heard. A sound already playing, or one for which
// no channel is free, does not start. Nothing in the game reads it: the host may show what a
// player cannot hear.
using SoundStartObserver = std::function<void(const String& path)>;
void setSoundStartObserver(SoundStartObserver observer);

// The process's sound system, started on the first call on the platform's sound kit (a program
// that installs another kit gets a system of its own on it).
SoundSystem& soundSystem();
// Shuts the process's sound system down and destroys it; a program calls it before its sound kit
// goes away.
void endSoundSystem();

}  // namespace engine
