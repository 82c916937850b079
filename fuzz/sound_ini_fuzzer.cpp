// The sound set-up (DIG.INI): read from the current directory through the DOS file layer; what
// it gives is written back and must read the same (a device means nothing without sound, and is
// not written for "none").
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_machine.h"
#include "platform/sound/sound_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMachine& fuzzMachine = fuzz::FuzzMachine::get();
    fuzzMachine.write("DIG.INI", data, size);
    const auto configuration = platform::sound::readSoundConfiguration(fuzzMachine.machine().files);
    if (configuration) {
        std::string error;
        const auto again = platform::sound::parseSoundConfiguration(
            platform::sound::formatSoundConfiguration(*configuration), error);
        platform::sound::SoundConfiguration expected = *configuration;
        if (expected.driver == platform::sound::SoundConfiguration::Driver::none) {
            expected.device.clear();
        }
        if (!again || !(*again == expected)) {
            __builtin_trap();
        }
    }
    return 0;
}
