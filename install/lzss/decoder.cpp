#include "install/lzss/decoder.h"

#include <array>
#include <cstdint>

#include "install/lzss/format.h"
#include "install/lzss/messages.h"

namespace install::lzss {

namespace {

// The window doubles as the output buffer: bytes go to the sink when the write position wraps
// and at the end, so each stretch of the window is written once.
class Window {
  public:
    Window(DecoderWindow& window, ByteSink& sink) : bytes_(window.bytes), sink_(sink) {}

    void put(std::uint8_t byte) {
        bytes_[position_++] = byte;
        if (position_ == kWindowSize) {
            wrap();
        }
    }

    // Byte by byte in rising order, so a match that overlaps what it writes repeats its pattern.
    void copy(std::uint32_t from, std::uint32_t length) {
        if (from + length <= kWindowSize && position_ + length < kWindowSize) {
            std::uint8_t* to = bytes_.data() + position_;
            const std::uint8_t* source = bytes_.data() + from;
            for (std::uint32_t i = 0; i < length; ++i) {
                to[i] = source[i];
            }
            position_ += length;
            return;
        }
        for (std::uint32_t i = 0; i < length; ++i) {
            put(bytes_[(from + i) & kWindowMask]);
        }
    }

    void finish() { flush(); }
    bool writeFailed() const { return writeFailed_; }

  private:
    void wrap() {
        flush();
        position_ = 0;
        flushed_ = 0;
    }

    void flush() {
        const std::uint32_t count = position_ - flushed_;
        if (count > 0 && sink_.write(bytes_.data() + flushed_, count) != count) {
            writeFailed_ = true;
        }
        flushed_ = position_;
    }

    std::array<std::uint8_t, kWindowSize>& bytes_;
    ByteSink& sink_;
    std::uint32_t position_ = kFirstPosition;
    std::uint32_t flushed_ = kFirstPosition;
    bool writeFailed_ = false;
};

}  // namespace

int DecodeFile(BitFile& input, ByteSink& output, std::span<const char* const> extraArguments) {
    DecoderWindow window;
    return DecodeFile(input, output, window, extraArguments);
}

int DecodeFile(BitFile& input, ByteSink& output, DecoderWindow& run,
               std::span<const char* const> extraArguments) {
    Window window(run, output);
    std::uint64_t rack = input.rack;
    int rackBits = input.rackBits;

    // Takes the next `count` bits; the caller has made sure the rack holds them.
    auto take = [&](int count) {
        rackBits -= count;
        return static_cast<std::uint32_t>(rack >> rackBits) & ((1u << count) - 1);
    };
    auto topUp = [&] {
        input.rack = rack;
        input.rackBits = rackBits;
        input.refill();
        rack = input.rack;
        rackBits = input.rackBits;
    };
    auto ensure = [&](int count) {
        if (rackBits < count) {
            topUp();
            if (rackBits < count) {
                // What was decoded so far reaches the file, as it would byte by byte.
                window.finish();
                inputBitFailed();
            }
        }
    };

    for (;;) {
        // One refill covers the longest token; only near the end of the file do the fields
        // below find the rack short and look again.
        if (rackBits < kMatchBits) {
            topUp();
        }
        ensure(1);
        if (take(1) != 0) {
            ensure(8);
            window.put(static_cast<std::uint8_t>(take(8)));
            continue;
        }
        ensure(kPositionBits);
        const std::uint32_t position = take(kPositionBits);
        if (position == kEndOfStream) {
            break;
        }
        ensure(kLengthBits);
        window.copy(position, take(kLengthBits) + kShortestMatch);
    }
    window.finish();
    input.rack = rack;
    input.rackBits = rackBits;

    reportUnknownArguments(extraArguments);
    return window.writeFailed() ? -1 : 0;
}

}  // namespace install::lzss
