/*
 * Streams raw sound files through a fixed set of channels on the platform's sound kit.
 * soundSystem() creates the process's single SoundSystem on first use and rebuilds it whenever the
 * context's kit changes. play claims a free channel, or for a voice one that an effect holds, and
 * startChannel opens the file and a sample. service, called again and again, moves each channel
 * through idle, starting and streaming, refilling its two buffers from the file until the kit
 * reports the sample finished. Without a kit, files or a driver the system is disabled, and play
 * only reports the sound and names a missing file.
 */
#include "engine/actions/sound_system.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/missing_file_reporter.h"
#include "platform/video/vga.h"

namespace engine {

namespace sound = platform::sound;

namespace {

// Reached only when the kit finds no driver configuration. It switches back to text mode so the
// message can be read, then ends the process with kExitNoSetup.
[[noreturn]] void missingSetup() {
    platform::Context& services = platform::context();
    if (services.vga != nullptr) {
        services.vga->setMode(platform::kModeText);
    }
    if (services.console != nullptr) {
        services.console->write(
            "error: run SETSOUND.EXE to select an appropriate digital audio driver\n");
    }
    std::exit(SoundSystem::kExitNoSetup);
}

// A function-local static, built on its first use.
SoundStartObserver& soundStartObserver() {
    static SoundStartObserver observer;
    return observer;
}

// Tells the observer of every sound start, whether or not the system is enabled; an empty observer
// is skipped.
void reportStart(const String& path) {
    if (const SoundStartObserver& observer = soundStartObserver()) {
        observer(path);
    }
}

}  // namespace

void setSoundStartObserver(SoundStartObserver observer) {
    soundStartObserver() = std::move(observer);
}

SoundSystem::SoundSystem(sound::SoundKit* kit, platform::dos::FileSystem* files)
    : kit_(kit), files_(files) {
    // Without a kit or a file system the system stays disabled and never calls the kit, so
    // isPlaying answers 0 and stop does nothing.
    if (kit_ == nullptr || files_ == nullptr) {
        enabled_ = 0;
        return;
    }
    kit_->startup();
    const int result = kit_->installDigitalDriver(driver_);
    // A missing configuration ends the program; any other failure only leaves the system silent.
    if (result == sound::install::noConfiguration) {
        missingSetup();
    }
    if (result != sound::install::installed) {
        shutDown();
        return;
    }
    // format_ packs the sample layout as bit 0 for 16-bit and bit 1 for stereo, so 8-bit mono is 0
    // and 16-bit stereo is 3.
    format_ = (use16Bit_ != 0 ? 1 : 0) + (stereo_ != 0 ? 2 : 0);
    // The buffer is never smaller than kSmallestBuffer bytes, even when the driver asks for less.
    bufferSize_ = std::max(kit_->minimumBufferSize(driver_, rate_, format_), kSmallestBuffer);
}

SoundSystem::~SoundSystem() {
    if (enabled_ != 0) {
        shutDown();
    }
    // Channels are released even when the system is disabled, so any open file and buffer memory
    // still go.
    for (SoundChannel& channel : channels_) {
        release(channel);
    }
}

// Forgets the kit, the files and each channel's sample and file without calling them. The
// destructor that follows then skips shutDown and touches neither the kit nor the files.
void SoundSystem::abandon() {
    kit_ = nullptr;
    files_ = nullptr;
    enabled_ = 0;
    for (SoundChannel& channel : channels_) {
        channel.sample = sound::kNoSample;
        channel.file = -1;
    }
}

void SoundSystem::shutDown() {
    stopAll();
    if (kit_ != nullptr) {
        kit_->shutdown();
    }
    enabled_ = 0;
}

const SoundChannel* SoundSystem::holding(const String& path) const {
    // A released channel holds no path, so an empty one names nothing.
    if (path.empty()) {
        return nullptr;
    }
    for (const SoundChannel& channel : channels_) {
        if (channel.path == path) {
            return &channel;
        }
    }
    return nullptr;
}

int SoundSystem::isPlaying(const String& path) const {
    if (enabled_ == 0) {
        return 0;
    }
    const SoundChannel* channel = holding(path);
    return channel != nullptr && channel->busy() ? 1 : 0;
}

void SoundSystem::nameIfMissing(const String& path) {
    // A silent game never opens its sounds, yet the author at the terminal still wants to hear
    // of a missing one. Only looked for where missing files are named at all, once a name.
    platform::dos::FileSystem* files = platform::context().files;
    if (platform::context().missingFiles == nullptr || files == nullptr ||
        !lookedFor_.emplace(path.view()).second) {
        return;
    }
    // The file is opened only to learn whether it exists, and is closed again at once.
    platform::dos::Handle handle = -1;
    const platform::dos::Error error =
        files->open(path.view(), platform::dos::OpenMode::read, handle);
    if (error == platform::dos::Error::none) {
        files->close(handle);
    } else {
        platform::reportUnopenedFile(path.view(), error);
    }
}

void SoundSystem::play(const String& path, int isVoice) {
    if (enabled_ == 0) {
        nameIfMissing(path);
        reportStart(path);
        return;
    }
    // A sound that is already playing is not started a second time.
    if (isPlaying(path) != 0) {
        return;
    }
    for (SoundChannel& channel : channels_) {
        if (!channel.busy()) {
            startChannel(channel, path, isVoice);
            return;
        }
    }
    // When every channel is busy, an effect is dropped.
    if (isVoice == 0) {
        return;
    }
    // A voice takes the first channel that holds an effect; if every channel holds a voice, the
    // new one is dropped.
    for (SoundChannel& channel : channels_) {
        if (channel.isVoice == 0) {
            release(channel);
            startChannel(channel, path, isVoice);
            return;
        }
    }
}

void SoundSystem::startChannel(SoundChannel& channel, const String& path, int isVoice) {
    reportStart(path);
    channel.path = path;
    channel.state = SoundChannel::kStarting;
    channel.isVoice = isVoice;
    // Both buffers are sized to bufferSize_ and filled with zeros; release empties them again.
    for (auto& buffer : channel.buffers) {
        buffer.assign(static_cast<std::size_t>(bufferSize_), 0);
    }
    channel.bufferSize = bufferSize_;
    // If the kit has no sample to give, the channel keeps kNoSample, and service releases it on
    // its next pass.
    channel.sample = kit_->allocateSample(driver_);
    if (channel.sample != sound::kNoSample) {
        kit_->initSample(channel.sample);
        kit_->setSampleType(channel.sample, format_, 0);
        kit_->setSamplePlaybackRate(channel.sample, rate_);
    }
    // A file that cannot be opened plays as an empty sound: the first feed ends its stream.
    if (const platform::dos::Error error =
            files_->open(path.view(), platform::dos::OpenMode::read, channel.file);
        error != platform::dos::Error::none) {
        channel.file = -1;
        platform::reportUnopenedFile(path.view(), error);
    }
}

void SoundSystem::feed(SoundChannel& channel) {
    // The kit names the buffer, 0 or 1, that wants data; any other answer means no buffer wants
    // data yet.
    const int index = kit_->sampleBufferReady(channel.sample);
    if (index != 0 && index != 1) {
        return;
    }
    std::vector<std::uint8_t>& buffer = channel.buffers[static_cast<std::size_t>(index)];
    std::uint32_t count = 0;
    // With no file, or after a failed read, count stays 0, and loading zero bytes is what ends the
    // stream.
    if (channel.file != -1 &&
        files_->read(channel.file, buffer.data(), static_cast<std::uint32_t>(buffer.size()),
                     count) != platform::dos::Error::none) {
        count = 0;
    }
    kit_->loadSampleBuffer(channel.sample, index, buffer.data(), count);
}

// Leaves the channel with no path, sample, file or buffer memory, and it can be called again on a
// channel already released.
void SoundSystem::release(SoundChannel& channel) {
    channel.path = "";
    if (kit_ != nullptr && channel.sample != sound::kNoSample) {
        kit_->endSample(channel.sample);
        kit_->releaseSample(channel.sample);
        channel.sample = sound::kNoSample;
    }
    // The file and the buffers go whether or not the kit ever gave the channel a sample.
    if (files_ != nullptr && channel.file != -1) {
        files_->close(channel.file);
    }
    channel.file = -1;
    for (auto& buffer : channel.buffers) {
        buffer = {};
    }
}

void SoundSystem::stop(const String& path) {
    if (enabled_ == 0) {
        return;
    }
    if (const SoundChannel* found = holding(path)) {
        // holding returns a const pointer, and its offset into channels_ finds the same channel
        // for release.
        release(channels_[static_cast<std::size_t>(found - channels_.data())]);
    }
}

// shutDown calls this before the kit shuts down, so each busy sample is ended while the kit is
// still running.
void SoundSystem::stopAll() {
    for (SoundChannel& channel : channels_) {
        if (channel.busy()) {
            release(channel);
        }
    }
}

void SoundSystem::service() {
    if (enabled_ == 0) {
        return;
    }
    for (SoundChannel& channel : channels_) {
        // A channel with no sample, either never given one or already released, is released again
        // and kept idle on each pass.
        if (channel.sample == sound::kNoSample) {
            release(channel);
            channel.state = SoundChannel::kIdle;
            continue;
        }
        const int status = kit_->sampleStatus(channel.sample);
        switch (channel.state) {
            case SoundChannel::kIdle:
                if (status == sound::status::playing) {
                    feed(channel);
                    channel.state = SoundChannel::kStreaming;
                }
                break;
            // A new channel whose sample is free or done gets both buffers filled before it
            // streams; one that is already playing gets only the buffer the kit asks for.
            case SoundChannel::kStarting:
                if (status == sound::status::free || status == sound::status::done) {
                    feed(channel);
                    feed(channel);
                    channel.state = SoundChannel::kStreaming;
                } else if (status == sound::status::playing) {
                    feed(channel);
                    channel.state = SoundChannel::kStreaming;
                } else if (status == sound::status::stopped) {
                    // Going idle gives back what the channel holds, or nothing would free it.
                    release(channel);
                    channel.state = SoundChannel::kIdle;
                }
                break;
            // While a channel streams, each pass refills the buffer the kit asks for; once the kit
            // reports the sample free, done or stopped, the channel is released.
            case SoundChannel::kStreaming:
                if (status == sound::status::playing) {
                    feed(channel);
                } else if (status == sound::status::free || status == sound::status::done ||
                           status == sound::status::stopped) {
                    release(channel);
                    channel.state = SoundChannel::kIdle;
                }
                break;
            default:
                break;
        }
    }
}

namespace {

// The process's single sound system, and the kit it was built for.
struct ProcessSound {
    std::unique_ptr<SoundSystem> system;
    sound::SoundKit* kit = nullptr;
};

ProcessSound& processSound() {
    static ProcessSound sound;
    return sound;
}

}  // namespace

SoundSystem& soundSystem() {
    ProcessSound& process = processSound();
    sound::SoundKit* kit = platform::context().sound;
    // Any change of the context's kit, even to null, builds a new system. The old one is abandoned
    // first, so its destructor calls neither the old kit nor the old files.
    if (!process.system || process.kit != kit) {
        if (process.system) {
            process.system->abandon();
        }
        process.system.reset();
        process.kit = kit;
        process.system = std::make_unique<SoundSystem>(kit, platform::context().files);
    }
    return *process.system;
}

// Destroying the system shuts the kit down through the destructor if it was enabled; the next
// soundSystem() call builds a fresh one.
void endSoundSystem() {
    ProcessSound& process = processSound();
    process.system.reset();
    process.kit = nullptr;
}

}  // namespace engine
