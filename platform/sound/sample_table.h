#pragma once
// The sample handles of a sound kit and their double-buffered streaming, apart from any clock or
// device: a backend says when bytes are played (take) and the table keeps the buffers, the order
// in which they were loaded and each sample's status. Not thread-safe; a backend that plays on
// another thread guards it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/sound_kit.h"

namespace platform::sound {

inline constexpr unsigned kDefaultRate = 11025;

class SampleTable {
  public:
    explicit SampleTable(int handles);

    int handles() const { return static_cast<int>(entries_.size()); }
    Sample allocate();
    void initialise(Sample sample);
    void setType(Sample sample, int format, unsigned flags);
    void setRate(Sample sample, unsigned rate);
    int status(Sample sample) const;
    int bufferReady(Sample sample) const;
    void load(Sample sample, int buffer, const void* data, std::uint32_t bytes);
    void end(Sample sample);
    void release(Sample sample);
    void releaseAll();

    bool playing(Sample sample) const { return status(sample) == status::playing; }
    unsigned rate(Sample sample) const;
    // Changes whenever the sample's stream starts over (allocated, initialised, ended, released),
    // so that a mixer can drop what it kept of the previous stream.
    std::uint64_t generation(Sample sample) const;
    // Plays up to `count` bytes of a playing sample: copies them to `out` in the order they were
    // loaded, frees each buffer that is used up and makes the sample done when nothing is left.
    // Returns how many bytes were taken.
    std::size_t take(Sample sample, std::uint8_t* out, std::size_t count);

  private:
    struct Buffer {
        std::vector<std::uint8_t> bytes;
        std::size_t played = 0;
        bool queued = false;
    };
    struct Entry {
        bool allocated = false;
        int status = status::free;
        std::array<Buffer, 2> buffers;
        int next = 0;  // the buffer the next load goes to
        int head = 0;  // the buffer playing now, when it is queued
        bool endMarked = false;
        unsigned rate = kDefaultRate;
        std::uint64_t generation = 0;
    };
    Entry* find(Sample sample);
    const Entry* find(Sample sample) const;
    void restart(Entry& entry, int newStatus);

    std::vector<Entry> entries_;
    std::uint64_t generations_ = 0;
};

}  // namespace platform::sound
