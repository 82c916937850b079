// The mouse driver keeps each press until a read has reported it, so a click shorter than the
// game's frame is still seen once; and the keyboard after the window was closed.
#include "platform/input/mouse_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/keyboard_buffer.h"

namespace platform {
namespace {

// Button changes between reads, and what each read must report. "r" is a read; "+N" presses and
// "-N" releases the buttons N.
struct LatchCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<int> reads;
};

std::vector<int> play(const LatchCase& c) {
    MouseDriver mouse;
    std::vector<int> reads;
    for (const std::string& step : c.steps) {
        const auto bits =
            static_cast<std::uint16_t>(step.size() > 1 ? std::stoi(step.substr(1)) : 0);
        if (step == "r") {
            reads.push_back(mouse.getState().buttons);
        } else if (step[0] == '+') {
            mouse.pressButtons(bits);
        } else {
            mouse.releaseButtons(bits);
        }
    }
    return reads;
}

TEST(MouseDriverButtons, EveryPressIsReportedAtLeastOnce) {
    const LatchCase cases[] = {
        {"held across reads", {"+1", "r", "r", "-1", "r"}, {1, 1, 0}},
        {"a tap between two reads", {"r", "+1", "-1", "r", "r"}, {0, 1, 0}},
        {"two taps between two reads are one press", {"+2", "-2", "+2", "-2", "r", "r"}, {2, 0}},
        {"released and pressed again while seen held",
         {"+1", "r", "-1", "+1", "r", "r", "-1", "r"},
         {1, 0, 1, 0}},
        {"released, pressed and released while seen held",
         {"+1", "r", "-1", "+1", "-1", "r", "r", "r"},
         {1, 0, 1, 0}},
        {"a tap of one button while the other is held",
         {"+2", "r", "+1", "-1", "r", "r"},
         {2, 3, 2}},
        {"pressing a held button again is no new press", {"+1", "r", "+1", "r"}, {1, 1}},
        {"releasing an unpressed button changes nothing", {"-3", "r", "+1", "-2", "r"}, {0, 1}},
    };
    for (const LatchCase& c : cases) {
        EXPECT_EQ(play(c), c.reads) << c.name;
    }
}

TEST(MouseDriverButtons, SetButtonsPressesAndReleasesTheDifference) {
    MouseDriver mouse;
    mouse.setButtons(1);
    mouse.setButtons(0);                 // a tap, as an input source with whole states gives it
    EXPECT_EQ(mouse.peek().buttons, 1);  // looking does not take the press
    EXPECT_EQ(mouse.getState().buttons, 1);
    EXPECT_EQ(mouse.getState().buttons, 0);
    mouse.setButtons(3);
    mouse.setButtons(2);
    EXPECT_EQ(mouse.getState().buttons, 3);
    EXPECT_EQ(mouse.getState().buttons, 2);
}

TEST(KeyboardAfterClose, EveryReadGivesEscAndTheOwedScanCodeComesFirst) {
    KeyboardBuffer keyboard;
    keyboard.push(0, 0x48);  // up arrow: 0, then its scan code
    keyboard.push('x', 0x2d);
    ASSERT_EQ(keyboard.readKey(), 0);
    keyboard.close();
    keyboard.push('y', 0x15);  // nothing more gets in
    EXPECT_EQ(keyboard.readKey(), 0x48);
    for (int read = 0; read < 3; ++read) {
        EXPECT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.readKey(), 27);
    }
}

}  // namespace
}  // namespace platform
