#pragma once
// Reads the text of an input script (its format is in the README) into its events.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/headless/script_event.h"

namespace platform {

// The largest frame number a script may name: the last the headless display reaches.
inline constexpr std::uint64_t kMaxScriptFrame = kLastReachableFrame;
// The largest mouse motion of one event, either way, in driver units.
inline constexpr int kMaxScriptMotion = 32767;

// The events in delivery order: by frame, and in the order of the script among events of the same
// frame. A click becomes a press and, one frame later, a release. On the first fault nothing, with
// `error` set to "line N: what is wrong".
std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text, std::string& error);

}  // namespace platform
