#include "platform/sdl/sdl_video.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/sdl/quiet_libraries.h"

namespace platform::sdl {

namespace {

void setHints() {
    // The game deals with Ctrl+C and Ctrl+Break itself; SDL must not turn SIGINT into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Raw relative motion rather than warping the pointer back to the centre, which loses
    // motion and adds the desktop's acceleration. SDL warps by itself where raw input is missing.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    // The click that focuses the window is the click that captures the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Switching to another program must not minimise a fullscreen game.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// SDL falls back to its drivers without a screen (offscreen, dummy) when no display server is
// there; a window nobody can see is only wanted when asked for by name.
bool invisibleDriverNotAskedFor() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") {
        return false;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::string_view(asked).find(driver) == std::string_view::npos;
}

void stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

bool start(std::string& why) {
    setHints();
    bool started = false;
    {
        // Without a display the Wayland client prints its own complaint; ours says it better.
        const QuietLibraries quiet(QuietLibraries::For::display);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        why = SDL_GetError();
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1 || invisibleDriverNotAskedFor()) {
        why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        stop();
        return false;
    }
    return true;
}

// The video subsystem a successful check started, kept for the window that follows it: stopping
// SDL and starting it again costs a second start before the first frame, and with X11 the second
// start sometimes finds no display where the first found one.
bool heldFromCheck = false;

}  // namespace

SdlVideo::SdlVideo() {
    if (heldFromCheck) {
        heldFromCheck = false;  // this object stops it
        return;
    }
    std::string why;
    if (!start(why)) {
        throw std::runtime_error("cannot open a window: " + why);
    }
}

SdlVideo::~SdlVideo() {
    stop();
}

bool SdlVideo::available(std::string& why) {
    if (heldFromCheck) {
        // Asked again without a window in between: the surroundings may have changed.
        heldFromCheck = false;
        stop();
    }
    if (!start(why)) {
        return false;
    }
    heldFromCheck = true;
    return true;
}

}  // namespace platform::sdl
