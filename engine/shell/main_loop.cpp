#include "engine/shell/main_loop.h"

#include <memory>

#include "engine/actions/media.h"
#include "engine/shell/frame_timer.h"
#include "engine/shell/game.h"
#include "engine/shell/input.h"
#include "engine/view/panorama.h"
#include "engine/view/strip.h"
#include "platform/clock/clock.h"
#include "platform/context.h"

namespace engine {

namespace {

FrameObserver& frameObserver() {
    static FrameObserver observer;
    return observer;
}

// One per process, created at the first frame: its schedule carries over from scene to scene.
// A program that swaps in another clock (each test does) gets a timer of its own on it.
FrameTimer& frameTimer() {
    static std::unique_ptr<FrameTimer> timer;
    static platform::Clock* timerClock = nullptr;
    platform::Clock* clock = platform::context().clock;
    if (!timer || timerClock != clock) {
        timer = std::make_unique<FrameTimer>(*clock);
        timerClock = clock;
        timer->start(1.0 / 15);
    }
    return *timer;
}

void showFrame(Game& game) {
    if (game.paletteChanged != 0) {
        game.screen.setPalette(0);
    }
    game.screen.compose(game.panoramaPixels, game.cursor.bearing, game.cursor.y, cursorIcon(game));
    if (game.verbFromHover != 0) {
        game.verbFromHover = 0;
        game.verb = game.previousVerb;
    }
    game.paletteChanged = 0;
}

}  // namespace

void setFrameObserver(FrameObserver observer) {
    frameObserver() = std::move(observer);
}

int frameLoop(Game& game) {
    for (;;) {
        serviceSound();
        frameTimer().wait();
        game.panorama->localTimers.decrementPositive();
        game.globalTimers.decrementPositive();
        // The scene's script runs its every-frame statement and hover test here once scripts
        // exist; overlay animations are drawn and stepped here once they exist.
        restoreVisibleStrips(game.panoramaPixels, game.backgroundStrips, game.cursor.bearing);
        showFrame(game);
        if (frameObserver()) {
            frameObserver()(game);
        }
        const int code = inputStep(game);
        if (code != kInputNone) {
            return code;
        }
    }
}

void mainLoop(Game& game) {
    fillStripOffsets();
    auto panorama = std::make_unique<Panorama>(game, game.position);
    game.panorama = panorama.get();
    while (game.quit == 0) {
        if (game.keepPanorama == 0) {
            panorama->loadPicture(game.position);
        }
        game.keepPanorama = 0;
        while (game.sceneChange == 0 && game.quit == 0) {
            const int code = frameLoop(game);
            if (code == kInputEscape) {
                game.quit = 1;
            }
            // A click goes to the position's script once scripts exist.
        }
        game.sceneChange = 0;
    }
    game.panorama = nullptr;
}

}  // namespace engine
