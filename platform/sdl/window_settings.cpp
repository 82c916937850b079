/*
 * Reads the window settings from text made of key = value lines, starting from WindowSettings'
 * defaults. load() reads the host file and hands its text to parse(), which strips comments and
 * blanks and passes each key and value to apply(). apply() checks the value with the small parsers
 * and either stores it or returns a warning, so a bad line adds only a message and changes
 * nothing. A missing file gives the defaults without a warning; an unreadable one gives the
 * defaults and one warning.
 */
#include "platform/sdl/window_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/host_file.h"

namespace platform::sdl {

namespace {

// Windows smaller than the original screen make no sense; no display is larger than this.
constexpr int kMaxWindowSide = 16384;
// Both bounds are inclusive when mouse_sensitivity is checked.
constexpr double kMinSensitivity = 0.1;
constexpr double kMaxSensitivity = 10.0;

// Strips spaces, tabs, CR and LF from both ends, so lines ending in CRLF lose the CR. A string
// made only of these becomes empty.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Goes through unsigned char because std::tolower on a negative char is undefined.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole value must be the number: "12px" fails because ptr stops before end, a number beyond
// int fails with result_out_of_range, and an empty value fails too.
std::optional<int> parseInt(const std::string& value) {
    int result = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, result);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return result;
}

// Same whole-value rule for decimals, and also refuses infinity and NaN, which from_chars accepts
// as "inf" and "nan".
std::optional<double> parseDouble(const std::string& value) {
    double result = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, result);
    if (ec != std::errc() || ptr != end || !std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

// Matched without case, so "Yes" and "ON" count; anything else, an empty value included, gives
// nullopt.
std::optional<bool> parseSwitch(const std::string& value) {
    const std::string word = lower(value);
    if (word == "1" || word == "yes" || word == "true" || word == "on") {
        return true;
    }
    if (word == "0" || word == "no" || word == "false" || word == "off") {
        return false;
    }
    return std::nullopt;
}

// Sets `setting` to the meaning of `value` among `words` (case does not matter); when it is none
// of them, says which ones the key takes.
template <typename Value>
std::optional<std::string> setFromWord(Value& setting, const std::string& key,
                                       const std::string& value,
                                       std::initializer_list<std::pair<const char*, Value>> words) {
    // The list of choices is built during the search, so a miss returns, for example, "scaling
    // must be sharp, nearest or smooth, default kept".
    const std::string word = lower(value);
    std::string choices;
    std::size_t index = 0;
    for (const auto& [name, meaning] : words) {
        if (word == name) {
            setting = meaning;
            return std::nullopt;
        }
        // Nothing goes before the first name, " or " before the last, and ", " between the others.
        choices += (index == 0 ? "" : index + 1 == words.size() ? " or " : ", ");
        choices += name;
        ++index;
    }
    return key + " must be " + choices + ", default kept";
}

// 0 (fit the display) or a size at least as large as the original screen.
std::optional<int> parseSide(const std::string& value, int minimum) {
    // 0 skips the range check; otherwise, for window_width, 320 and 16384 pass while 319 and 16385
    // fail.
    const auto side = parseInt(value);
    if (!side || (*side != 0 && (*side < minimum || *side > kMaxWindowSide))) {
        return std::nullopt;
    }
    return side;
}

// Applies one setting; returns what was wrong with it, or nothing.
std::optional<std::string> apply(WindowSettings& settings, const std::string& key,
                                 const std::string& value) {
    // Each branch returns its warning before writing to settings, so a rejected value keeps
    // whatever the setting held.
    if (key == "window_width") {
        const auto side = parseSide(value, 320);
        if (!side) {
            return "window_width must be 0 or 320 to " + std::to_string(kMaxWindowSide) +
                   ", default kept";
        }
        settings.windowWidth = *side;
    } else if (key == "window_height") {
        const auto side = parseSide(value, 200);
        if (!side) {
            return "window_height must be 0 or 200 to " + std::to_string(kMaxWindowSide) +
                   ", default kept";
        }
        settings.windowHeight = *side;
    } else if (key == "fullscreen" || key == "vsync" || key == "log_missing" || key == "author") {
        const auto on = parseSwitch(value);
        if (!on) {
            return key + " must be 0 or 1, default kept";
        }
        (key == "vsync"        ? settings.vsync
         : key == "fullscreen" ? settings.fullscreen
         : key == "author"     ? settings.author
                               : settings.logMissing) = *on;
    } else if (key == "captions") {
        const auto on = parseSwitch(value);
        if (!on) {
            return key + " must be 0 or 1, default kept";
        }
        settings.captions = *on;
    } else if (key == "scaling") {
        // setFromWord already returns the warning or nullopt, so its result is passed straight
        // back.
        return setFromWord(settings.scaling, key, value,
                           {{"sharp", Scaling::kSharp},
                            {"nearest", Scaling::kNearest},
                            {"smooth", Scaling::kSmooth}});
    } else if (key == "renderer") {
        return setFromWord(settings.renderer, key, value,
                           {{"auto", Renderer::kAuto},
                            {"accelerated", Renderer::kAccelerated},
                            {"software", Renderer::kSoftware}});
    } else if (key == "mouse_sensitivity") {
        const auto factor = parseDouble(value);
        // A value of exactly 0.1 or 10 is accepted.
        if (!factor || *factor < kMinSensitivity || *factor > kMaxSensitivity) {
            return "mouse_sensitivity must be a number from 0.1 to 10, default kept";
        }
        settings.mouseSensitivity = *factor;
    } else if (key == "volume") {
        const auto level = parseInt(value);
        if (!level || *level < 0 || *level > 100) {
            return "volume must be 0 to 100, default kept";
        }
        settings.volume = *level;
    } else if (key == "gamepad_dead_zone") {
        const auto percent = parseInt(value);
        if (!percent || *percent < 0 || *percent > 90) {
            return "gamepad_dead_zone must be 0 to 90, default kept";
        }
        settings.gamepadDeadZone = *percent;
    } else if (key == "gamepad_speed") {
        const auto speed = parseInt(value);
        if (!speed || *speed < 100 || *speed > 5000) {
            return "gamepad_speed must be 100 to 5000, default kept";
        }
        settings.gamepadSpeed = *speed;
    } else if (key == "record" || key == "frame_hashes") {
        (key == "record" ? settings.record : settings.frameHashes) = value;
    } else {
        // An unknown key only adds a warning; later lines still apply.
        return "unknown setting '" + key + "' ignored";
    }
    return std::nullopt;
}

}  // namespace

WindowSettings WindowSettings::parse(const std::string& text, const std::string& source,
                                     std::vector<std::string>& warnings) {
    WindowSettings settings;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Lines are numbered from 1 for the warnings, with blank and comment lines counted.
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = source + " line " + std::to_string(number) + ": ";
        // Everything from the first '#' or ';' on is a comment, so no value can contain either
        // character; "volume = 80 ; loud" gives "80".
        line = trim(line.substr(0, line.find_first_of("#;")));
        if (line.empty()) {
            continue;
        }
        // Split at the first '=', so a value may itself contain '='.
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            warnings.push_back(where + "expected 'key = value', ignored");
            continue;
        }
        // Only the key is lowered here; the value keeps its case, and record and frame_hashes
        // store it as given.
        const std::string key = lower(trim(line.substr(0, equals)));
        const std::string value = trim(line.substr(equals + 1));
        // A line that cannot be used changes nothing: its setting keeps the default (or what an
        // earlier line gave it).
        if (const auto problem = apply(settings, key, value)) {
            warnings.push_back(where + *problem);
        }
    }
    return settings;
}

WindowSettings WindowSettings::load(const std::string& hostPath,
                                    std::vector<std::string>& warnings) {
    std::string text;
    // readHostFile's result is compared with errno values: 0 for read, ENOENT for no such file.
    const int result = readHostFile(hostPath, text);
    // No file at all is a normal case and gives the defaults silently.
    if (result == ENOENT) {
        return {};
    }
    if (result != 0) {
        warnings.push_back(hostPath + ": cannot be read, default settings used");
        return {};
    }
    // The path names the source in every warning parse() adds.
    return parse(text, hostPath, warnings);
}

}  // namespace platform::sdl
