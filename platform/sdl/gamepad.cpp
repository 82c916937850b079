#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// A controller left for so long between two looks (the game was busy loading) moves the
// pointer no further than this, rather than all at once by the whole time.
constexpr double kLongestStep = 0.1;

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

StickMotion::StickMotion(int deadZonePercent, int speed)
    : deadZone_(std::clamp(deadZonePercent, 0, 90) / 100.0), speed_(speed) {}

void StickMotion::setStick(int x, int y) {
    stickX_ = x;
    stickY_ = y;
}

void StickMotion::setPad(int x, int y) {
    padX_ = sign(x);
    padY_ = sign(y);
}

void StickMotion::reset() {
    held_ = 0;
    carryX_ = carryY_ = 0;
}

std::pair<double, double> StickMotion::lean() const {
    if (padX_ != 0 || padY_ != 0) {
        return {padX_, padY_};
    }
    // The dead zone is round, as the stick's travel is: leaning along a diagonal is no different.
    const double x = std::clamp(stickX_ / double{kAxisMax}, -1.0, 1.0);
    const double y = std::clamp(stickY_ / double{kAxisMax}, -1.0, 1.0);
    const double length = std::hypot(x, y);
    if (length <= deadZone_) {
        return {0.0, 0.0};
    }
    const double past = std::min(1.0, (length - deadZone_) / (1.0 - deadZone_));
    // Squared: half the lean is a quarter of the speed.
    const double scale = past * past / length;
    return {x * scale, y * scale};
}

std::pair<int, int> StickMotion::advance(double seconds) {
    seconds = std::clamp(seconds, 0.0, kLongestStep);
    const auto [x, y] = lean();
    if (x == 0 && y == 0) {
        reset();
        return {0, 0};
    }
    held_ += seconds;
    const double ramp = std::min(1.0, kRampStart + (1.0 - kRampStart) * held_ / kRampSeconds);
    carryX_ += x * ramp * speed_ * seconds;
    carryY_ += y * ramp * speed_ / 4 * seconds;
    // Whole units toward zero, the rest kept: moving back by the same lean comes back.
    const double wholeX = std::trunc(carryX_);
    const double wholeY = std::trunc(carryY_);
    carryX_ -= wholeX;
    carryY_ -= wholeY;
    return {static_cast<int>(wholeX), static_cast<int>(wholeY)};
}

Gamepads::Gamepads(const WindowSettings& settings)
    : motion_(settings.gamepadDeadZone, settings.gamepadSpeed) {
    // Without the subsystem (no joystick support here) there simply are no controllers. Those
    // already plugged in arrive as "added" events, as later ones do.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [instance, controller] : controllers_) {
        SDL_GameControllerClose(controller.handle);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (controllers_.count(instance) != 0) {
        SDL_GameControllerClose(handle);  // the same one announced twice
        return;
    }
    controllers_[instance] = Controller{handle, 0};
}

void Gamepads::close(SDL_JoystickID instance) {
    const auto found = controllers_.find(instance);
    if (found != controllers_.end()) {
        SDL_GameControllerClose(found->second.handle);
        controllers_.erase(found);
    }
}

GamepadInput Gamepads::handle(const SDL_Event& event) {
    GamepadInput input;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // A controller pulled out with a button down lets go of it.
            const std::uint16_t before = buttons();
            close(event.cdevice.which);
            input.buttonsChanged = buttons() != before;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto found = controllers_.find(event.cbutton.which);
            if (found == controllers_.end()) {
                break;
            }
            const bool down = event.cbutton.state == SDL_PRESSED;
            std::uint16_t bit = 0;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    bit = 1;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    bit = 2;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    input.key = down ? std::optional<SDL_Keycode>(SDLK_p) : std::nullopt;
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    input.key = down ? std::optional<SDL_Keycode>(SDLK_ESCAPE) : std::nullopt;
                    break;
                default:
                    break;
            }
            if (bit != 0) {
                const std::uint16_t before = buttons();
                std::uint16_t& held = found->second.buttons;
                held = down ? static_cast<std::uint16_t>(held | bit)
                            : static_cast<std::uint16_t>(held & ~bit);
                input.buttonsChanged = buttons() != before;
            }
            break;
        }
        default:
            break;
    }
    return input;
}

std::uint16_t Gamepads::buttons() const {
    std::uint16_t held = 0;
    for (const auto& [instance, controller] : controllers_) {
        held |= controller.buttons;
    }
    return held;
}

std::pair<int, int> Gamepads::motion(Clock::time_point now) {
    const double seconds = last_ ? std::chrono::duration<double>(now - *last_).count() : 0.0;
    last_ = now;
    // The controller leant furthest steers; the others' sticks are at rest or fighting it.
    int stickX = 0, stickY = 0, padX = 0, padY = 0;
    long best = -1;
    for (const auto& [instance, controller] : controllers_) {
        SDL_GameController* c = controller.handle;
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        const int dx = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                       SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        const int dy = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
                       SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        const long strength = (dx != 0 || dy != 0) ? 1L << 40 : long{x} * x + long{y} * y;
        if (strength > best) {
            best = strength;
            stickX = x;
            stickY = y;
            padX = dx;
            padY = dy;
        }
    }
    motion_.setStick(stickX, stickY);
    motion_.setPad(padX, padY);
    return motion_.advance(seconds);
}

}  // namespace platform::sdl
