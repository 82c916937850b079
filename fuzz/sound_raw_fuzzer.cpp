// Sounds (.RAW): streamed by the sound system through the headless sound kit, as an effect and as
// a voice at once, frame by frame until both end.
#include <cstddef>
#include <cstdint>

#include "engine/actions/sound_system.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_machine.h"
#include "platform/context.h"
#include "platform/sound/headless_sound_kit.h"

namespace {

// A game frame is 6 hundredths; an input of a few kilobytes lasts a handful of them.
constexpr int kMostFrames = 400;

platform::sound::HeadlessSoundKit& kit() {
    fuzz::FuzzMachine& fuzzMachine = fuzz::FuzzMachine::get();
    static const bool configured = [&] {
        const std::string setup = "driver = sdl\n";
        fuzzMachine.write("DIG.INI", reinterpret_cast<const std::uint8_t*>(setup.data()),
                          setup.size());
        return true;
    }();
    (void)configured;
    platform::HeadlessMachine& machine = fuzzMachine.machine();
    static platform::sound::HeadlessSoundKit headless{machine.clock, machine.files};
    platform::context().sound = &headless;
    return headless;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit();
    platform::HeadlessMachine& machine = fuzz::FuzzMachine::get().machine();
    const engine::String path = fuzz::writeGameFile("fz", ".RAW", data, size);
    engine::SoundSystem& sound = engine::soundSystem();
    sound.play(path, 0);
    sound.play(path, 1);
    for (int frame = 0; frame < kMostFrames && sound.isPlaying(path) != 0; ++frame) {
        sound.service();
        machine.clock.advance(6);
    }
    sound.stopAll();
    return 0;
}
