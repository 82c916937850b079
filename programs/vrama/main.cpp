// vrama GAME DATADIR INSTALLDIR: the game, in a window.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/actions/film/film_player.h"
#include "engine/actions/sound_system.h"
#include "engine/language/parse_context.h"
#include "engine/loop/input.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/startup.h"
#include "engine/script/script.h"
#include "engine/state/game.h"
#include "platform/captions/captions.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "platform/dos/program_location.h"
#include "platform/headless/frame_hash.h"
#include "platform/headless/input_recorder.h"
#include "platform/input/keyboard_buffer.h"
#include "platform/input/mouse_driver.h"
#include "platform/large_stack.h"
#include "platform/missing_file_reporter.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sound/sdl_sound_kit.h"
#include "platform/video/vga.h"
#include "tools/rcs/live_scripts.h"

namespace {

// Everything the game needs from the host once it is known to be started properly.
struct WindowPlatform {
    std::unique_ptr<platform::dos::FileSystem> files;
    std::unique_ptr<platform::sdl::SdlScreen> screen;
    std::unique_ptr<platform::Vga> vga;
    platform::KeyboardBuffer keyboard;
    platform::MouseDriver mouse;
    std::unique_ptr<platform::sound::SdlSoundKit> sound;
    std::unique_ptr<platform::MissingFileReporter> missingFiles;
    std::ofstream recording;
    std::unique_ptr<platform::InputRecorder> recorder;
    std::ofstream frameHashes;
    std::unique_ptr<rcs::LiveScripts> liveScripts;
    std::uint64_t problemsShown = 0;
};

// Author mode: scripts encoded from their text when it is newer, their parse errors on the
// terminal and over the picture, F5 to start the position again and F2 for the objects' regions.
// All of it is the window's: the game's own frames stay as they are.
void startAuthorMode(WindowPlatform& parts) {
    parts.screen->enableAuthorMode();
    parts.liveScripts = std::make_unique<rcs::LiveScripts>(*parts.files, std::cerr, "vrama");
    engine::setScriptLoadObserver(parts.liveScripts.get());
    engine::setRestartRequest([&parts] { return parts.screen->takeRestartRequest(); });
    engine::setObjectsObserver(
        [&parts](const engine::Game& game, const std::vector<engine::ObjectFacts>& objects) {
            platform::sdl::OverlayFacts facts;
            facts.bearing = game.cursor.bearing;
            facts.row = game.cursor.y;
            for (const engine::ObjectFacts& object : objects) {
                facts.regions.push_back({object.region.x1, object.region.x2, object.region.y1,
                                         object.region.y2, std::string(object.icon.view()),
                                         object.active});
            }
            parts.screen->authorOverlay()->setFacts(std::move(facts));
            if (parts.liveScripts->revision() != parts.problemsShown) {
                parts.problemsShown = parts.liveScripts->revision();
                parts.screen->showProblem(parts.liveScripts->standingProblem());
            }
        });
}

// The host path of a file in the installation directory, through the DOS file layer.
std::string installedFile(platform::dos::FileSystem& files, const std::string& installDirectory,
                          const char* name) {
    std::string host;
    const std::string dosPath = name[0] == '\0' ? installDirectory : installDirectory + "\\" + name;
    if (files.hostPath(dosPath, host) != platform::dos::Error::none) {
        return {};
    }
    return host;
}

// Whether `directory` (a DOS path) leads to a directory, on the host or on a disc image; if not,
// why. A drive's root has no entry of its own: a search in it tells.
bool isDirectory(platform::dos::FileSystem& files, const std::string& directory, std::string& why) {
    namespace dos = platform::dos;
    if (std::uint8_t attributes = 0;
        files.getAttributes(directory, attributes) == dos::Error::none) {
        why = "is not a directory";
        return (attributes & dos::attribute::directory) != 0;
    }
    dos::FindData found;
    const dos::Error searched =
        files.findFirst(directory + "\\*.*", dos::attribute::directory, found);
    why = "does not exist";
    return searched == dos::Error::none || searched == dos::Error::fileNotFound;
}

// The game never looks at its two directories, and a file it cannot open never shows on its
// screen: a mistyped directory would give nothing but a black window. The terminal says so
// before the window opens; the game then starts as it always does.
void warnAboutDirectories(platform::dos::FileSystem& files, const std::string& dataDirectory,
                          const std::string& installDirectory) {
    const struct {
        const char* what;
        const std::string& directory;
    } directories[] = {{"data", dataDirectory}, {"installation", installDirectory}};
    for (const auto& [what, directory] : directories) {
        std::string why;
        if (!isDirectory(files, directory, why)) {
            std::fprintf(stderr, "vrama: the %s directory \"%s\" %s\n", what, directory.c_str(),
                         why.c_str());
        }
    }
}

// Opens `name` (relative to the installation directory) for writing and gives its host path;
// on failure says why and gives "".
std::string openOutput(std::ofstream& file, const std::string& installHost, const std::string& name,
                       const char* what) {
    if (installHost.empty()) {
        std::fprintf(stderr, "vrama: no %s written: the installation directory is not there\n",
                     what);
        return {};
    }
    const std::filesystem::path path = std::filesystem::path(installHost) / name;
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "vrama: cannot write the %s \"%s\": %s\n", what, path.string().c_str(),
                     std::strerror(errno));
        return {};
    }
    return path.string();
}

