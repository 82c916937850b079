#pragma once
// The BIOS keyboard buffer: keys as (ASCII code, scan code) pairs, read one at a time without
// echo. Extended keys (arrows, function keys) have ASCII code 0 and are read as 0 followed by
// their scan code.

#include <cstdint>
#include <deque>

namespace platform {

class InputSource;
class MouseDriver;

class KeyboardBuffer {
  public:
    // The BIOS buffer holds 15 keys; further keys are dropped until there is room again.
    static constexpr std::size_t kCapacity = 15;

    void connect(InputSource* source, MouseDriver* mouse) {
        source_ = source;
        mouse_ = mouse;
    }

    // DOS function 0Bh: is a key waiting?
    bool keyWaiting();
    // DOS function 07h: the next code, waiting for a key when none is there. An extended key
    // gives 0 first and its scan code at the next call.
    std::uint8_t readKey();

    // From the input source: a key went down.
    void push(std::uint8_t ascii, std::uint8_t scan);
    void clear();
    // From the input source: the player closed the game's window. Keys still waiting are
    // dropped and from now on a key is always waiting, and it is Esc: the game ends however it
    // reads the keyboard (a pause, which spends the key it waits for, ends at the first and the
    // next one quits).
    void close();
    bool closed() const { return closed_; }

  private:
    void pump();

    struct Key {
        std::uint8_t ascii;
        std::uint8_t scan;
    };
    std::deque<Key> keys_;
    int pendingScan_ = -1;  // scan code owed after an extended key's 0
    bool closed_ = false;
    InputSource* source_ = nullptr;
    MouseDriver* mouse_ = nullptr;
};

}  // namespace platform
