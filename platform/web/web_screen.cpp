#include "platform/web/web_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/script_parser.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/web/web_page.h"

namespace platform::web {

namespace {

constexpr std::uint8_t kEscape = 0x1B;
// How long a wait for a key sleeps before it looks again: the page's events are handled in
// between, so this is only how soon a key reaches a waiting game.
constexpr double kWaitSliceMilliseconds = 10;

}  // namespace

void WebScreen::modeChanged(const Vga& vga) {
    if (vga.mode() == kModeGraphics) {
        show(vga);
    } else {
        frameShown_ = false;
        blankPicture();
    }
}

void WebScreen::show(const Vga& vga) {
    renderRgba(vga, rgba_.data());
    presentPicture(rgba_.data());
    std::copy_n(vga.frameBuffer(), shownFrame_.size(), shownFrame_.begin());
    shownDac_ = vga.dac();
    frameShown_ = true;
}

void WebScreen::retrace(const Vga& vga) {
    // The beat is taken on entry: however long drawing takes, the call ends at the next one.
    const double now = clock_.elapsedMilliseconds();
    beats_ = std::max<std::uint64_t>(beats_ + 1,
                                     static_cast<std::uint64_t>(now * kRetraceHertz / 1000) + 1);
    const double beat = static_cast<double>(beats_) * 1000 / kRetraceHertz;
    drainEvents();
    // A frame the same as the one on the canvas is not drawn again: a player standing still
    // costs next to nothing.
    if (vga.mode() == kModeGraphics &&
        (!frameShown_ || vga.dac() != shownDac_ ||
         !std::equal(shownFrame_.begin(), shownFrame_.end(), vga.frameBuffer()))) {
        show(vga);
    }
    // Always a turn for the browser, even when drawing took the whole frame.
    sleepFor(std::max(0.0, beat - clock_.elapsedMilliseconds()));
    ++frames_;
    deliveredThisFrame_ = false;
    if (observer_) {
        observer_(vga, frames_);
    }
}

void WebScreen::drainEvents() {
    for (PageEvent event = takeEvent(); event.kind != PageEvent::none; event = takeEvent()) {
        switch (event.kind) {
            case PageEvent::key:
                if (const auto bios = translatePageKey({event.keyName, event.code, event.shift,
                                                        event.ctrl, event.alt, event.numLock})) {
                    keys_.push_back(*bios);
                }
                break;
            case PageEvent::motion:
                if (captured_) {
                    pendingX_ += event.x;
                    pendingY_ += event.y;
                }
                break;
            case PageEvent::buttons:
                if (captured_) {
                    buttonChanges_.push_back(static_cast<std::uint16_t>(event.held & 3));
                }
                break;
            case PageEvent::captured:
                captured_ = true;
                break;
            case PageEvent::released:
                // The pointer went back to the page: nothing stays held in the game.
                captured_ = false;
                pendingX_ = pendingY_ = 0;
                buttonChanges_.push_back(0);
                break;
            case PageEvent::none:
                break;
        }
    }
}

void WebScreen::pump(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    yieldIfBusy();
    drainEvents();
    if (!deliveredThisFrame_) {
        deliveredThisFrame_ = true;
        deliver(keyboard, mouse, false);
    }
}

void WebScreen::waitForInput(KeyboardBuffer& keyboard, MouseDriver& mouse) {
    const std::uint64_t before = keysDelivered_;
    pump(keyboard, mouse);
    while (keysDelivered_ == before && !keyboard.closed()) {
        sleepFor(kWaitSliceMilliseconds);
        drainEvents();
        deliver(keyboard, mouse, true);
    }
}

bool WebScreen::leaveRequested() {
    yieldIfBusy();
    drainEvents();
    if (!closed_) {
        if (std::none_of(keys_.begin(), keys_.end(),
                         [](const BiosKey& key) { return key.ascii == kEscape; })) {
            return false;
        }
        closed_ = true;
    }
    return true;
}

void WebScreen::deliver(KeyboardBuffer& keyboard, MouseDriver& mouse, bool untilFirstKey) {
    // Motion and buttons go first, in the pieces a replay's script would hold.
    while (pendingX_ != 0 || pendingY_ != 0) {
        const int dx = std::clamp(pendingX_, -kMaxScriptMotion, kMaxScriptMotion);
        const int dy = std::clamp(pendingY_, -kMaxScriptMotion, kMaxScriptMotion);
        mouse.move(dx, dy);
        pendingX_ -= dx;
        pendingY_ -= dy;
    }
    for (const std::uint16_t buttons : buttonChanges_) {
        mouse.setButtons(buttons);
    }
    buttonChanges_.clear();
    if (closed_) {
        // Every read now answers Esc: one ends a pause, the next the game.
        keys_.clear();
        keyboard.close();
        return;
    }
    while (!keys_.empty()) {
        const BiosKey key = keys_.front();
        keys_.pop_front();
        keyboard.push(key.ascii, key.scan);
        ++keysDelivered_;
        if (untilFirstKey) {
            break;
        }
    }
}

}  // namespace platform::web