// The settings' recording of the input and hashes of the frames, so that vrama-replay can play
// the game again and show that it did so exactly.
// vrama-replay beside this program when it is there (an installation's games/), else as the
// shell finds it.
std::string replayProgram() {
    const std::string directory = platform::dos::executableDirectory();
    std::error_code error;
    if (!directory.empty() &&
        std::filesystem::is_regular_file(directory + "/vrama-replay", error)) {
        return directory + "/vrama-replay";
    }
    return "vrama-replay";
}

void startRecording(WindowPlatform& platformParts, const platform::sdl::WindowSettings& settings,
                    const std::string& installHost, char* gameArguments[]) {
    const std::string recording =
        settings.record.empty()
            ? std::string()
            : openOutput(platformParts.recording, installHost, settings.record, "recording");
    if (!recording.empty()) {
        platformParts.recorder = std::make_unique<platform::InputRecorder>(platformParts.recording);
        std::error_code error;
        const platform::ReplaySetup replay{replayProgram(),
                                           std::filesystem::current_path(error).string(),
                                           platformParts.files->drives().source(),
                                           std::filesystem::absolute(recording, error).string(),
                                           {gameArguments[0], gameArguments[1], gameArguments[2]}};
        platformParts.recorder->comment(
            "input of a game played in vrama's window: replay it, from any directory, with");
        platformParts.recorder->comment(platform::replayCommand(replay));
        platformParts.screen->setRecorder(platformParts.recorder.get());
    }
    if (!settings.frameHashes.empty() &&
        !openOutput(platformParts.frameHashes, installHost, settings.frameHashes, "frame hashes")
             .empty()) {
        std::ofstream& out = platformParts.frameHashes;
        platformParts.screen->setFrameObserver([&out](const platform::Vga& vga,
                                                      std::uint64_t frame) {
            out << "hash " << frame << ' ' << platform::frameHashText(vga) << '\n' << std::flush;
        });
    }
}

// What each sound says, over the picture: by default only while nothing is heard (sound off in
// the set-up, or no device opened), which the sound kit knows once the game has asked for sound.
void startCaptions(WindowPlatform& parts) {
    engine::setSoundStartObserver([&parts](const engine::String& path) {
        platform::captions::Caption caption;
        if (!parts.screen || !platform::captions::loadCaption(*parts.files, path.view(), caption)) {
            return;
        }
        parts.screen->captions().setDefault(parts.sound->outputRate() == 0);
        parts.screen->showCaption(caption);
    });
}

