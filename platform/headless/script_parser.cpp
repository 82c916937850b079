/*
 * Reads an input script line by line: each line is cut at '#' and split into words, and a
 * LineParser turns those words into events at the line's frame. The first failing line stops the
 * parse, with its line number in the error. Events from all lines are collected, then stably
 * sorted by frame into delivery order.
 */
#include "platform/headless/script_parser.h"

#include <algorithm>

#include "platform/headless/key_names.h"
#include "platform/headless/script_numbers.h"

namespace platform {

namespace {

std::vector<std::string_view> tokens(std::string_view line) {
    // A '#' anywhere ends the line's words, which is why keyName never names a key by that
    // character.
    const std::size_t comment = line.find('#');
    if (comment != std::string_view::npos) {
        line = line.substr(0, comment);
    }
    // Carriage returns count as space, so lines ending in CR LF split the same way as plain LF
    // lines.
    constexpr std::string_view kSpace = " \t\r\v\f";
    std::vector<std::string_view> result;
    std::size_t start = line.find_first_not_of(kSpace);
    while (start != std::string_view::npos) {
        // When no space follows the last word, find_first_of gives npos and min cuts the word at
        // the line's end.
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        result.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return result;
}

// Only text is lowered, so the keyword must be passed in lower case. Texts of a different length
// never match, since the four-iterator std::equal compares lengths.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerKeyword) {
    return std::equal(text.begin(), text.end(), lowerKeyword.begin(), lowerKeyword.end(),
                      [](char a, char b) {
                          return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
                      });
}

std::string quoted(std::string_view token) {
    return "'" + std::string(token) + "'";
}

std::string beyondTheClock() {
    return "beyond the last frame the clock can reach, " + std::to_string(kMaxScriptFrame);
}

// One line's events, or a description of what is wrong with it.
class LineParser {
  public:
    // A LineParser is only built for lines with at least one word, so parse may read words_[0]
    // without a check.
    explicit LineParser(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // Appends the line's events to `events`; false with `error` set (without the line number).
    bool parse(std::vector<ScriptEvent>& events, std::string& error) {
        const std::string_view number = words_[0];
        // Frames are plain decimal, and the digit check comes first so that "0x10" or "-1" get
        // "bad frame number" instead of being read as hex or signed.
        if (!std::all_of(number.begin(), number.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            error = "bad frame number " + quoted(number);
            return false;
        }
        const auto frame = parseUnsigned(number, kMaxScriptFrame);
        // Once every character is known to be a digit, this fails only for a number past
        // kMaxScriptFrame, including one too large for 64 bits.
        if (!frame) {
            error = "frame " + quoted(number) + " is " + beyondTheClock();
            return false;
        }
        if (words_.size() < 2) {
            error = "missing event after the frame number";
            return false;
        }
        const std::string_view event = words_[1];
        std::size_t used = 0;
        if (equalsIgnoringCase(event, "key")) {
            used = parseKey(*frame, events, error);
        } else if (equalsIgnoringCase(event, "mouse")) {
            used = parseMotion(*frame, events, error);
        } else if (equalsIgnoringCase(event, "press")) {
            used = parseButton(*frame, ScriptEvent::Kind::Press, events, error);
        } else if (equalsIgnoringCase(event, "release")) {
            used = parseButton(*frame, ScriptEvent::Kind::Release, events, error);
        } else if (equalsIgnoringCase(event, "click")) {
            used = parseButton(*frame, ScriptEvent::Kind::Press, events, error);
            // The release lands one frame after the press, so a click at the last frame would need
            // a frame the clock never reaches.
            if (used != 0 && *frame == kMaxScriptFrame) {
                error = "click at frame " + std::to_string(*frame) + " would release at frame " +
                        std::to_string(*frame + 1) + ", " + beyondTheClock();
                return false;
            }
            if (used != 0) {
                // events.back() is the press just appended, and it carries the button that was
                // named.
                events.push_back(ScriptEvent::release(*frame + 1, events.back().button));
            }
        } else {
            error = "unknown event " + quoted(event);
            return false;
        }
        if (used == 0) {
            return false;
        }
        // used is how many words the event takes, so any further word is an error: "5 key a b"
        // fails at 'b'.
        if (words_.size() > used) {
            error = "unexpected " + quoted(words_[used]) + " after the event";
            return false;
        }
        return true;
    }

  private:
    // Each returns the number of words the event used, or 0 with `error` set.
    std::size_t parseKey(std::uint64_t frame, std::vector<ScriptEvent>& events,
                         std::string& error) {
        if (words_.size() < 3) {
            error = "missing key name";
            return 0;
        }
        const auto key = keyFromName(words_[2]);
        if (!key) {
            error = "unknown key " + quoted(words_[2]);
            return 0;
        }
        events.push_back(ScriptEvent::key(frame, key->ascii, key->scan));
        // The frame, "key" and the key name make three words.
        return 3;
    }

    std::size_t parseMotion(std::uint64_t frame, std::vector<ScriptEvent>& events,
                            std::string& error) {
        if (words_.size() < 4) {
            error = "missing mouse motion: DX and DY are needed";
            return 0;
        }
        // Each half is a signed decimal with a magnitude up to kMaxScriptMotion, and the error
        // quotes the first half that fails.
        const auto dx = parseSigned(words_[2], kMaxScriptMotion);
        const auto dy = parseSigned(words_[3], kMaxScriptMotion);
        if (!dx || !dy) {
            error = "bad mouse motion " + quoted(!dx ? words_[2] : words_[3]);
            return 0;
        }
        events.push_back(ScriptEvent::motion(frame, *dx, *dy));
        return 4;
    }

    std::size_t parseButton(std::uint64_t frame, ScriptEvent::Kind kind,
                            std::vector<ScriptEvent>& events, std::string& error) {
        if (words_.size() < 3) {
            error = "missing button: left or right";
            return 0;
        }
        std::uint16_t button = 0;
        if (equalsIgnoringCase(words_[2], "left")) {
            button = kLeftButton;
        } else if (equalsIgnoringCase(words_[2], "right")) {
            button = kRightButton;
        } else {
            error = "unknown button " + quoted(words_[2]);
            return 0;
        }
        events.push_back(kind == ScriptEvent::Kind::Press ? ScriptEvent::press(frame, button)
                                                          : ScriptEvent::release(frame, button));
        return 3;
    }

    std::vector<std::string_view> words_;
};

}  // namespace

std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text,
                                                         std::string& error) {
    std::vector<ScriptEvent> events;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment-only lines are counted too, so the line numbers in errors match the
        // file.
        ++lineNumber;
        // The last line may lack a '\n': find then gives npos, min takes the rest of the text, and
        // remove_prefix empties it.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::vector<std::string_view> words = tokens(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (words.empty()) {
            continue;
        }
        std::string problem;
        if (!LineParser(std::move(words)).parse(events, problem)) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
    }
    // Scripts may list events out of order; those of one frame keep the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // After the sort, "5 key a" followed by "3 click left" come out as a press at 3, a release at
    // 4 and the key at 5.
    return events;
}

}  // namespace platform
