/*
 * Sets up a sound fixture with a DIG.INI that chooses the sdl driver, a sink that appends every
 * frame the headless kit mixes to `mixed`, and the recording kit installed as the process's sound
 * kit. The destructor ends the sound system and then removes the kit.
 */
#include "tests/actions/sound_fixture.h"

namespace testing_support {

SoundFixture::SoundFixture(int handles) : headless(machine.clock, machine.files, handles) {
    disk.write("DIG.INI", "driver = sdl\n");
    headless.setSink([this](const std::int16_t* frames, std::size_t count) {
        mixed.insert(mixed.end(), frames, frames + count);
    });
    platform::context().sound = &kit;
}

SoundFixture::~SoundFixture() {
    // The sound system is ended while the kit is still installed, so any calls it makes on the way
    // down reach the kit.
    engine::endSoundSystem();
    platform::context().sound = nullptr;
}

void SoundFixture::writeSound(const std::string& name, std::size_t bytes, std::uint8_t value) {
    disk.write("INST/" + name + ".RAW", std::string(bytes, static_cast<char>(value)));
}

engine::String SoundFixture::path(const std::string& name) {
    // The game names sounds by this DOS path, which maps to the INST/<name>.RAW file that
    // `writeSound` puts on the disk.
    return engine::String(("C:\\INST\\" + name + ".RAW").c_str());
}

void SoundFixture::frame() {
    sound().service();
    machine.clock.advance(6);
}

}  // namespace testing_support
