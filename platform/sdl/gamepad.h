#pragma once
// Game controllers as a second mouse: the left stick and the d-pad turn the view and move the
// cursor, A is the left button, B the right one, Start pauses (P) and Back leaves (Esc).
// Controllers may come and go while the game runs.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/sdl/window_settings.h"

namespace platform::sdl {

// How a leaning stick or a held d-pad moves the pointer over time, in whole mouse driver units.
// Like a mouse driver's acceleration: a stick leant a little moves slowly for fine aiming, one
// leant all the way fast; and any lean starts gentler and reaches its full speed over half a
// second, so a tap of the d-pad moves a column or two and holding it sweeps round.
class StickMotion {
  public:
    static constexpr int kAxisMax = 32767;
    static constexpr double kRampSeconds = 0.5;
    static constexpr double kRampStart = 0.25;  // the fraction of the speed a lean starts at

    // `deadZonePercent`: lean below which the stick counts as centred; `speed`: units a second
    // sideways when leant all the way at full ramp (up and down a quarter of that, as the view
    // is far wider than tall).
    StickMotion(int deadZonePercent, int speed);

    // The left stick's axes (-32768 to 32767, down positive) and the d-pad (-1, 0 or 1 each).
    void setStick(int x, int y);
    void setPad(int x, int y);
    // Moves on by `seconds`; the whole units completed, fractions carried to the next call.
    std::pair<int, int> advance(double seconds);
    // Forgets carried fractions and the ramp.
    void reset();

  private:
    // The lean per axis after the dead zone, -1 to 1 along the stick's own direction.
    std::pair<double, double> lean() const;

    double deadZone_;
    double speed_;
    int stickX_ = 0, stickY_ = 0;
    int padX_ = 0, padY_ = 0;
    double held_ = 0;  // seconds leant so far
    double carryX_ = 0, carryY_ = 0;
};

// What an event of a controller means for the game.
struct GamepadInput {
    bool buttonsChanged = false;     // buttons() differs
    std::optional<SDL_Keycode> key;  // a key to hand to the game as if typed
};

class Gamepads {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Gamepads(const WindowSettings& settings);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Controllers plugged in and out, their buttons; other events are none of its business.
    GamepadInput handle(const SDL_Event& event);
    // The mouse buttons the controllers hold down (bit 0 left, bit 1 right).
    std::uint16_t buttons() const;
    // The motion the sticks and d-pads give from the last call to `now`.
    std::pair<int, int> motion(Clock::time_point now);
    std::size_t connected() const { return controllers_.size(); }

  private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        std::uint16_t buttons = 0;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    bool started_ = false;
    std::map<SDL_JoystickID, Controller> controllers_;
    StickMotion motion_;
    std::optional<Clock::time_point> last_;
};

}  // namespace platform::sdl
