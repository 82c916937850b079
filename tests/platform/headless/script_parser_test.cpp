/*
 * Checks parseInputScript, which turns script text into ScriptEvent values sorted by frame. On a
 * fault it returns nothing and leaves "line N: message" in the error string. Each line is a frame
 * number, an event word in any case, and that event's arguments. '#' starts a comment, and blank
 * lines give no events. A click becomes a press at its frame and a release one frame later, and
 * any event whose frame lies past the last one the virtual clock can reach is refused.
 */
#include "platform/headless/script_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Readable failures: "key@3(0,72)".
void PrintTo(const ScriptEvent& event, std::ostream* out) {
    // Indexed by the event's kind, so this list must keep the same order as that enumeration.
    const char* names[] = {"key", "mouse", "press", "release"};
    *out << names[static_cast<int>(event.kind)] << '@' << event.frame << '(' << int{event.ascii}
         << ',' << int{event.scan} << ',' << event.dx << ',' << event.dy << ',' << event.button
         << ')';
}

namespace {

using E = ScriptEvent;
using Events = std::vector<ScriptEvent>;

// Records a failure and still returns an empty list, so a failed parse also fails the comparison
// that follows.
Events parseOk(std::string_view text) {
    std::string error;
    const auto events = parseInputScript(text, error);
    EXPECT_TRUE(events.has_value()) << error;
    return events.value_or(Events{});
}

TEST(ScriptParser, EachKindOfLineGivesItsEvents) {
    // Cases cover the last reachable frame, which still takes a key, and a click one frame before
    // it, whose release just fits. They also cover a trailing comment, tabs and extra blanks, and
    // a carriage return before the line end.
    const std::pair<std::string_view, Events> cases[] = {
        {"0 key a", {E::key(0, 'a', 0x1E)}},
        {"12 KEY Esc", {E::key(12, 27, 0x01)}},
        {"3 key up", {E::key(3, 0, 0x48)}},
        {"3 key Q", {E::key(3, 'Q', 0x10)}},
        {"4 key code:0x41:30", {E::key(4, 65, 30)}},
        {"5 mouse 10 -3", {E::motion(5, 10, -3)}},
        {"5 Mouse -32767 +32767", {E::motion(5, -32767, 32767)}},
        {"6 press left", {E::press(6, kLeftButton)}},
        {"7 RELEASE Right", {E::release(7, kRightButton)}},
        {"8 click left", {E::press(8, kLeftButton), E::release(9, kLeftButton)}},
        {"3006477107 key a", {E::key(3006477107u, 'a', 0x1E)}},
        {"3006477106 click right",
         {E::press(3006477106u, kRightButton), E::release(3006477107u, kRightButton)}},
        {"9 key b # the second letter", {E::key(9, 'b', 0x30)}},
        {"\t10\tkey  ctrl+c  ", {E::key(10, 'c', 0x2E)}},
        {"11 key ctrl+x\r", {E::key(11, 24, 0x2D)}},
        {"# nothing but a comment", {}},
        {"   ", {}},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(parseOk(line), expected);
    }
}

TEST(ScriptParser, FaultsNameTheirLine) {
    // Frame numbers are plain unsigned decimal: hexadecimal and any sign are refused as bad before
    // the range is checked.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x key a", "bad frame number 'x'"},
        {"-1 key a", "bad frame number '-1'"},
        {"0x10 key a", "bad frame number '0x10'"},
        {"+5 key a", "bad frame number '+5'"},
        // The last frame the virtual clock reaches before its 32 bits of hundredths run out.
        {"3006477108 key a",
         "frame '3006477108' is beyond the last frame the clock can reach, 3006477107"},
        {"4294967296 mouse 1 1",
         "frame '4294967296' is beyond the last frame the clock can reach, 3006477107"},
        {"99999999999999999999999 key a",
         "frame '99999999999999999999999' is beyond the last frame the clock can reach, "
         "3006477107"},
        {"3006477107 click left",
         "click at frame 3006477107 would release at frame 3006477108, beyond the last frame the "
         "clock can reach, 3006477107"},
        {"5", "missing event after the frame number"},
        {"5 jump", "unknown event 'jump'"},
        {"5 key", "missing key name"},
        {"5 key #", "missing key name"},  // '#' always starts a comment
        {"5 key escape", "unknown key 'escape'"},
        {"5 key a b", "unexpected 'b' after the event"},
        {"5 mouse 1", "missing mouse motion: DX and DY are needed"},
        {"5 mouse 1 x", "bad mouse motion 'x'"},
        {"5 mouse 40000 0", "bad mouse motion '40000'"},
        {"5 mouse 1 2 3", "unexpected '3' after the event"},
        {"5 press", "missing button: left or right"},
        {"5 click middle", "unknown button 'middle'"},
        {"5 release left now", "unexpected 'now' after the event"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        // Comment and blank lines count; the fault is on the fourth line.
        const std::string text = "# header\r\n\n1 key a\n" + std::string(line) + "\n2 key b\n";
        std::string error;
        EXPECT_FALSE(parseInputScript(text, error).has_value());
        // The message carries a 1-based line number as its prefix.
        EXPECT_EQ(error, "line 4: " + std::string(message));
    }
}

TEST(ScriptParser, SortsByFrameKeepingTheWrittenOrderWithinAFrame) {
    // Sorting by frame is stable. The click's press at frame 1 lands after "a", which is written
    // earlier. Its release at frame 2 comes before "b", because the click line comes before "2 key
    // b".
    const Events events = parseOk(
        "3 key c\n"
        "1 key a\n"
        "3 mouse 1 1\n"
        "1 click left\n"
        "2 key b");  // no newline at the end
    EXPECT_EQ(events,
              (Events{E::key(1, 'a', 0x1E), E::press(1, kLeftButton), E::release(2, kLeftButton),
                      E::key(2, 'b', 0x30), E::key(3, 'c', 0x2E), E::motion(3, 1, 1)}));
}

TEST(ScriptParser, EmptyScriptHasNoEvents) {
    // Empty text, and text with only blank and comment lines, both succeed with no events, which
    // is not a fault.
    EXPECT_EQ(parseOk(""), Events{});
    EXPECT_EQ(parseOk("\n\n# only comments\n"), Events{});
}

}  // namespace
}  // namespace platform
