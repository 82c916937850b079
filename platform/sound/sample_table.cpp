/*
 * Each handle has two buffers that are filled in turn. load() writes to `next` and flips it;
 * take() reads from `head` and flips it when that buffer is used up, so bytes come out in the
 * order they were loaded. Status goes from done to playing on a load. It returns to done when
 * take() empties both buffers, or when a zero-byte load finds nothing queued. end() makes it
 * stopped and release() makes it free. restart() draws each new stream's generation from one
 * counter shared by all handles.
 */
#include "platform/sound/sample_table.h"

#include <algorithm>
#include <cstring>

namespace platform::sound {

// A negative count gives a table with no handles.
SampleTable::SampleTable(int handles) : entries_(static_cast<std::size_t>(std::max(handles, 0))) {}

SampleTable::Entry* SampleTable::find(Sample sample) {
    if (sample < 0 || sample >= handles() ||
        !entries_[static_cast<std::size_t>(sample)].allocated) {
        return nullptr;
    }
    return &entries_[static_cast<std::size_t>(sample)];
}

const SampleTable::Entry* SampleTable::find(Sample sample) const {
    return const_cast<SampleTable*>(this)->find(sample);
}

void SampleTable::restart(Entry& entry, int newStatus) {
    for (Buffer& buffer : entry.buffers) {
        buffer.played = 0;
        buffer.queued = false;
    }
    entry.status = newStatus;
    entry.next = 0;
    entry.head = 0;
    entry.endMarked = false;
    // Pre-incrementing makes the first generation 1, so 0 stays "no stream".
    entry.generation = ++generations_;
}

Sample SampleTable::allocate() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].allocated) {
            entries_[i].allocated = true;
            // The rate goes back to the default because the handle's previous holder may have
            // changed it.
            entries_[i].rate = kDefaultRate;
            restart(entries_[i], status::done);
            return static_cast<Sample>(i);
        }
    }
    return kNoSample;
}

void SampleTable::initialise(Sample sample) {
    if (Entry* entry = find(sample)) {
        restart(*entry, status::done);
    }
}

void SampleTable::setType(Sample, int, unsigned) {
    // 8-bit unsigned mono is the only type there is; nothing to record.
}

void SampleTable::setRate(Sample sample, unsigned rate) {
    // Rates outside 1000..96000 are ignored, and the previous rate stays.
    if (Entry* entry = find(sample); entry != nullptr && rate >= 1000 && rate <= 96000) {
        entry->rate = rate;
    }
}

int SampleTable::status(Sample sample) const {
    const Entry* entry = find(sample);
    // Out-of-range and unallocated handles read as free.
    return entry != nullptr ? entry->status : status::free;
}

int SampleTable::bufferReady(Sample sample) const {
    const Entry* entry = find(sample);
    // This returns -1 when the handle is unusable, when the end is marked, or when both buffers
    // are full. For example, after two loads `next` points back at the first buffer, which stays
    // queued until take() uses it up.
    if (entry == nullptr || entry->status == status::stopped || entry->endMarked ||
        entry->buffers[static_cast<std::size_t>(entry->next)].queued) {
        return -1;
    }
    return entry->next;
}

void SampleTable::load(Sample sample, int buffer, const void* data, std::uint32_t bytes) {
    Entry* entry = find(sample);
    // Only the buffer bufferReady names is accepted; a load to any other is dropped without a
    // word.
    if (entry == nullptr || buffer != bufferReady(sample) || (bytes > 0 && data == nullptr)) {
        return;
    }
    const bool wasEmpty = !entry->buffers[0].queued && !entry->buffers[1].queued;
    // Zero bytes marks the end. The sample is done at once when nothing is queued; otherwise it
    // becomes done when take() drains the buffers.
    if (bytes == 0) {
        entry->endMarked = true;
        if (wasEmpty) {
            entry->status = status::done;
        }
        return;
    }
    Buffer& target = entry->buffers[static_cast<std::size_t>(buffer)];
    target.bytes.resize(bytes);
    std::memcpy(target.bytes.data(), data, bytes);
    target.played = 0;
    target.queued = true;
    entry->next = 1 - buffer;
    // A load made while the other buffer plays queues behind it, so head moves only when both
    // buffers were empty.
    if (wasEmpty) {
        entry->head = buffer;
    }
    // A load after done plays again under the same generation, so a mixer keeps the voice it had.
    entry->status = status::playing;
}

void SampleTable::end(Sample sample) {
    if (Entry* entry = find(sample)) {
        restart(*entry, status::stopped);
    }
}

void SampleTable::release(Sample sample) {
    if (Entry* entry = find(sample)) {
        restart(*entry, status::free);
        entry->allocated = false;
        for (Buffer& buffer : entry->buffers) {
            // Release frees the buffers' memory; end() keeps it for the next stream.
            buffer.bytes = {};
        }
    }
}

void SampleTable::releaseAll() {
    for (int i = 0; i < handles(); ++i) {
        release(i);
    }
}

unsigned SampleTable::rate(Sample sample) const {
    const Entry* entry = find(sample);
    return entry != nullptr ? entry->rate : kDefaultRate;
}

std::uint64_t SampleTable::generation(Sample sample) const {
    const Entry* entry = find(sample);
    return entry != nullptr ? entry->generation : 0;
}

std::size_t SampleTable::take(Sample sample, std::uint8_t* out, std::size_t count) {
    Entry* entry = find(sample);
    if (entry == nullptr || entry->status != status::playing) {
        return 0;
    }
    std::size_t taken = 0;
    while (taken < count) {
        Buffer& buffer = entry->buffers[static_cast<std::size_t>(entry->head)];
        if (!buffer.queued) {
            break;
        }
        // Each step copies at most the rest of the head buffer, then flips to the other one.
        const std::size_t n = std::min(count - taken, buffer.bytes.size() - buffer.played);
        std::memcpy(out + taken, buffer.bytes.data() + buffer.played, n);
        buffer.played += n;
        taken += n;
        if (buffer.played == buffer.bytes.size()) {
            buffer.queued = false;
            buffer.played = 0;
            entry->head = 1 - entry->head;
        }
    }
    // The sample becomes done whenever both buffers are drained, whether or not the end was
    // marked.
    if (!entry->buffers[0].queued && !entry->buffers[1].queued) {
        entry->status = status::done;
    }
    return taken;
}

}  // namespace platform::sound
