/*
 * Turns the input a game received into input-script lines, each prefixed with its frame and
 * flushed at once. It also builds the shell command that replays such a script. Mouse buttons are
 * tracked against the state held last, so only changes are written.
 */
#include "platform/headless/input_recorder.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/headless/key_names.h"
#include "platform/headless/script_event.h"

namespace platform {

namespace {
constexpr std::uint16_t kButtons[] = {kLeftButton, kRightButton};
const char* buttonName(std::uint16_t button) {
    return button == kLeftButton ? "left" : "right";
}
}  // namespace

void InputRecorder::line(std::uint64_t frame, std::string_view event) {
    out_ << frame << ' ' << event << '\n';
    out_.flush();
}

std::string shellWord(std::string_view word) {
    // An empty word is never plain, so it comes out as ''.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("_-.,/:=+@%").find(c) != std::string_view::npos;
    });
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's
        // becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string replayCommand(const ReplaySetup& setup) {
    // The table is named even when it is the standard one (set and empty): a drives.ini near
    // wherever the command is run must not change what the game's paths mean.
    std::string command =
        "cd " + shellWord(setup.startDirectory) +
        " && VRAMA_DRIVES=" + (setup.driveTable.empty() ? "''" : shellWord(setup.driveTable)) +
        " " + shellWord(setup.replayProgram) + " --script " + shellWord(setup.recording);
    for (const std::string& argument : setup.game) {
        command += " " + shellWord(argument);
    }
    return command;
}

void InputRecorder::comment(std::string_view text) {
    std::string line = "# ";
    for (const char c : text) {
        // Bytes from 0x80 up compare as unsigned and are kept as they are.
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    out_ << line << '\n';
    out_.flush();
}

void InputRecorder::key(std::uint64_t frame, std::uint8_t ascii, std::uint8_t scan) {
    line(frame, "key " + keyName({ascii, scan}));
}

void InputRecorder::motion(std::uint64_t frame, int dx, int dy) {
    line(frame, "mouse " + std::to_string(dx) + " " + std::to_string(dy));
}

void InputRecorder::buttons(std::uint64_t frame, std::uint16_t held) {
    // Releases are written before presses: with left held before and only right held now, the
    // lines are "release left" then "press right".
    for (const std::uint16_t button : kButtons) {
        if ((held_ & button) != 0 && (held & button) == 0) {
            line(frame, std::string("release ") + buttonName(button));
        }
    }
    for (const std::uint16_t button : kButtons) {
        if ((held_ & button) == 0 && (held & button) != 0) {
            line(frame, std::string("press ") + buttonName(button));
        }
    }
    // Bits other than the two buttons are dropped, so they never produce a press or release.
    held_ = held & (kLeftButton | kRightButton);
}

void InputRecorder::end(std::uint64_t frame) {
    // Zero motion changes nothing in the game, yet it gives the script an event at the final
    // frame.
    out_ << frame << " mouse 0 0    # the game ended at this frame\n";
    out_.flush();
}

}  // namespace platform
