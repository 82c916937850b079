#include "engine/loop/main_loop.h"

#include <memory>

#include "engine/actions/media.h"
#include "engine/loop/input.h"
#include "engine/script/script.h"
#include "engine/state/cursor.h"
#include "engine/state/frame_timer.h"
#include "engine/state/game.h"
#include "engine/state/strip.h"
#include "engine/view/panorama.h"
#include "platform/clock/clock.h"
#include "platform/context.h"

namespace engine {

namespace {

// The frame loop's codes beyond the input step's: the script's every-frame statement ended the
// scene with 2 (the position changed) or 3 (stop).
constexpr int kFrameScriptMoved = 4;
constexpr int kFrameScriptStopped = 5;
// The host asked for the position to be started again.
constexpr int kFrameRestart = 6;

FrameObserver& frameObserver() {
    static FrameObserver observer;
    return observer;
}

ObjectsObserver& objectsObserver() {
    static ObjectsObserver observer;
    return observer;
}

RestartRequest& restartRequest() {
    static RestartRequest request;
    return request;
}

FramelessSceneObserver& framelessSceneObserver() {
    static FramelessSceneObserver observer;
    return observer;
}

// Frames shown since the program started: a scene that leaves it unchanged showed none.
std::uint64_t framesShown = 0;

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

void setObjectsObserver(ObjectsObserver observer) {
    objectsObserver() = std::move(observer);
}

void setRestartRequest(RestartRequest request) {
    restartRequest() = std::move(request);
}

std::vector<ObjectFacts> currentObjects(Game& game) {
    std::vector<ObjectFacts> facts;
    if (game.program == nullptr) {
        return facts;
    }
    const EffectFreeEvaluation quietly;
    for (const auto& object : game.program->objects) {
        facts.push_back({object->region(), object->icon(), object->conditionsHold(game)});
    }
    return facts;
}

void setFramelessSceneObserver(FramelessSceneObserver observer) {
    framelessSceneObserver() = std::move(observer);
}

int frameLoop(Game& game) {
    for (;;) {
        serviceSound();
        frameTimer().wait();
        game.panorama->localTimers.decrementPositive();
        game.globalTimers.decrementPositive();
        if (game.program != nullptr) {
            const std::uint8_t result = game.program->runEveryFrame(game);
            if (result == kPositionChanged || result == kStopSequence) {
                game.sceneChange = 1;
                return result == kPositionChanged ? kFrameScriptMoved : kFrameScriptStopped;
            }
            game.program->hover(game.cursor.y, game.cursor.bearing, game);
        }
        restoreVisibleStrips(game.panoramaPixels, game.backgroundStrips, game.cursor.bearing);
        // Strips read by the animations' last step are shown now: a frame read in one game
        // frame appears in the next.
        game.panorama->drawPendingAnimationStrips(game.cursor.bearing);
        game.panorama->stepAnimations();
        showFrame(game);
        ++framesShown;
        if (frameObserver()) {
            frameObserver()(game);
        }
        if (objectsObserver()) {
            objectsObserver()(game, currentObjects(game));
        }
        if (restartRequest() && restartRequest()()) {
            game.sceneChange = 1;
            return kFrameRestart;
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
    std::uint64_t framelessScenes = 0;
    bool restarting = false;
    while (game.quit == 0) {
        const std::uint64_t framesBefore = framesShown;
        const bool restart = restarting;
        restarting = false;
        std::unique_ptr<Script> sceneScript;
        if (game.inventoryMode == 0) {
            sceneScript = loadScript(game.position);
            game.program = sceneScript.get();
        } else if (restart) {
            game.inventoryProgram = loadScript("invent");
            game.program = game.inventoryProgram.get();
        } else {
            game.program = game.inventoryProgram.get();
        }
        if (game.keepPanorama == 0) {
            panorama->loadPicture(game.position);
        }
        game.keepPanorama = 0;
        if (game.program != nullptr) {
            game.program->runEntry(game);  // a move made here ends the scene through sceneChange
        }
        while (game.sceneChange == 0 && game.quit == 0) {
            const int code = frameLoop(game);
            restarting = code == kFrameRestart;
            if (code == kInputEscape) {
                game.quit = 1;
            }
            if (code == kInputClick && game.program != nullptr) {
                game.program->click(game.cursor.y, game.cursor.bearing, game);
            }
        }
        game.sceneChange = 0;
        game.program = nullptr;
        framelessScenes = framesShown == framesBefore ? framelessScenes + 1 : 0;
        if (framelessScenes > 0 && game.quit == 0 && framelessSceneObserver() &&
            framelessSceneObserver()(framelessScenes)) {
            game.quit = 1;
        }
    }
    game.panorama = nullptr;
}

}  // namespace engine
