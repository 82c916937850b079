/*
 * Keeps queued keys and the scan code owed after an extended key, asking the connected source for
 * news before each poll. `readKey` blocks through the source's `waitForInput` until a key arrives
 * or the buffer is closed.
 */
#include "platform/input/keyboard_buffer.h"

#include "platform/input/input_source.h"

namespace platform {

namespace {
constexpr std::uint8_t kEscape = 27;
}  // namespace

void KeyboardBuffer::pump() {
    if (source_ != nullptr && mouse_ != nullptr) {
        source_->pump(*this, *mouse_);
    }
}

bool KeyboardBuffer::keyWaiting() {
    // An owed scan code counts as a waiting key, so it is answered without pumping.
    if (pendingScan_ >= 0) {
        return true;
    }
    pump();
    // A closed buffer always reports a key, even with an empty queue.
    return closed_ || !keys_.empty();
}

std::uint8_t KeyboardBuffer::readKey() {
    if (pendingScan_ >= 0) {
        const auto scan = static_cast<std::uint8_t>(pendingScan_);
        pendingScan_ = -1;
        return scan;
    }
    pump();
    if (closed_) {
        return kEscape;
    }
    while (keys_.empty()) {
        if (source_ == nullptr || mouse_ == nullptr) {
            return kEscape;  // nothing can ever arrive: behave as if Esc was pressed
        }
        source_->waitForInput(*this, *mouse_);
        if (closed_) {
            return kEscape;
        }
    }
    const Key key = keys_.front();
    keys_.pop_front();
    // An arrow with ASCII 0 and scan 0x48 returns 0 now and 0x48 at the next call.
    if (key.ascii == 0) {
        pendingScan_ = key.scan;
    }
    return key.ascii;
}

void KeyboardBuffer::push(std::uint8_t ascii, std::uint8_t scan) {
    // Keys are dropped when the buffer is full or closed.
    if (!closed_ && keys_.size() < kCapacity) {
        keys_.push_back({ascii, scan});
    }
}

void KeyboardBuffer::close() {
    closed_ = true;
    keys_.clear();
}

void KeyboardBuffer::clear() {
    keys_.clear();
    // Clearing also forgets an owed scan code, so the next read starts on a fresh key.
    pendingScan_ = -1;
}

}  // namespace platform
