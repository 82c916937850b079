#pragma once
// What the window tells the player over the picture about the window's own state: the pause
// (the picture dimmed, a line saying how to go on) and, for a moment after a volume key, the
// volume. Drawn at the window's resolution over the game's 320 x 200 screen, never into it.

#include <SDL.h>

#include <chrono>
#include <string>

#include "platform/sdl/screen_geometry.h"

namespace platform::sdl {

class WindowNotice {
  public:
    using Clock = std::chrono::steady_clock;
    // How long a passing message stays.
    static constexpr auto kMessageTime = std::chrono::milliseconds(1500);
    static constexpr const char* kPausedText = "Paused - press any key";

    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Shows `text` until `now` + kMessageTime.
    void showMessage(std::string text, Clock::time_point now);
    // The message shown at `now`, "" for none.
    std::string message(Clock::time_point now) const;
    // True once after what draw() would show has changed (a message that has run out included).
    bool takeChanged(Clock::time_point now);

    // Draws onto the renderer's target, where the 320 x 200 screen fills `viewport`.
    void draw(SDL_Renderer* renderer, PixelRect viewport, Clock::time_point now) const;

  private:
    bool paused_ = false;
    std::string message_;
    Clock::time_point messageEnd_{};
    bool changed_ = false;
    bool messageShown_ = false;  // as of the last takeChanged()
};

}  // namespace platform::sdl
