// The mouse arithmetic, the verb rules and the input step, on a game-free fixture where possible.
#include <gtest/gtest.h>

#include "engine/state/frame_timer.h"
#include "engine/state/mouse.h"
#include "platform/clock/clock.h"
#include "platform/context.h"
#include "platform/input/mouse_driver.h"

namespace engine {
namespace {

class TurnMouseTest : public ::testing::Test {
  protected:
    platform::MouseDriver driver;
    platform::ContextScope scope{platform::Context{.mouse = &driver}};
};

TEST_F(TurnMouseTest, ConstructionCentresThePointerAndTheBearing) {
    TurnMouse mouse(1536, 168);
    EXPECT_EQ(mouse.bearing(), 768);
    EXPECT_EQ(mouse.centreX(), 319);
    EXPECT_EQ(driver.peek().y, 84);
    EXPECT_GE(driver.hideCount(), 1);
}

TEST_F(TurnMouseTest, HorizontalMotionTurnsAndIsConsumed) {
    TurnMouse mouse(1536, 168);
    mouse.setPosition(1530, 84);
    driver.move(10, 0);
    MouseState state = mouse.getState();
    EXPECT_EQ(state.x, 4);  // 1530 + 10 wraps past 1535
    EXPECT_EQ(driver.peek().x, 319);

    driver.move(-300, 0);
    EXPECT_EQ(mouse.getState().x, 1240);

    driver.move(0, 500);  // vertical only: bearing kept, row held inside 0..167
    state = mouse.getState();
    EXPECT_EQ(state.x, 1240);
    EXPECT_EQ(state.y, 167);
    driver.move(-1000, -1000);  // the driver's range stops the pointer at column 0
    state = mouse.getState();
    EXPECT_EQ(state.x, (1240 - 319 + 1536) % 1536);
    EXPECT_EQ(state.y, 0);
}

TEST(FrameTimer, DeadlinesFallOnMultiplesOfSixAfterTheFrameStarted) {
    platform::VirtualClock clock(13);
    FrameTimer timer(clock);
    timer.start(1.0 / 15);
    EXPECT_EQ(timer.period(), 6u);
    EXPECT_EQ(timer.next(), 18u);
    EXPECT_FALSE(timer.due());
    timer.wait();
    EXPECT_EQ(clock.hundredths(), 18u);
    EXPECT_EQ(timer.next(), 24u);

    // A frame found due at 40 while its deadline was 30: the next deadline is 42, not 36.
    platform::VirtualClock late(25);
    FrameTimer overrun(late);
    overrun.start(1.0 / 15);
    EXPECT_EQ(overrun.next(), 30u);
    late.set(40);
    EXPECT_TRUE(overrun.due());
    EXPECT_EQ(overrun.next(), 42u);
}

TEST(FrameTimer, PastTheClocksLastHundredthEveryFrameIsDueAtOnce) {
    // The 32-bit clock's last multiple of 6 is 4294967292; the deadline after it wraps.
    platform::VirtualClock clock(UINT32_MAX - 5);
    FrameTimer timer(clock);
    timer.start(1.0 / 15);
    EXPECT_EQ(timer.next(), 4294967292u);
    timer.wait();
    EXPECT_EQ(clock.hundredths(), 4294967292u);
    clock.set(UINT32_MAX);  // where the display's retrace waits leave the clock at its end
    for (int frame = 0; frame < 3; ++frame) {
        timer.wait();  // returns without moving the clock: no later deadline exists
        EXPECT_EQ(clock.hundredths(), UINT32_MAX);
    }
}

}  // namespace
}  // namespace engine
