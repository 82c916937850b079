// setsound: chooses how the game plays its sound and writes "DIG.INI" in the current directory.
// On a terminal it lists the choices and asks; otherwise, or with a choice given as arguments, it
// writes without waiting for input.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sound/sdl_sound_kit.h"
#include "platform/sound/sound_configuration.h"
#include "tools/setsound/set_up_file.h"

namespace {

using platform::sound::SoundConfiguration;

// One menu entry: the label that is printed and the configuration that is written when it is
// picked; main also fills one directly from --driver and --device.
struct Choice {
    std::string label;
    SoundConfiguration configuration;
};

std::vector<Choice> choices() {
    // The default, a value-initialised configuration, must stay first: the "(default)" mark, an
    // empty answer and non-terminal runs all take front().
    std::vector<Choice> list = {{"the system's default output device", {}}};
    for (const std::string& device : platform::sound::sdlOutputDevices()) {
        list.push_back(
            {"output device \"" + device + "\"", {SoundConfiguration::Driver::sdl, device}});
    }
    // No sound always comes last, so with two SDL devices the menu reads 1 default, 2 and 3 the
    // devices, 4 no sound.
    list.push_back({"no sound", {SoundConfiguration::Driver::none, ""}});
    return list;
}

void printChoices(const std::vector<Choice>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Shown 1-based as i + 1; ask maps an answer back with number - 1.
        std::printf("  %zu. %s%s\n", i + 1, list[i].label.c_str(), i == 0 ? " (default)" : "");
    }
}

// Asks until the answer is a choice's number; an empty answer or the end of input takes the
// default.
const Choice& ask(const std::vector<Choice>& list) {
    std::printf("Sound set-up: how should the game play its sound?\n");
    printChoices(list);
    for (;;) {
        std::printf("Choice [1]: ");
        std::fflush(stdout);
        std::string line;
        if (!std::getline(std::cin, line) || line.empty()) {
            return list.front();
        }
        try {
            std::size_t used = 0;
            // stoul skips leading blanks and throws on no digits or overflow; `used` rejects
            // trailing text such as "2x", and "-1" wraps to a huge value that the range check
            // refuses.
            const unsigned long number = std::stoul(line, &used);
            if (used == line.size() && number >= 1 && number <= list.size()) {
                return list[number - 1];
            }
        } catch (const std::exception&) {
        }
        std::printf("Please type a number from 1 to %zu.\n", list.size());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    CLI::App app{
        "Chooses how the game plays its sound and writes DIG.INI in the current "
        "directory. On a terminal it asks; otherwise it writes the default choice."};
    bool list = false;
    std::string driver;
    std::string device;
    app.add_flag("--list", list, "print the choices and write nothing");
    app.add_option("--driver", driver, "sdl or none, without asking")
        ->check(CLI::IsMember({"sdl", "none"}));
    app.add_option("--device", device, "the SDL2 output device, without asking (implies sdl)");
    CLI11_PARSE(app, argc, argv);

    if (list) {
        printChoices(choices());
        return 0;
    }
    Choice chosen;
    // Either option skips the menu; --device alone means sdl, and --driver none drops any --device
    // given with it.
    if (!driver.empty() || !device.empty()) {
        chosen.configuration.driver =
            driver == "none" ? SoundConfiguration::Driver::none : SoundConfiguration::Driver::sdl;
        chosen.configuration.device =
            chosen.configuration.driver == SoundConfiguration::Driver::sdl ? device : "";
        // Worded like the labels in choices(), so the closing message reads the same whichever way
        // the choice was made.
        chosen.label = driver == "none" ? "no sound"
                       : device.empty() ? "the system's default output device"
                                        : "output device \"" + device + "\"";
    } else if (::isatty(STDIN_FILENO) != 0) {
        // Only an interactive stdin gets the menu; piped or redirected input takes the default
        // below, so the program never waits.
        chosen = ask(choices());
    } else {
        chosen = choices().front();
    }

    // Only the configuration is written; the label serves the messages.
    const std::string text = platform::sound::formatSoundConfiguration(chosen.configuration);
    std::error_code noDirectory;
    // If the current directory cannot be found, "." is used, so the write still has a path to try.
    std::string directory = std::filesystem::current_path(noDirectory).string();
    if (noDirectory) {
        directory = ".";
    }
    std::string error;
    // The only failing exit after parsing; a failed device check below still returns 0.
    if (!setsound::writeSetUpFile(directory, platform::sound::kConfigurationFileName, text,
                                  error)) {
        std::fprintf(stderr, "setsound: %s; no %s written\n", error.c_str(),
                     platform::sound::kConfigurationFileName);
        return 1;
    }
    std::printf("Sound: %s. Written to %s.\n", chosen.label.c_str(),
                platform::sound::kConfigurationFileName);
    // Flushed so the success line is printed before any message the device check writes to stderr.
    std::fflush(stdout);
    // Tried now, so that a machine without a working device hears of it here rather than from a
    // silent game.
    if (chosen.configuration.driver == SoundConfiguration::Driver::sdl) {
        bool silent = false;
        // An empty result means no problem was found; when `silent` is set, the message adds that
        // the game will run silently.
        const std::string failure = platform::sound::checkSdlOutput(chosen.configuration, silent);
        if (!failure.empty()) {
            std::fprintf(stderr, "setsound: %s%s\n", failure.c_str(),
                         silent ? "; the game will run silently" : "");
        }
    }
    // The file has been written by this point, so a failing device is reported only as a warning.
    return 0;
}
