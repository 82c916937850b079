/*
 * Replays a parsed event list into the keyboard buffer and mouse driver, timed by how many frames
 * the display has presented. `pump` hands over events whose frame has been reached, while
 * `waitForInput` jumps ahead to the next key whatever its frame. Both advance the same `next_`
 * index, so no event is delivered twice. Mouse buttons are kept here as a mask because each press
 * or release names only its own button. A closing Esc makes every replay end.
 */
#include "platform/headless/scripted_input.h"

#include "platform/headless/script_parser.h"
#include "platform/host_file.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"

namespace platform {

namespace {
constexpr std::uint8_t kEscAscii = 27;
constexpr std::uint8_t kEscScan = 0x01;
// Frames after the last event's frame before the closing Esc: time for the game to act on it.
constexpr std::uint64_t kClosingDelay = 2;
}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events, const HeadlessDisplay& display)
    : events_(std::move(events)),
      display_(&display),
      closingFrame_((events_.empty() ? 0 : events_.back().frame) + kClosingDelay) {}

std::optional<ScriptedInput> ScriptedInput::parse(std::string_view text,
                                                  const HeadlessDisplay& display,
                                                  std::string& error) {
    // On a parse fault, `error` keeps whatever the parser wrote into it.
    auto events = parseInputScript(text, error);
    if (!events) {
        return std::nullopt;
    }
    return ScriptedInput(std::move(*events), display);
}

std::optional<ScriptedInput> ScriptedInput::loadFile(const std::filesystem::path& hostPath,
                                                     const HeadlessDisplay& display,
                                                     std::string& error) {
    std::string text;
    // The nonzero errno from the read is not put into the message, only the path.
    if (readHostFile(hostPath.string(), text) != 0) {
        error = "cannot read input script " + hostPath.string();
        return std::nullopt;
    }
    return parse(text, display, error);
}

void ScriptedInput::deliver(const ScriptEvent& event, KeyboardBuffer& keyboard,
                            MouseDriver& mouse) {
    switch (event.kind) {
        case ScriptEvent::Kind::Key:
            keyboard.push(event.ascii, event.scan);
            break;
        case ScriptEvent::Kind::Motion:
            mouse.move(event.dx, event.dy);
            break;
        case ScriptEvent::Kind::Press:
            // Other buttons stay held: with mask 1, pressing 2 gives 3, and releasing 1 then
            // leaves 2.
            buttons_ |= event.button;
            mouse.setButtons(buttons_);
            break;
        case ScriptEvent::Kind::Release:
            // The cast is needed because `~` promotes to int, and the result must be narrowed back
            // to the 16-bit mask.
            buttons_ &= static_cast<std::uint16_t>(~event.button);
            mouse.setButtons(buttons_);
            break;
    }
}

void ScriptedInput::pump(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    const std::uint64_t now = display_->frames();
    // Events at frames 3, 3 and 5 with `now` at 4 deliver the first two and leave the third for a
    // later poll.
    while (next_ < events_.size() && events_[next_].frame <= now) {
        deliver(events_[next_++], keyboard, mouse);
    }
    // The check on `next_` keeps Esc from ever overtaking undelivered events, and `closed_` limits
    // it to a single push.
    if (next_ == events_.size() && !closed_ && now >= closingFrame_) {
        closed_ = true;
        keyboard.push(kEscAscii, kEscScan);
    }
}

void ScriptedInput::waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    // With `next_` at 2 and the first key at index 4, events 2, 3 and 4 are delivered, so motions
    // and button changes before the key still arrive first.
    for (std::size_t i = next_; i < events_.size(); ++i) {
        if (events_[i].kind == ScriptEvent::Kind::Key) {
            while (next_ <= i) {
                deliver(events_[next_++], keyboard, mouse);
            }
            return;
        }
    }
    // No key will ever come: the rest of the script stays where it is, due at its frames.
    keyboard.push(kEscAscii, kEscScan);
}

}  // namespace platform
