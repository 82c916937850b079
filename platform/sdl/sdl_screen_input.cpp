// SdlScreen as the input source: window events turned into BIOS keys and mouse driver motion,
// plus the keys that belong to the window itself (fullscreen, screenshot, mouse release).
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/headless/script_parser.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"

namespace platform::sdl {

namespace {

// How long one wait for events lasts before stale frames are looked at again.
constexpr int kWaitSliceMilliseconds = 100;
constexpr std::uint8_t kEscape = 27;
constexpr int kVolumeStep = 10;

std::uint16_t buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

void SdlScreen::pump(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    drainEvents();
    refreshIfStale();
    if (!deliveredThisFrame_) {
        deliveredThisFrame_ = true;
        deliver(keyboard, mouse, frames_, false);
    }
}

void SdlScreen::waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    const std::uint64_t before = keysDelivered_;
    pump(keyboard, mouse);
    // No frame passes while the game waits: a replay delivers what comes now as soon as it finds
    // the game waiting, which a recording asks for by naming the next frame.
    while (keysDelivered_ == before && !keyboard.closed()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitSliceMilliseconds) != 0) {
            handleEvent(event);
        }
        drainEvents();
        refreshIfStale();
        deliver(keyboard, mouse, frames_ + 1, true);
    }
}

bool SdlScreen::windowClosed() {
    drainEvents();
    return closed_;
}

bool SdlScreen::leaveRequested() {
    drainEvents();
    refreshIfStale();
    if (!closed_) {
        if (std::none_of(keys_.begin(), keys_.end(),
                         [](const BiosKey& key) { return key.ascii == kEscape; })) {
            return false;
        }
        closed_ = true;
    }
    // No frame passes while scenes show none, so a replay cannot end the game at this point;
    // the recording says why it ends early.
    if (recorder_ != nullptr && !closeRecorded_) {
        closeRecorded_ = true;
        recorder_->comment("the game was left between two scenes that showed no frame");
    }
    return true;
}

void SdlScreen::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    // Sticks move the pointer by the time they are leant, not by events, which only come when
    // the lean changes.
    const auto [dx, dy] = gamepads_.motion(std::chrono::steady_clock::now());
    pendingX_ += dx;
    pendingY_ += dy;
}

void SdlScreen::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the game whatever it is doing, a pause included: from now
            // on the keyboard answers every read with Esc.
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_MOUSEMOTION:
            if (captured_) {
                const auto [dx, dy] = motion_.add(event.motion.xrel, event.motion.yrel);
                pendingX_ += dx;
                pendingY_ += dy;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleButton(event.button);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
            redraw();
            break;
        case SDL_RENDER_DEVICE_RESET:
            window_.recreateTextures();
            textureCurrent_ = frameShown_ && window_.upload(shownFrame_.data(), palette_);
            redraw();
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const GamepadInput input = gamepads_.handle(event);
            if (input.buttonsChanged) {
                pushButtons();
            }
            if (input.key) {
                if (const auto bios = translateKey(*input.key, KMOD_NONE)) {
                    queueKey(*bios);
                }
            }
            break;
        }
        default:
            break;
    }
}

void SdlScreen::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const std::uint16_t modifiers = key.keysym.mod;
    if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0) {
        if (key.repeat == 0) {
            window_.toggleFullscreen();
        }
        return;
    }
    if (overlay_ && handleAuthorKey(code, modifiers, key.repeat != 0)) {
        return;
    }
    if (volumeListener_ && handleVolumeKey(code, modifiers, key.repeat != 0)) {
        return;
    }
    if (code == SDLK_F12) {
        if (key.repeat == 0) {
            takeScreenshot();
        }
        return;
    }
    if (code == SDLK_F11) {
        if (key.repeat == 0) {
            captions_->toggle();
        }
        return;
    }
    if (code == SDLK_F10 && (modifiers & KMOD_CTRL) != 0) {
        release();
        return;
    }
    // Held keys repeat, as the BIOS repeated them.
    if (const auto bios = translateKey(code, modifiers)) {
        queueKey(*bios);
    }
}

bool SdlScreen::handleAuthorKey(SDL_Keycode code, std::uint16_t modifiers, bool repeat) {
    switch (code) {
        case SDLK_F2:
            if (!repeat) {
                overlay_->toggle();
            }
            return true;
        case SDLK_F5:
            restartRequested_ = restartRequested_ || !repeat;
            return true;
        case SDLK_F12:
            if ((modifiers & KMOD_SHIFT) == 0) {
                return false;
            }
            if (!repeat) {
                takeWindowShot();
            }
            return true;
        default:
            return false;
    }
}

