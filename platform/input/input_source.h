#pragma once
// Where keys and mouse motion come from: window events, or a script for tests and replays. The
// keyboard buffer and the mouse driver ask their source for news whenever the game polls them,
// as the interrupt handlers of the old machine would have filled them in between.

namespace platform {

class KeyboardBuffer;
class MouseDriver;

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Delivers whatever has happened since the last call into the buffer and the driver.
    virtual void pump(KeyboardBuffer& keyboard, MouseDriver& mouse) = 0;
    // Blocks until something more can be delivered (the game is waiting for a key), then
    // delivers it. A source that can never deliver a key again must deliver Esc, so that a
    // game waiting for a key always ends.
    virtual void waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) = 0;
};

}  // namespace platform
