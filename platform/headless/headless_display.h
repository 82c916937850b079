#pragma once
// A display that shows nothing: it counts the frames the game presents and keeps the virtual
// clock in step with the 70 Hz retrace, so that tests and replays run as fast as the machine
// allows and still see exactly the frame pacing of the real screen.

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/video/vga.h"

namespace platform {

class HeadlessDisplay final : public Display {
  public:
    // Called at every retrace with the frame as presented and its number (1 for the first), so a
    // program can save the frames it wants.
    using FrameObserver = std::function<void(const Vga& vga, std::uint64_t frame)>;

    explicit HeadlessDisplay(VirtualClock& clock) : clock_(clock) {}

    void modeChanged(const Vga& vga) override;
    // Moves the clock to the first retrace strictly after the current time, counts the frame and
    // tells the observer.
    void retrace(const Vga& vga) override;

    // Frames presented so far.
    std::uint64_t frames() const { return frames_; }
    // The BIOS mode last set; text mode until the game sets one.
    std::uint8_t mode() const { return mode_; }
    // An empty observer stops the calls.
    void setObserver(FrameObserver observer) { observer_ = std::move(observer); }

  private:
    VirtualClock& clock_;
    std::uint64_t frames_ = 0;
    std::uint8_t mode_ = kModeText;
    FrameObserver observer_;
};

// The time in hundredths of the first retrace strictly after `now`. Retrace n (counted from the
// clock's zero) happens at floor(n * 100 / 70) hundredths.
std::uint32_t nextRetraceAfter(std::uint32_t now);

// The last frame a display presents, counting from the clock's zero, while the clock can still
// tell the time: the clock holds 32 bits of hundredths (a little over 497 days), and every later
// retrace falls past them. Frame n is presented at retrace n at the earliest, so no later frame
// can be reached in time.
inline constexpr std::uint64_t kLastReachableFrame =
    ((std::uint64_t{UINT32_MAX} + 1) * kRetraceHertz - 1) / 100;

}  // namespace platform
