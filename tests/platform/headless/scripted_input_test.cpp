/*
 * Checks ScriptedInput, which feeds a parsed script's key, motion and button events into a real
 * keyboard buffer and mouse driver as the headless display presents frames. Rig wires the chain
 * together: it parses against the display, connects both devices to the input and to each other,
 * and presents a frame by waiting for a retrace. An event is seen at the first read after its
 * frame. A blocking key read with nothing due pulls the script forward to its next key. Once no
 * key is left, reads get Esc, and Esc also arrives by itself two scripted frames after the last
 * event.
 */
#include "platform/headless/scripted_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "tests/support/temp_directory.h"

namespace platform {
namespace {

// A script driving a real keyboard buffer and mouse driver, with frames presented on demand.
class Rig {
  public:
    // The devices are connected only after a successful parse, because they are given a pointer
    // into input_. A failed parse leaves them unconnected and has already failed the test.
    explicit Rig(std::string_view script) {
        std::string error;
        input_ = ScriptedInput::parse(script, display_, error);
        EXPECT_TRUE(input_.has_value()) << error;
        if (input_) {
            keyboard.connect(&*input_, &mouse);
            mouse.connect(&*input_, &keyboard);
        }
    }

    // Each retrace wait moves the virtual clock to the next frame boundary, and the display counts
    // that as one more presented frame.
    void frame() { vga_.waitRetrace(); }
    void framesUntil(std::uint64_t target) {
        // Compares against the frames presented so far, so a target that has already been reached
        // presents nothing.
        while (display_.frames() < target) {
            frame();
        }
    }
    std::uint64_t frames() const { return display_.frames(); }
    const ScriptedInput& input() const { return *input_; }

    // Every code readable now without waiting (bounded, so a source that never runs dry fails
    // the test instead of hanging it).
    std::vector<int> readWaiting() {
        std::vector<int> codes;
        while (codes.size() < 64 && keyboard.keyWaiting()) {
            codes.push_back(keyboard.readKey());
        }
        return codes;
    }

    KeyboardBuffer keyboard;
    MouseDriver mouse;

