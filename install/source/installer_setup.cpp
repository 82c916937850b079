// What the installation leaves behind and starts in its first destination directory: the batch
// file that starts the game, and the sound set-up.

#include <string>

#include "install/source/installer.h"
#include "install/source/stream.h"
#include "platform/context.h"
#include "platform/dos/command_interpreter.h"
#include "platform/dos/file_system.h"

namespace install {

void Installer::writeBatchFile() {
    if (destinations_.length() == 0) {
        return;
    }
    FileName name = destinations_[0];
    name.appendName("zeph.bat");
    Stream batch;
    if (!batch.open(name.pathname(), StreamMode::writeText)) {
        return;
    }
    const std::string& target = destinations_[0].pathname();
    // The game's data directory is on the disc the script came from.
    const std::string& disc = dataFile_.drive();
    batch.write("@echo off\n");
    batch.write("if not exist " + target + "\\dig.ini ");
    batch.write(target + "\\setsound\n");
    batch.write("vrama ");
    batch.write("zeph ");
    batch.write(disc + "\\zeph ");
    batch.write(target);
    batch.write("\n");
}

void Installer::runSoundSetup() {
    platform::dos::FileSystem* files = platform::context().files;
    if (destinations_.length() == 0 || files == nullptr) {
        return;
    }
    const std::string& target = destinations_[0].pathname();
    if (target.size() >= 2 && target[1] == ':') {
        const char letter = target[0];
        files->setCurrentDrive((letter >= 'a' ? letter - 'a' : letter - 'A'));
    }
    files->changeDirectory(target);
    if (platform::dos::CommandInterpreter* commands = platform::context().commands) {
        commands->run("setsound");
    }
}

}  // namespace install
