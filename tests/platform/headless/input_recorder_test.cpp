/*
 * Checks that InputRecorder writes a script that parseInputScript reads back as the same events,
 * in the same order, and that replayCommand builds a shell line to replay a recording. The
 * recorder is given button states rather than events and turns each change into releases and
 * presses. end is read back as a zero motion at its frame. A stream that refuses writes must show
 * up in failed().
 */
#include "platform/headless/input_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script_parser.h"

namespace platform {
namespace {

// Parses with the real script reader. On failure it reports the error and the text, and returns an
// empty list so that the comparison fails as well.
std::vector<ScriptEvent> parsed(const std::string& text) {
    std::string error;
    const auto events = parseInputScript(text, error);
    EXPECT_TRUE(events.has_value()) << error << "\n" << text;
    return events.value_or(std::vector<ScriptEvent>{});
}

TEST(InputRecorder, WritesWhatTheScriptReaderReadsBackInOrder) {
    std::ostringstream out;
    InputRecorder recorder(out);
    recorder.comment("played in the window\nwith a line end in the name");
    recorder.key(0, 13, 0x1C);
    recorder.motion(5, -32767, 32767);
    recorder.buttons(5, kLeftButton);
    recorder.key(5, '#', 0x04);
    // Left up and right down in one change: the release comes first, as the driver takes it.
    recorder.buttons(9, kRightButton);
    // Going from the right button alone to no buttons writes one release of the right button at
    // the same frame.
    recorder.buttons(9, 0);
    recorder.buttons(9, 0);  // no change writes nothing
    recorder.key(12, 0, 0x3B);
    // end is read back as a zero motion at frame 40, the last expected event.
    recorder.end(40);
    EXPECT_FALSE(recorder.failed());

    const std::vector<ScriptEvent> expected = {
        ScriptEvent::key(0, 13, 0x1C),         ScriptEvent::motion(5, -32767, 32767),
        ScriptEvent::press(5, kLeftButton),    ScriptEvent::key(5, '#', 0x04),
        ScriptEvent::release(9, kLeftButton),  ScriptEvent::press(9, kRightButton),
        ScriptEvent::release(9, kRightButton), ScriptEvent::key(12, 0, 0x3B),
        ScriptEvent::motion(40, 0, 0),
    };
    EXPECT_EQ(parsed(out.str()), expected);
    // rfind from position 0 checks that the output starts with the comment line, with the line end
    // in the text turned into a space so the comment stays on one line.
    EXPECT_EQ(out.str().rfind("# played in the window with a line end in the name\n", 0), 0u)
        << out.str();
}

TEST(InputRecorder, ReplayCommandGoesToTheStartDirectoryAndNamesTheDriveTable) {
    // The command changes to the start directory first, puts the drive table in VRAMA_DRIVES, and
    // single-quotes the arguments that contain backslashes.
    EXPECT_EQ(replayCommand({"/opt/bin/vrama-replay",
                             "/home/me/dos/ZEPH",
                             "/home/me/dos/drives.ini",
                             "/home/me/dos/ZEPH/game.txt",
                             {"zeph", "D:\\zeph", "C:\\ZEPH"}}),
              "cd /home/me/dos/ZEPH && VRAMA_DRIVES=/home/me/dos/drives.ini "
              "/opt/bin/vrama-replay --script /home/me/dos/ZEPH/game.txt zeph 'D:\\zeph' "
              "'C:\\ZEPH'");
    // The standard table is named too, as empty; quotes and blanks survive the shell.
    EXPECT_EQ(
        replayCommand({"vrama-replay", "/tmp/it's here", "", "/tmp/a b.txt", {"g", "/d", "/i"}}),
        "cd '/tmp/it'\\''s here' && VRAMA_DRIVES='' vrama-replay --script '/tmp/a b.txt' g "
        "/d /i");
}

TEST(InputRecorder, SaysSoWhenTheFileCannotTakeTheLines) {
    std::ostringstream out;
    // Setting badbit makes every write fail, so the very first key cannot be written and failed()
    // must say so.
    out.setstate(std::ios::badbit);
    InputRecorder recorder(out);
    recorder.key(0, 'a', 0x1E);
    EXPECT_TRUE(recorder.failed());
}

}  // namespace
}  // namespace platform
