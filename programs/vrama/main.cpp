// vrama GAME DATADIR INSTALLDIR: the game.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/shell/startup.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"

int main(int argc, char* argv[]) {
    platform::TerminalConsole console;
    platform::RealClock clock;
    std::unique_ptr<platform::dos::FileSystem> files;
    platform::context().console = &console;
    platform::context().clock = &clock;

    const int status = engine::vramaMain(argc, argv, [&] {
        std::string error;
        auto drives = platform::dos::DriveTable::load(".", error);
        if (!drives) {
            std::fprintf(stderr, "vrama: %s\n", error.c_str());
            return false;
        }
        files = std::make_unique<platform::dos::FileSystem>(*drives);
        platform::context().files = files.get();
        return true;
    });
    platform::context() = {};
    return status;
}
