#pragma once
// The game in a page: the VGA's frame on the canvas, and the page's keys and mouse motion as the
// BIOS keyboard buffer and the mouse driver would have received them. The counterpart of the
// window's screen, with the same rules: the click that takes the pointer is not a click in the
// game, input reaches the game at the first poll after each retrace (or while it waits for a
// key), and a frame the same as the one shown is not drawn again.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/input/input_source.h"
#include "platform/video/vga.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_keys.h"

namespace platform::web {

class WebScreen final : public Display, public InputSource {
  public:
    // Called at every retrace, after the frame is shown, with its number (1 for the first).
    using FrameObserver = std::function<void(const Vga& vga, std::uint64_t frame)>;

    explicit WebScreen(WebClock& clock) : clock_(clock) {}

    void modeChanged(const Vga& vga) override;
    void retrace(const Vga& vga) override;
    void pump(KeyboardBuffer& keyboard, MouseDriver& mouse) override;
    void waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) override;

    // For scenes that read no input: whether Esc was pressed since the game last took the keys.
    bool leaveRequested();

    std::uint64_t frames() const { return frames_; }
    void setFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }

  private:
    void drainEvents();
    void deliver(KeyboardBuffer& keyboard, MouseDriver& mouse, bool untilFirstKey);
    void show(const Vga& vga);

    WebClock& clock_;
    std::uint64_t frames_ = 0;
    std::uint64_t beats_ = 0;  // the last 1/70 s boundary a retrace waited for
    FrameObserver observer_;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> shownFrame_{};
    std::array<std::uint8_t, 768> shownDac_{};
    bool frameShown_ = false;
    std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};

    std::deque<BiosKey> keys_;
    int pendingX_ = 0;
    int pendingY_ = 0;
    std::deque<std::uint16_t> buttonChanges_;
    bool captured_ = false;
    bool closed_ = false;
    std::uint64_t keysDelivered_ = 0;
    bool deliveredThisFrame_ = false;
};

}  // namespace platform::web
