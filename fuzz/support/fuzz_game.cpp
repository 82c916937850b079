/*
 * Builds the process's one Game on the fuzz machine, and puts input bytes in the host file behind
 * a game file's DOS path.
 */
#include "fuzz/support/fuzz_game.h"

#include <string>

#include "engine/base/resource_path.h"
#include "fuzz/support/fuzz_machine.h"

namespace fuzz {

engine::Game& game() {
    // Called first so the machine, its drive C: and the engine's directories exist before the Game
    // is built.
    FuzzMachine::get();
    static engine::Game theGame{"zeph", 1, 0};
    return theGame;
}

engine::String writeGameFile(const char* name, const char* extension, const std::uint8_t* data,
                             std::size_t size) {
    const engine::String path = engine::resourcePath(name, extension);
    // "C:\INST\NAME.EXT": the part after "C:\" is the place on the fuzz disk.
    std::string relative(path.view().substr(3));
    // Host paths take slashes: INST\NAME.EXT becomes INST/NAME.EXT under the fuzz root.
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    FuzzMachine::get().write(relative, data, size);
    return path;
}

}  // namespace fuzz
