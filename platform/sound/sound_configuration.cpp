/*
 * Reads, checks and writes the "DIG.INI" set-up. parseSoundConfiguration turns text into a
 * SoundConfiguration and stops at the first bad line. readSoundConfiguration loads the file
 * through the DOS file layer, feeds it to the parser and turns any failure into a message.
 * configurationToInstall maps that outcome to the kit's install results.
 */
#include "platform/sound/sound_configuration.h"

#include <vector>

#include "platform/console/console.h"
#include "platform/dos/file_system.h"
#include "platform/sound/sound_kit.h"

namespace platform::sound {

namespace {

// A set-up file is a few lines, though an author may leave long comments in it; a file larger than
// this is not a set-up at all, and reading it whole would only cost memory.
constexpr std::uint32_t kLargestFile = 1024 * 1024;

// Strips spaces, tabs and carriage returns from both ends, so a file saved with CRLF endings
// parses the same way; a line holding only such characters comes back empty.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<SoundConfiguration> parseSoundConfiguration(std::string_view text,
                                                          std::string& error) {
    SoundConfiguration configuration;
    bool driverNamed = false;
    int lineNumber = 0;
    // Blank and comment lines count toward lineNumber too, so messages name the line as an editor
    // shows it; a final newline leaves text empty and adds no line.
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Comments take whole lines, so that a device name may hold any character.
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        // Only the first "=" splits the line, so "device = a=b" gives the value "a=b"; an empty
        // key such as "= sdl" falls to the unknown-key error.
        const auto equals = line.find('=');
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : trim(line.substr(equals + 1));
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (equals == std::string_view::npos) {
            error = where + "expected key = value";
            return std::nullopt;
        }
        // A key given twice keeps its last value; driverNamed only records that some driver line
        // was seen.
        if (key == "driver") {
            if (value == "sdl") {
                configuration.driver = SoundConfiguration::Driver::sdl;
            } else if (value == "none") {
                configuration.driver = SoundConfiguration::Driver::none;
            } else {
                error = where + "unknown driver '" + std::string(value) + "' (sdl or none)";
                return std::nullopt;
            }
            driverNamed = true;
        } else if (key == "device") {
            configuration.device = std::string(value);
        } else {
            error = where + "unknown key '" + std::string(key) + "'";
            return std::nullopt;
        }
    }
    if (!driverNamed) {
        error = "no driver named";
        return std::nullopt;
    }
    return configuration;
}

std::string formatSoundConfiguration(const SoundConfiguration& configuration) {
    std::string text = "; Sound set-up of the game, written by setsound.\n";
    text += configuration.driver == SoundConfiguration::Driver::none ? "driver = none\n"
                                                                     : "driver = sdl\n";
    // The device line is written only for sdl, so a none set-up read back has an empty device
    // whatever it held.
    if (configuration.driver == SoundConfiguration::Driver::sdl) {
        text += "device = " + configuration.device + "\n";
    }
    return text;
}

std::optional<SoundConfiguration> readSoundConfiguration(dos::FileSystem& files,
                                                         std::string* problem) {
    if (problem != nullptr) {
        problem->clear();
    }
    dos::Handle handle = -1;
    // A file that does not open gives nullopt with problem left empty, which callers take as a
    // missing file.
    if (files.open(kConfigurationFileName, dos::OpenMode::read, handle) != dos::Error::none) {
        return std::nullopt;
    }
    std::string name;
    // The full path only makes messages clearer; when it cannot be had the bare name is used.
    if (files.fullPath(kConfigurationFileName, name) != dos::Error::none) {
        name = kConfigurationFileName;
    }
    std::string why;
    std::uint32_t length = 0;
    std::vector<char> bytes;
    std::uint32_t got = 0;
    if (files.length(handle, length) != dos::Error::none) {
        why = name + ": cannot be read";
    } else if (length > kLargestFile) {
        why = name + ": " + std::to_string(length) +
              " bytes, too large for a sound set-up (at most " + std::to_string(kLargestFile) + ")";
    } else {
        bytes.resize(length);
        // A short read counts as a failure, so a partly read file is never parsed.
        if (files.read(handle, bytes.data(), length, got) != dos::Error::none || got != length) {
            why = name + ": cannot be read";
        }
    }
    files.close(handle);
    std::optional<SoundConfiguration> configuration;
    if (why.empty()) {
        std::string error;
        configuration =
            parseSoundConfiguration(std::string_view(bytes.data(), bytes.size()), error);
        if (!configuration) {
            why = name + ": " + error;
        }
    }
    if (problem != nullptr) {
        *problem = why;
    }
    return configuration;
}

std::optional<SoundConfiguration> configurationToInstall(dos::FileSystem& files, int& refusal) {
    std::string problem;
    auto configuration = readSoundConfiguration(files, &problem);
    if (!configuration) {
        // A missing file speaks for itself through the game's own message; a file that is there
        // but unusable would leave the person at the terminal wondering what setsound should mend.
        if (!problem.empty()) {
            reportProblem("vrama: " + problem);
        }
        refusal = install::noConfiguration;
    } else if (configuration->driver == SoundConfiguration::Driver::none) {
        // A file that chose no sound parses fine but is still refused; refusal keeps the caller's
        // value only when an sdl set-up comes back.
        refusal = install::driverFailed;
        return std::nullopt;
    }
    return configuration;
}

}  // namespace platform::sound
