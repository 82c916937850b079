#pragma once
// Keys and mouse motion read from an input script (its format is in the README), handed out by
// frame number so that a run is exactly reproducible: an event written for frame F arrives at the
// first poll after the display has presented F frames.
//
// Two rules make every replay end: a game waiting for a key when the script has no key left
// gets Esc, and once the script is used up and two frames have passed its last event's frame,
// Esc is pushed once more on its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/headless/script_event.h"
#include "platform/input/input_source.h"

namespace platform {

class ScriptedInput final : public InputSource {
  public:
    // Frames presented on `display` decide which events are due; it must outlive the source.
    ScriptedInput(std::vector<ScriptEvent> events, const HeadlessDisplay& display);

    // A script's text; nothing on a fault, with `error` set to "line N: what is wrong".
    static std::optional<ScriptedInput> parse(std::string_view text, const HeadlessDisplay& display,
                                              std::string& error);
    // A script file on the host; a file that cannot be read is a fault too.
    static std::optional<ScriptedInput> loadFile(const std::filesystem::path& hostPath,
                                                 const HeadlessDisplay& display,
                                                 std::string& error);

    // Delivers every event due by now, in order, and the closing Esc when its time has come.
    void pump(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
    // No frames pass while the game waits: delivers every remaining event up to and including
    // the next key, however far ahead; Esc when no key is left.
    void waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) override;

    // The events in delivery order.
    const std::vector<ScriptEvent>& events() const { return events_; }
    // How many of them have been delivered.
    std::size_t delivered() const { return next_; }

  private:
    void deliver(const ScriptEvent& event, KeyboardBuffer& keyboard, MouseDriver& mouse);

    std::vector<ScriptEvent> events_;
    const HeadlessDisplay* display_;
    std::size_t next_ = 0;
    std::uint16_t buttons_ = 0;
    std::uint64_t closingFrame_;  // when the closing Esc is due
    bool closed_ = false;         // the closing Esc has been pushed
};

}  // namespace platform
