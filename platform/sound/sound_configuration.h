#pragma once
// "DIG.INI", the sound set-up: which driver plays the game's sound. A few "key = value" lines
// (a line starting with ";" or "#" is a comment):
//
//   driver = sdl        the host's audio through SDL2; or "none" for no sound
//   device = NAME       the SDL2 output device; left out or empty: the system's default device

#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {
class FileSystem;
}

namespace platform::sound {

inline constexpr const char* kConfigurationFileName = "DIG.INI";

struct SoundConfiguration {
    enum class Driver { sdl, none };
    Driver driver = Driver::sdl;
    std::string device;  // empty: the default device

    bool operator==(const SoundConfiguration&) const = default;
};

// nullopt with `error` set when a line cannot be used or no driver is named.
std::optional<SoundConfiguration> parseSoundConfiguration(std::string_view text,
                                                          std::string& error);
std::string formatSoundConfiguration(const SoundConfiguration& configuration);

// Reads "DIG.INI" from the current directory of the DOS file layer (any letter case); nullopt
// when it is missing, unreadable, absurdly large or malformed. For a file that is there but cannot
// be used, `problem` (when given) names it and says why; otherwise it is emptied.
std::optional<SoundConfiguration> readSoundConfiguration(dos::FileSystem& files,
                                                         std::string* problem = nullptr);

// The set-up a kit installs its driver from: nullopt with `refusal` set to the kit's result when
// there is none to use (no usable "DIG.INI": noConfiguration; no sound chosen: driverFailed). A
// "DIG.INI" that is there but unusable is named, with the reason, on standard error.
std::optional<SoundConfiguration> configurationToInstall(dos::FileSystem& files, int& refusal);

}  // namespace platform::sound