bool SdlScreen::handleVolumeKey(SDL_Keycode code, std::uint16_t modifiers, bool repeat) {
    if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return false;
    }
    int step = 0;
    switch (code) {
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
        case SDLK_VOLUMEDOWN:
            step = -kVolumeStep;
            break;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        case SDLK_VOLUMEUP:
            step = kVolumeStep;
            break;
        case SDLK_m:
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE:
            if (repeat) {
                return true;
            }
            muted_ = !muted_;
            break;
        default:
            return false;
    }
    if (step != 0) {
        // Turning the sound up or down brings it back from mute: the player wants to hear it.
        volume_ = std::clamp((volume_ + step) / kVolumeStep * kVolumeStep, 0, 100);
        muted_ = false;
    }
    notice_.showMessage(muted_ ? "Sound off" : "Volume " + std::to_string(volume_) + "%",
                        std::chrono::steady_clock::now());
    volumeListener_(volume());
    if (vga_ == nullptr || vga_->mode() == kModeGraphics) {
        redraw();
    }
    return true;
}

void SdlScreen::handleButton(const SDL_MouseButtonEvent& button) {
    const std::uint16_t bit = buttonBit(button.button);
    if (bit == 0 || button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (!captured_) {
        // The click that captures the mouse is not also a click in the game.
        if (button.type == SDL_MOUSEBUTTONDOWN && window_.shown()) {
            capture();
        }
        return;
    }
    if (button.state == SDL_PRESSED) {
        buttons_ |= bit;
    } else {
        buttons_ &= static_cast<std::uint16_t>(~bit);
    }
    pushButtons();
}

void SdlScreen::handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The player must never be trapped: leaving the window gives the pointer back.
            release();
            break;
        // Frames are only drawn when they change, so whatever the system lost of the window is
        // drawn again when it says so.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw();
            break;
        default:
            break;
    }
}

void SdlScreen::queueKey(BiosKey key) {
    // The BIOS buffer drops keys once it is full; keys waiting here count as in it.
    if (keys_.size() < KeyboardBuffer::kCapacity) {
        keys_.push_back(key);
    }
}

void SdlScreen::pushButtons() {
    buttonChanges_.push_back(static_cast<std::uint16_t>(buttons_ | gamepads_.buttons()));
}

void SdlScreen::capture() {
    captured_ = true;
    buttons_ = 0;
    pushButtons();
    motion_.reset();
    window_.captureMouse(true);
}

void SdlScreen::release() {
    if (!captured_) {
        return;
    }
    captured_ = false;
    buttons_ = 0;
    pushButtons();
    motion_.reset();
    window_.captureMouse(false);
}

void SdlScreen::deliver(KeyboardBuffer& keyboard, MouseDriver& mouse, std::uint64_t frame,
                        bool untilFirstKey) {
    // Motion and buttons go first: a replay's wait for a key hands over nothing after the key.
    while (pendingX_ != 0 || pendingY_ != 0) {
        // A script line holds at most kMaxScriptMotion; larger motion goes in pieces, the same
        // pieces for the game and the recording, as the driver keeps the pointer in range at each.
        const int dx = std::clamp(pendingX_, -kMaxScriptMotion, kMaxScriptMotion);
        const int dy = std::clamp(pendingY_, -kMaxScriptMotion, kMaxScriptMotion);
        mouse.move(dx, dy);
        if (recorder_ != nullptr) {
            recorder_->motion(frame, dx, dy);
        }
        pendingX_ -= dx;
        pendingY_ -= dy;
    }
    for (const std::uint16_t buttons : buttonChanges_) {
        mouse.setButtons(buttons);
        if (recorder_ != nullptr) {
            recorder_->buttons(frame, buttons);
        }
    }
    buttonChanges_.clear();
    if (closed_) {
        // The keyboard now answers every read with Esc: one ends a pause, the next the game.
        keys_.clear();
        keyboard.close();
        if (recorder_ != nullptr && !closeRecorded_) {
            closeRecorded_ = true;
            recorder_->comment("the window was closed");
            recorder_->key(frame, 27, 0x01);
            recorder_->key(frame, 27, 0x01);
        }
        return;
    }
    while (!keys_.empty()) {
        const BiosKey key = keys_.front();
        keys_.pop_front();
        keyboard.push(key.ascii, key.scan);
        if (recorder_ != nullptr) {
            recorder_->key(frame, key.ascii, key.scan);
        }
        ++keysDelivered_;
        if (untilFirstKey) {
            break;
        }
    }
}

}  // namespace platform::sdl