  private:
    // Members are built in the order they are declared: the display takes the clock, and the Vga
    // takes the display, so this order must stay.
    VirtualClock clock_;
    HeadlessDisplay display_{clock_};
    Vga vga_{display_};
    std::optional<ScriptedInput> input_;
};

using Codes = std::vector<int>;

TEST(ScriptedInput, KeysArriveAtTheFirstPollAfterTheirFrame) {
    Rig rig("0 key a\n2 key up\n2 key B\n4 key f1\n");
    EXPECT_EQ(rig.readWaiting(), (Codes{'a'}));  // frame 0: before anything is shown
    rig.frame();
    EXPECT_EQ(rig.readWaiting(), Codes{});
    rig.frame();
    // An extended key reads as 0, then its scan code.
    EXPECT_EQ(rig.readWaiting(), (Codes{0, 0x48, 'B'}));
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.readWaiting(), (Codes{0, 0x3B}));
}

TEST(ScriptedInput, MouseMovesAndButtonsFollowTheScript) {
    Rig rig("1 mouse 5 -7\n1 press right\n3 click left\n5 release right\n");
    rig.mouse.setPosition(100, 100);
    // Motion is relative: 5, -7 from 100, 100 gives 105, 93. Buttons are a bit mask, so the
    // click's press adds left to the right button still held.
    const std::vector<std::tuple<int, int, int>> expected = {
        {100, 100, 0},                          // frame 0
        {105, 93, kRightButton},                // frame 1
        {105, 93, kRightButton},                // frame 2
        {105, 93, kRightButton | kLeftButton},  // frame 3: the click's press
        {105, 93, kRightButton},                // frame 4: its release
        {105, 93, 0},                           // frame 5
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE(frame);
        // For frame 0 no retrace has happened yet, so the state is read before anything is
        // presented.
        rig.framesUntil(frame);
        const MouseDriver::State state = rig.mouse.getState();
        EXPECT_EQ(std::tuple(int{state.x}, int{state.y}, int{state.buttons}), expected[frame]);
    }
}

TEST(ScriptedInput, WaitingForAKeyBringsTheNextKeyEarly) {
    Rig rig("0 key a\n10 mouse 3 0\n20 key b\n30 key c\n");
    EXPECT_EQ(rig.keyboard.readKey(), 'a');
    // Nothing is due at frame 0, so the read waits: the motion and b arrive, c does not.
    EXPECT_EQ(rig.keyboard.readKey(), 'b');
    // Bringing events early presents no frames: the display still stands at zero.
    EXPECT_EQ(rig.frames(), 0u);
    EXPECT_EQ(rig.mouse.getState().x, 3);
    EXPECT_FALSE(rig.keyboard.keyWaiting());
    // Three events have reached the devices: a, the motion and b. c is still pending.
    EXPECT_EQ(rig.input().delivered(), 3u);
    rig.framesUntil(30);
    EXPECT_EQ(rig.readWaiting(), (Codes{'c'}));
    EXPECT_EQ(rig.mouse.getState().x, 3);  // the motion came only once
}

TEST(ScriptedInput, WaitingWithNoKeyLeftGivesEscAndLeavesTheRestInPlace) {
    Rig rig("0 key a\n5 mouse 4 0\n");
    EXPECT_EQ(rig.keyboard.readKey(), 'a');
    // With no key left in the script, a blocking read returns 27 at once instead of waiting
    // forever.
    EXPECT_EQ(rig.keyboard.readKey(), 27);
    EXPECT_EQ(rig.keyboard.readKey(), 27);  // every wait ends
    // The Esc reads did not bring the pending motion forward. It arrives only when its own frame
    // is presented.
    EXPECT_EQ(rig.mouse.getState().x, 0);
    rig.framesUntil(5);
    EXPECT_EQ(rig.mouse.getState().x, 4);
    EXPECT_EQ(rig.readWaiting(), Codes{});
}

TEST(ScriptedInput, EscEndsTheRunTwoFramesAfterTheLastEventsFrame) {
    // Each script is paired with the frame its closing Esc must appear at: the latest event frame
    // plus two. An empty script counts from frame zero, and an out-of-order script counts from its
    // highest frame, 9.
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"3 key a\n", 5},
        {"", 2},
        {"7 mouse 1 1\n", 9},
        {"4 click left\n", 7},  // the release at 5 is the last event
        {"1 key x\n9 press left\n1 key y\n", 11},
    };
    for (const auto& [script, escFrame] : cases) {
        SCOPED_TRACE(script);
        Rig rig(script);
        std::vector<std::uint64_t> escFrames;
        // Running ten frames past the expected one shows that Esc comes once and is not repeated
        // on later frames.
        while (rig.frames() < escFrame + 10) {
            for (const int code : rig.readWaiting()) {
                if (code == 27) {
                    escFrames.push_back(rig.frames());
                }
            }
            rig.frame();
        }
        EXPECT_EQ(escFrames, std::vector<std::uint64_t>{escFrame});  // once, and on time
    }
}

TEST(ScriptedInput, ClosingEscKeepsToTheScriptsFramesWhenKeysCameEarly) {
    Rig rig("0 key a\n50 key b\n");
    EXPECT_EQ(rig.keyboard.readKey(), 'a');
    EXPECT_EQ(rig.keyboard.readKey(), 'b');  // waited for
    // Both keys were read at frame 0, yet Esc still waits until frame 52, two after b's scripted
    // frame 50, and not until two after the moment b was read.
    rig.framesUntil(51);
    EXPECT_EQ(rig.readWaiting(), Codes{});
    rig.frame();
    EXPECT_EQ(rig.readWaiting(), (Codes{27}));
}

TEST(ScriptedInput, LoadsAScriptFile) {
    testing_support::TempDirectory directory;
    directory.write("good.txt", "# a replay\n1 key a\n");
    directory.write("bad.txt", "1 key a\n2 kye b\n");
    VirtualClock clock;
    HeadlessDisplay display(clock);
    std::string error;

    // loadFile reads the file and then parses it, so a parse error keeps its line-number prefix.
    const auto good = ScriptedInput::loadFile(directory / "good.txt", display, error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->events(), std::vector<ScriptEvent>{ScriptEvent::key(1, 'a', 0x1E)});

    EXPECT_FALSE(ScriptedInput::loadFile(directory / "bad.txt", display, error).has_value());
    EXPECT_EQ(error, "line 2: unknown event 'kye'");

    // A missing file and a directory both fail at the reading step, with the same message naming
    // the path.
    for (const std::string& unreadable : {directory / "missing.txt", directory.path()}) {
        SCOPED_TRACE(unreadable);
        error.clear();
        EXPECT_FALSE(ScriptedInput::loadFile(unreadable, display, error).has_value());
        EXPECT_EQ(error, "cannot read input script " + unreadable);
    }
}

}  // namespace
}  // namespace platform
