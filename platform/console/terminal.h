#pragma once
// The terminal a program was started from: whether there is one, and keys read from it one at a
// time without echo, for programs that wait for a key while no window is open.

#include "platform/input/input_source.h"

namespace platform {

bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// Keys typed on the terminal of standard input, each delivered as soon as it is pressed. The
// terminal is in its normal line mode again whenever no key is being waited for.
class TerminalKeys final : public InputSource {
  public:
    void pump(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
    // Blocks for one key; the end of the input counts as Esc, so a wait always ends.
    void waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
};

}  // namespace platform
