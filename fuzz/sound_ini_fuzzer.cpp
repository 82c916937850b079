// The sound set-up (DIG.INI): read from the current directory through the DOS file layer; what
// it gives is written back and must read the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_machine.h"
#include "platform/sound/sound_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMachine& fuzzMachine = fuzz::FuzzMachine::get();
    fuzzMachine.write("DIG.INI", data, size);
    const auto configuration =
        platform::sound::readSoundConfiguration(fuzzMachine.machine().files);
    if (configuration) {
        std::string error;
        const auto again = platform::sound::parseSoundConfiguration(
            platform::sound::formatSoundConfiguration(*configuration), error);
        if (!again || !(*again == *configuration)) {
            __builtin_trap();
        }
    }
    return 0;
}
