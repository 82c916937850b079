// vrama in a page: the game on the web platform, or with ?replay=FILE a replay on the virtual
// clock that reports its frames' hashes as vrama-replay --hash prints them. The page passes the
// game's three arguments and starts it in the installation directory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/actions/sound_system.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/startup.h"
#include "engine/state/game.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/headless/frame_hash.h"
#include "platform/headless/headless_machine.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/sound/headless_sound_kit.h"
#include "platform/video/vga.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_page.h"
#include "platform/web/web_screen.h"

namespace {

// A replay shows every so many frames on the canvas and gives the browser a turn.
constexpr std::uint64_t kReplayFramesPerTurn = 16;

// Finds the drives from the current directory and wraps them in the DOS file layer. On failure it
// prints the reason after the program's name and returns null, and then runGame's start step
// returns false.
std::unique_ptr<platform::dos::FileSystem> openFiles(const char* program) {
    std::string error;
    auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return nullptr;
    }
    return std::make_unique<platform::dos::FileSystem>(*drives);
}

void showOnCanvas(const platform::Vga& vga) {
    // Static, so one screen-sized RGBA buffer of 4 bytes per pixel is reused on every call instead
    // of being allocated each time a picture is shown.
    static std::uint8_t rgba[platform::kScreenWidth * platform::kScreenHeight * 4];
    platform::renderRgba(vga, rgba);
    platform::web::presentPicture(rgba);
}

// Each failure before the game starts prints why and reports status 2 to the page, with zero
// frames and no hashes.
int runReplay(int argc, char* argv[], const std::string& scriptUrl) {
    std::string script;
    if (!platform::web::fetchText(scriptUrl, script)) {
        std::fprintf(stderr, "vrama: cannot fetch the input script \"%s\"\n", scriptUrl.c_str());
        platform::web::reportReplay(2, 0, "");
        return 2;
    }
    std::string error;
    auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "vrama: %s\n", error.c_str());
        platform::web::reportReplay(2, 0, "");
        return 2;
    }
    platform::TerminalConsole console;
    platform::HeadlessMachine machine(std::move(*drives), console);
    if (!machine.setScript(script, error)) {
        std::fprintf(stderr, "vrama: %s: %s\n", scriptUrl.c_str(), error.c_str());
        platform::web::reportReplay(2, 0, "");
        return 2;
    }
    platform::sound::HeadlessSoundKit sound(machine.clock, machine.files);
    platform::context().sound = &sound;

    std::string hashes;
    // Each frame's hash is appended to `hashes`, separated by single spaces. On frames 16, 32 and
    // so on, the picture also goes to the canvas and sleepFor(0) gives the browser a turn, so the
    // page stays live during a long replay.
    machine.display.setObserver([&](const platform::Vga& vga, std::uint64_t frame) {
        if (!hashes.empty()) {
            hashes += ' ';
        }
        hashes += platform::frameHashText(vga);
        if (frame % kReplayFramesPerTurn == 0) {
            showOnCanvas(vga);
            platform::web::sleepFor(0);
        }
    });
    bool stalled = false;
    // Ends the game once scenesInARow reaches kReplayFramelessSceneLimit. It also sets `stalled`,
    // so the replay's result becomes 4 whatever status vramaMain returns.
    engine::setFramelessSceneObserver([&](std::uint64_t scenesInARow) {
        if (scenesInARow < platform::kReplayFramelessSceneLimit) {
            return false;
        }
        stalled = true;
        return true;
    });
    const double started = platform::web::pageNow();
    // The start step only returns true: the machine and the sound kit above were built before the
    // call.
    const int status = engine::vramaMain(argc, argv, [] { return true; });
    const double milliseconds = platform::web::pageNow() - started;
    // The observer captures the local `stalled` by reference, so it is cleared before this
    // function returns.
    engine::setFramelessSceneObserver({});
    engine::endSoundSystem();
    // `sound` is a local that dies at return, so the context must not keep pointing at it.
    platform::context().sound = nullptr;
    showOnCanvas(machine.vga);
    // A stall outranks the game's own status.
    const int result = stalled ? 4 : status;
    std::printf("end status %d mode %02x frames %llu\n", status, machine.vga.mode(),
                static_cast<unsigned long long>(machine.display.frames()));
    platform::web::reportReplay(result, machine.display.frames(), hashes, milliseconds);
    return result;
}

