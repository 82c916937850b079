#include "platform/headless/headless_machine.h"

namespace platform {

// Builds the headless machine and installs pointers to its parts as the process-wide Context for
// the machine's lifetime. Input scripts can be swapped in later, and each new one rewires the
// keyboard and mouse.
HeadlessMachine::HeadlessMachine(dos::DriveTable drives, Console& console)
    : files(std::move(drives)), saved_(context()) {
    // Starts with an empty script so that keyboard and mouse have an input to connect to before
    // any script is set.
    input_.emplace(std::vector<ScriptEvent>{}, display);
    connect();
    // The initializer list already copied the previous Context into saved_ before this overwrite,
    // and the destructor puts it back.
    context() = Context{.files = &files,
                        .clock = &clock,
                        .console = &console,
                        .vga = &vga,
                        .keyboard = &keyboard,
                        .mouse = &mouse};
}

HeadlessMachine::~HeadlessMachine() {
    context() = saved_;
}

void HeadlessMachine::connect() {
    keyboard.connect(&*input_, &mouse);
    mouse.connect(&*input_, &keyboard);
}

bool HeadlessMachine::use(std::optional<ScriptedInput> input) {
    if (!input) {
        return false;
    }
    // A failed parse returns false before this point, so the previous input stays in place.
    input_.emplace(std::move(*input));
    connect();
    return true;
}

bool HeadlessMachine::setScript(std::string_view text, std::string& error) {
    return use(ScriptedInput::parse(text, display, error));
}

bool HeadlessMachine::loadScript(const std::string& hostPath, std::string& error) {
    return use(ScriptedInput::loadFile(hostPath, display, error));
}

}  // namespace platform