bool startWindowPlatform(WindowPlatform& platformParts, char* gameArguments[], bool author) {
    const char* dataDirectory = gameArguments[1];
    const char* installDirectory = gameArguments[2];
    std::string error;
    auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "vrama: %s\n", error.c_str());
        return false;
    }
    platformParts.files = std::make_unique<platform::dos::FileSystem>(*drives);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(*platformParts.files);
        !notice.empty()) {
        std::fprintf(stderr, "vrama: %s\n", notice.c_str());
    }
    // The device opens when the game first asks for sound, from "DIG.INI".
    platformParts.sound = std::make_unique<platform::sound::SdlSoundKit>(*platformParts.files);
    warnAboutDirectories(*platformParts.files, dataDirectory, installDirectory);

    std::string why;
    if (!platform::sdl::SdlScreen::displayAvailable(why)) {
        std::fprintf(stderr,
                     "vrama: the game needs a display for its window (%s).\n"
                     "To run a game without one, use vrama-replay.\n",
                     why.c_str());
        return false;
    }
    std::vector<std::string> warnings;
    const std::string settingsPath =
        installedFile(*platformParts.files, installDirectory, platform::sdl::kSettingsFileName);
    const auto settings = settingsPath.empty()
                              ? platform::sdl::WindowSettings{}
                              : platform::sdl::WindowSettings::load(settingsPath, warnings);
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "vrama: %s\n", warning.c_str());
    }
    try {
        platformParts.screen = std::make_unique<platform::sdl::SdlScreen>(
            settings, installedFile(*platformParts.files, installDirectory, ""));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vrama: cannot open the game's window: %s\n", failure.what());
        return false;
    }
    startRecording(platformParts, settings,
                   installedFile(*platformParts.files, installDirectory, ""), gameArguments);
    if (author || settings.author) {
        startAuthorMode(platformParts);
    }
    startCaptions(platformParts);
    platform::sdl::SdlScreen& screen = *platformParts.screen;
    platform::sound::SdlSoundKit& sound = *platformParts.sound;
    screen.setVolumeListener([&sound](int level) { sound.setLevel(level); });
    engine::setPauseObserver([&screen](bool paused) { screen.setPaused(paused); });
    // The films play to their end whatever key is pressed, but a closed window ends them at once.
    engine::setFilmStopRequest([&screen] { return screen.windowClosed(); });
    platformParts.vga = std::make_unique<platform::Vga>(*platformParts.screen);
    platformParts.keyboard.connect(platformParts.screen.get(), &platformParts.mouse);
    platformParts.mouse.connect(platformParts.screen.get(), &platformParts.keyboard);

    platform::Context& services = platform::context();
    services.files = platformParts.files.get();
    services.vga = platformParts.vga.get();
    services.keyboard = &platformParts.keyboard;
    services.mouse = &platformParts.mouse;
    services.sound = platformParts.sound.get();
    if (settings.logMissing) {
        platformParts.missingFiles =
            std::make_unique<platform::MissingFileReporter>(std::cerr, "vrama: ");
        services.missingFiles = platformParts.missingFiles.get();
    }
    return true;
}

int runProgram(int argc, char* argv[]) {
    platform::TerminalConsole console;
    platform::RealClock clock;
    platform::context().console = &console;
    platform::context().clock = &clock;
    WindowPlatform parts;
    // `--author` before the game's three arguments; the game itself never sees it.
    const bool author = argc > 1 && std::strcmp(argv[1], "--author") == 0;
    if (author) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }

    // Scenes that end before they show a frame read no input; the window is asked between them,
    // or its close button and Esc would do nothing while a game goes round such scenes.
    engine::setFramelessSceneObserver(
        [&parts](std::uint64_t) { return parts.screen && parts.screen->leaveRequested(); });
    const int status =
        engine::vramaMain(argc, argv, [&] { return startWindowPlatform(parts, argv + 1, author); });
    engine::setFramelessSceneObserver({});
    engine::setSoundStartObserver({});
    engine::setPauseObserver({});
    engine::setFilmStopRequest({});
    engine::setScriptLoadObserver(nullptr);
    engine::setObjectsObserver({});
    engine::setRestartRequest({});
    if (parts.recorder) {
        parts.recorder->end(parts.screen->frames());
        if (parts.recorder->failed()) {
            std::fprintf(stderr, "vrama: the recording could not be written in full\n");
        }
    }
    engine::endSoundSystem();
    platform::context() = {};
    return status;
}

}  // namespace

// The whole game runs on a thread with room for the deepest script the parser accepts.
int main(int argc, char* argv[]) {
    return platform::runWithStack(
        engine::kScriptStackBytes, [&] { return runProgram(argc, argv); }, "vrama", 23);
}
