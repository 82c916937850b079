#include "platform/sound/sdl_sound_kit.h"

#include <SDL.h>

#include "platform/sound/resampling_mixer.h"
#include "platform/sound/sound_configuration.h"

namespace platform::sound {

namespace {

// About 11 ms a period at 48 000 Hz: short enough that a sound starts with its frame.
constexpr Uint16 kDeviceFrames = 512;
constexpr int kPreferredRate = 48000;

}  // namespace

std::vector<std::string> sdlOutputDevices() {
    std::vector<std::string> names;
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return names;
    }
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) {
            names.emplace_back(name);
        }
    }
    if (!started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return names;
}

SdlSoundKit::SdlSoundKit(dos::FileSystem& files, int handles) : files_(files), samples_(handles) {}

SdlSoundKit::~SdlSoundKit() {
    shutdown();
    stopAudio();
}

unsigned SdlSoundKit::outputRate() const {
    return mixer_ ? mixer_->outputRate() : 0;
}

void SdlSoundKit::audioCallback(void* self, std::uint8_t* stream, int length) {
    auto& kit = *static_cast<SdlSoundKit*>(self);
    const auto frames = static_cast<std::size_t>(length) / sizeof(float);
    {
        const std::lock_guard lock(kit.mutex_);
        kit.mixer_->gather(kit.samples_, frames);
    }
    kit.mixer_->render(reinterpret_cast<float*>(stream), frames);
}

bool SdlSoundKit::openDevice(const char* name) {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;  // SDL copies mono to every speaker itself
    wanted.samples = kDeviceFrames;
    wanted.callback = audioCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The rate is the device's own, so that SDL does no resampling of its own after ours.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(name, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return false;
    }
    device_ = device;
    mixer_ =
        std::make_unique<ResamplingMixer>(static_cast<unsigned>(obtained.freq), samples_.handles());
    return true;
}

void SdlSoundKit::startup() {}

int SdlSoundKit::installDigitalDriver(Driver& driver) {
    driver = kNoDriver;
    int refusal = 0;
    const auto configuration = configurationToInstall(files_, refusal);
    if (!configuration) {
        return refusal;
    }
    if (device_ != 0) {
        driver = 0;
        return install::installed;
    }
    if (!audioStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return install::driverFailed;
        }
        audioStarted_ = true;
    }
    // A device that is gone (a headset unplugged since the set-up) falls back to the default one.
    const bool opened =
        (!configuration->device.empty() && openDevice(configuration->device.c_str())) ||
        openDevice(nullptr);
    if (!opened) {
        shutdown();
        return install::driverFailed;
    }
    SDL_PauseAudioDevice(device_, 0);
    driver = 0;
    return install::installed;
}

std::int32_t SdlSoundKit::minimumBufferSize(Driver, unsigned, int) {
    return kMinimumBufferBytes;
}

Sample SdlSoundKit::allocateSample(Driver driver) {
    if (device_ == 0 || driver != 0) {
        return kNoSample;
    }
    const std::lock_guard lock(mutex_);
    return samples_.allocate();
}

void SdlSoundKit::initSample(Sample sample) {
    const std::lock_guard lock(mutex_);
    samples_.initialise(sample);
}

void SdlSoundKit::setSampleType(Sample sample, int format, unsigned flags) {
    const std::lock_guard lock(mutex_);
    samples_.setType(sample, format, flags);
}

void SdlSoundKit::setSamplePlaybackRate(Sample sample, unsigned rate) {
    const std::lock_guard lock(mutex_);
    samples_.setRate(sample, rate);
}

int SdlSoundKit::sampleStatus(Sample sample) {
    const std::lock_guard lock(mutex_);
    const int status = samples_.status(sample);
    if (status == status::done && mixer_ && mixer_->sounding(sample, samples_.generation(sample))) {
        return status::playing;
    }
    return status;
}

int SdlSoundKit::sampleBufferReady(Sample sample) {
    const std::lock_guard lock(mutex_);
    return samples_.bufferReady(sample);
}

void SdlSoundKit::loadSampleBuffer(Sample sample, int buffer, const void* data,
                                   std::uint32_t bytes) {
    const std::lock_guard lock(mutex_);
    samples_.load(sample, buffer, data, bytes);
}

void SdlSoundKit::endSample(Sample sample) {
    const std::lock_guard lock(mutex_);
    samples_.end(sample);
}

void SdlSoundKit::releaseSample(Sample sample) {
    const std::lock_guard lock(mutex_);
    samples_.release(sample);
}

void SdlSoundKit::shutdown() {
    const bool hadDevice = device_ != 0;
    if (hadDevice) {
        SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
        device_ = 0;
    }
    mixer_.reset();
    // After a start that found no device, audio stays started until the kit goes: stopping it
    // waits for SDL's device watcher, up to a tenth of a second on a machine without sound, and
    // the game shuts its sound down right after such a start, before its first frame.
    if (hadDevice) {
        stopAudio();
    }
    const std::lock_guard lock(mutex_);
    samples_.releaseAll();
}

void SdlSoundKit::stopAudio() {
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

}  // namespace platform::sound
