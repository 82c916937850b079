#include "platform/sound/sdl_sound_kit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/console/console.h"
#include "platform/sdl/quiet_libraries.h"
#include "platform/sound/resampling_mixer.h"
#include "platform/sound/sound_configuration.h"

namespace platform::sound {

namespace {

// About 11 ms a period at 48 000 Hz: short enough that a sound starts with its frame.
constexpr Uint16 kDeviceFrames = 512;
constexpr int kPreferredRate = 48000;

std::string deviceWords(const std::string& name) {
    return name.empty() ? "the system's default sound device" : "the sound device \"" + name + "\"";
}

// SDL's reason for a failure, as a phrase within our sentence.
std::string sdlReason() {
    std::string reason = SDL_GetError();
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

// An open device and the rate it plays at, or none.
struct OpenedOutput {
    SDL_AudioDeviceID device = 0;
    unsigned rate = 0;
};

// Opens the device named `name` (empty: the default device), else the default device. `failure`
// is "" when the first choice opened, else says in words what failed.
OpenedOutput openOutput(const std::string& name, SDL_AudioSpec wanted, std::string& failure) {
    // The libraries behind SDL print their own account of a missing card; `failure` is ours.
    const platform::sdl::QuietLibraries quiet(platform::sdl::QuietLibraries::For::sound);
    const auto open = [&](const char* device, std::string& why) {
        SDL_AudioSpec obtained{};
        // The rate is the device's own, so that SDL does no resampling of its own after ours.
        const SDL_AudioDeviceID opened =
            SDL_OpenAudioDevice(device, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (opened == 0) {
            why = sdlReason();
            return OpenedOutput{};
        }
        return OpenedOutput{opened, static_cast<unsigned>(obtained.freq)};
    };
    failure.clear();
    std::string namedWhy;
    // A device that is gone (a headset unplugged since the set-up) falls back to the default one.
    if (!name.empty()) {
        if (const OpenedOutput output = open(name.c_str(), namedWhy); output.device != 0) {
            return output;
        }
    }
    std::string defaultWhy;
    const OpenedOutput output = open(nullptr, defaultWhy);
    if (name.empty()) {
        if (output.device == 0) {
            failure = deviceWords(name) + " cannot be opened (" + defaultWhy + ")";
        }
    } else if (output.device != 0) {
        failure = deviceWords(name) + " cannot be opened (" + namedWhy +
                  "); the system's default device stands in for it";
    } else {
        failure = "neither " + deviceWords(name) + " (" + namedWhy +
                  ") nor the system's default one (" + defaultWhy + ") can be opened";
    }
    return output;
}

SDL_AudioSpec wantedSpec(SDL_AudioCallback callback, void* userdata) {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;  // SDL copies mono to every speaker itself
    wanted.samples = kDeviceFrames;
    wanted.callback = callback;
    wanted.userdata = userdata;
    return wanted;
}

bool startAudio(std::string& failure) {
    const platform::sdl::QuietLibraries quiet(platform::sdl::QuietLibraries::For::sound);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = "the audio system cannot start (" + sdlReason() + ")";
        return false;
    }
    return true;
}

void silence(void*, std::uint8_t* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
}

}  // namespace

std::vector<std::string> sdlOutputDevices() {
    std::vector<std::string> names;
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::string failure;
    if (!started && !startAudio(failure)) {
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

std::string checkSdlOutput(const SoundConfiguration& configuration, bool& silent) {
    silent = true;
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::string failure;
    if (!started && !startAudio(failure)) {
        return failure;
    }
    const OpenedOutput output =
        openOutput(configuration.device, wantedSpec(silence, nullptr), failure);
    if (output.device != 0) {
        silent = false;
        SDL_CloseAudioDevice(output.device);
    }
    if (!started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return failure;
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
    auto* out = reinterpret_cast<float*>(stream);
    kit.mixer_->render(out, frames);
    if (const float gain = SdlSoundKit::gain(kit.level_.load()); gain != 1.0f) {
        std::transform(out, out + frames, out, [gain](float value) { return value * gain; });
    }
}

void SdlSoundKit::setLevel(int level) {
    level_.store(std::clamp(level, 0, 100));
}

float SdlSoundKit::gain(int level) {
    // A square law: half way is a quarter of the amplitude (-12 dB), so that the lower steps
    // still change what is heard, as the ear expects of a volume control.
    const float fraction = static_cast<float>(std::clamp(level, 0, 100)) / 100.0f;
    return fraction * fraction;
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
    // One line of ours for a start without sound; the game itself never says so.
    std::string failure;
    if (!audioStarted_) {
        if (!startAudio(failure)) {
            reportProblem("vrama: no sound: " + failure + "; the game runs silently");
            return install::driverFailed;
        }
        audioStarted_ = true;
    }
    const OpenedOutput output =
        openOutput(configuration->device, wantedSpec(audioCallback, this), failure);
    if (output.device == 0) {
        reportProblem("vrama: no sound: " + failure + "; the game runs silently");
        shutdown();
        return install::driverFailed;
    }
    if (!failure.empty()) {
        reportProblem("vrama: " + failure);
    }
    device_ = output.device;
    mixer_ = std::make_unique<ResamplingMixer>(output.rate, samples_.handles());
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
