#pragma once
// Every headless backend wired together and installed as the process's platform: a virtual
// clock, a display in memory, scripted keys and mouse, the DOS file layer and a console. The
// replay program and the tests run the game on it.

#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/video/vga.h"

namespace platform {

class HeadlessMachine {
  public:
    // `console` receives text-mode output; the input script may be empty (the game then gets Esc
    // as soon as it looks for a key).
    HeadlessMachine(dos::DriveTable drives, Console& console);
    ~HeadlessMachine();
    HeadlessMachine(const HeadlessMachine&) = delete;
    HeadlessMachine& operator=(const HeadlessMachine&) = delete;

    // Replaces the input with a script's events; false with `error` set on a fault.
    bool setScript(std::string_view text, std::string& error);
    bool loadScript(const std::string& hostPath, std::string& error);

    VirtualClock clock;
    HeadlessDisplay display{clock};
    Vga vga{display};
    KeyboardBuffer keyboard;
    MouseDriver mouse;
    dos::FileSystem files;

  private:
    void connect();
    // Takes the parsed input, or says false when there is none.
    bool use(std::optional<ScriptedInput> input);

    std::optional<ScriptedInput> input_;
    Context saved_;
};

}  // namespace platform