// Members are built in declaration order: `screen` takes `clock` and `vga` takes `screen`, so
// moving any of these three fields breaks construction.
struct PagePlatform {
    platform::web::WebClock clock;
    platform::web::WebScreen screen{clock};
    platform::Vga vga{screen};
    platform::KeyboardBuffer keyboard;
    platform::MouseDriver mouse;
    std::unique_ptr<platform::dos::FileSystem> files;
    std::unique_ptr<platform::sound::HeadlessSoundKit> sound;
};

int runGame(int argc, char* argv[]) {
    platform::TerminalConsole console;
    PagePlatform parts;
    platform::Context& services = platform::context();
    // Console and clock go into the context before vramaMain runs. The remaining services are set
    // only once `start` succeeds.
    services.console = &console;
    services.clock = &parts.clock;
    const auto start = [&] {
        parts.files = openFiles("vrama");
        if (!parts.files) {
            return false;
        }
        std::string installHost;
        // argv[3] is the installation directory. When it maps to a host path, the page is asked to
        // keep files written there.
        if (parts.files->hostPath(argv[3], installHost) == platform::dos::Error::none) {
            platform::web::keepWrittenFiles(installHost);
        }
        // Mixed on the page's clock as the game plays, and heard through Web Audio.
        parts.sound =
            std::make_unique<platform::sound::HeadlessSoundKit>(parts.clock, *parts.files);
        parts.sound->setSink([](const std::int16_t* frames, std::size_t count) {
            platform::web::queueSound(frames, count, platform::sound::HeadlessSoundKit::kMixRate);
        });
        parts.screen.setFrameObserver(
            [&](const platform::Vga&, std::uint64_t) { parts.sound->catchUp(); });
        // Keyboard and mouse are each connected to the screen and to each other.
        parts.keyboard.connect(&parts.screen, &parts.mouse);
        parts.mouse.connect(&parts.screen, &parts.keyboard);
        services.files = parts.files.get();
        services.vga = &parts.vga;
        services.keyboard = &parts.keyboard;
        services.mouse = &parts.mouse;
        services.sound = parts.sound.get();
        return true;
    };
    engine::setFramelessSceneObserver(
        [&parts](std::uint64_t) { return parts.screen.leaveRequested(); });
    // After each engine frame, the page gets the frame count, position, cursor bearing and row,
    // and verb.
    engine::setFrameObserver([&parts](const engine::Game& game) {
        platform::web::reportState(parts.screen.frames(), game.position.text(), game.cursor.bearing,
                                   game.cursor.y, game.verb.text());
    });
    const int status = engine::vramaMain(argc, argv, start);
    engine::setFramelessSceneObserver({});
    engine::setFrameObserver({});
    engine::endSoundSystem();
    // The context points at `console` and `parts`, which die at return, so it is reset to empty.
    platform::context() = {};
    platform::web::blankPicture();
    platform::web::reportEnd(status);
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Exactly three arguments, GAME DATADIR INSTALLDIR, must follow the program name. Otherwise
    // the program exits with 2 before anything is set up.
    if (argc != 4) {
        std::fprintf(stderr, "vrama: the page must pass GAME DATADIR INSTALLDIR\n");
        return 2;
    }
    const std::string replay = platform::web::queryParameter("replay");
    // An empty or absent `replay` query parameter runs the game itself.
    return replay.empty() ? runGame(argc, argv) : runReplay(argc, argv, replay);
}
