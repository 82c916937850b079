#include "engine/loop/startup.h"

#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/base/game_directories.h"
#include "engine/loop/main_loop.h"
#include "engine/state/game.h"
#include "generated/version.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/interrupts/break_keys.h"
#include "platform/video/vga.h"

namespace engine {

namespace {

void print(std::string_view text) {
    if (platform::Console* console = platform::context().console) {
        console->write(text);
    }
}

void outOfMemoryHandler() {
    outOfMemory();
}

}  // namespace

void installOutOfMemoryHandler() {
    std::set_new_handler(outOfMemoryHandler);
}

void outOfMemory() {
    // Nothing here may allocate: the console writes straight to the terminal.
    if (platform::Vga* vga = platform::context().vga) {
        vga->setMode(platform::kModeText);
    }
    print("Out of memory.\n");
    print("Please ensure that 600kb of low memory is available.\n");
    print("Remove any TSRs or disk caching utilities (e.g. smartdrive)\n");
    print("that may leave less than 4MB free in total.\n");
    std::exit(kExitOutOfMemory);
}

int vramaMain(int argc, const char* const argv[], const std::function<bool()>& startPlatform) {
    installOutOfMemoryHandler();
    print("vrama " VRAMA_VERSION "\n");
    print("An independent engine for first-person panorama adventure games.\n");
    if (argc != 4) {
        print("\nyou must run ZEPH! by typing zeph and pressing the ENTER key.\n");
        return 0;
    }
    if (!startPlatform()) {
        return kExitPlatformFailed;
    }
    startPosition = kFirstPosition;
    dataDirectory = argv[2];
    installDirectory = argv[3];
    return run(String(argv[1]), 1, 0);
}

int run(const String& gameName, int gnomeBoxState, int bunnyBoxState) {
    platform::hookBreakKeys();
    // The host has no critical-error interrupt to answer: the DOS file layer itself retries an
    // interrupted transfer, which is the silent retry a player expects.
    {
        Game game(gameName, gnomeBoxState, bunnyBoxState);
        mainLoop(game);
    }
    return 0;
}

}  // namespace engine
