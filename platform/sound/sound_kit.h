#pragma once
// The sound kit as the game's sound system sees it: a digital driver installed from the
// configuration file "DIG.INI", sample handles that each stream 8-bit mono sound from two
// alternating buffers, and the kit's status values. The kit mixes every playing sample in the
// background; the game only loads buffers and asks how things stand.

#include <cstdint>

namespace platform::sound {

using Driver = int;
using Sample = int;
inline constexpr Driver kNoDriver = -1;
inline constexpr Sample kNoSample = -1;

// What a sample reports.
namespace status {
inline constexpr int free = 1;     // the handle is not allocated
inline constexpr int done = 2;     // initialised, or played to its end
inline constexpr int playing = 4;  // has data queued and is sounding
inline constexpr int stopped = 8;  // ended by endSample
}  // namespace status

// Results of installing the digital driver.
namespace install {
inline constexpr int installed = 0;
inline constexpr int noConfiguration = 1;  // "DIG.INI" missing or unreadable
inline constexpr int driverFailed = 2;     // the configured device cannot be used (or is "none")
}  // namespace install

// The one sample type the kit plays: 8-bit unsigned mono. Other formats leave a sample as it is.
inline constexpr int kFormat8BitMono = 0;

// Buffers smaller than this cannot keep a sample sounding between two services of a game.
inline constexpr std::int32_t kMinimumBufferBytes = 4096;

class SoundKit {
  public:
    virtual ~SoundKit() = default;

    virtual void startup() = 0;
    // Reads "DIG.INI" in the current directory and opens the device it names.
    virtual int installDigitalDriver(Driver& driver) = 0;
    virtual std::int32_t minimumBufferSize(Driver driver, unsigned rate, int format) = 0;

    // kNoSample when every handle is taken or no driver is installed.
    virtual Sample allocateSample(Driver driver) = 0;
    // Both buffers free, nothing queued, status done.
    virtual void initSample(Sample sample) = 0;
    virtual void setSampleType(Sample sample, int format, unsigned flags) = 0;
    virtual void setSamplePlaybackRate(Sample sample, unsigned rate) = 0;
    virtual int sampleStatus(Sample sample) = 0;
    // The buffer (0 or 1) that can take data next, or -1: the buffers are taken in turn, and a
    // buffer is free again once everything in it has been played.
    virtual int sampleBufferReady(Sample sample) = 0;
    // Queues `bytes` bytes of `data` (the kit keeps its own copy) as buffer `buffer`. The first
    // load starts playback; a count of 0 marks the end of the stream, after which the kit plays
    // out what it has and reports done. When a sample runs out of data before its end is marked
    // it is done as well.
    virtual void loadSampleBuffer(Sample sample, int buffer, const void* data,
                                  std::uint32_t bytes) = 0;
    // Playback stops at once; status stopped.
    virtual void endSample(Sample sample) = 0;
    // The handle goes back to the kit; status free.
    virtual void releaseSample(Sample sample) = 0;
    // Closes the device and forgets every sample.
    virtual void shutdown() = 0;
};

}  // namespace platform::sound
