// vrama-replay: the game on the headless platform, driven by an input script, for tests and for
// checking a game without a window. Same engine, same rules; the clock is virtual, so a replay is
// exact and runs as fast as the machine allows.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/action_trace.h"
#include "engine/actions/sound_system.h"
#include "engine/actions/variables.h"
#include "engine/language/parse_context.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/startup.h"
#include "engine/script/script.h"
#include "engine/state/game.h"
#include "platform/captions/captions.h"
#include "platform/headless/frame_hash.h"
#include "platform/headless/headless_machine.h"
#include "platform/image/png_file.h"
#include "platform/large_stack.h"
#include "platform/sound/headless_sound_kit.h"
#include "platform/sound/wav_writer.h"
#include "tools/rcs/live_scripts.h"

namespace {

// "1,5,10-12" or "all".
bool parseFrameList(const std::string& text, std::set<std::uint64_t>& frames, bool& all) {
    // "all" sets the flag and leaves the set untouched. An empty list is valid and selects no
    // frames.
    all = text == "all";
    if (all || text.empty()) {
        return true;
    }
    std::size_t start = 0;
    // Using <= lets a trailing comma produce an empty last item, which stoull rejects: "1," fails,
    // while "1,5" passes.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        // When there is no comma, comma - start wraps and substr takes the rest of the text.
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        try {
            // stoull throws on an empty or non-numeric start, and the catch below turns that into
            // false.
            const std::uint64_t first = std::stoull(item.substr(0, dash));
            const std::uint64_t last =
                dash == std::string::npos ? first : std::stoull(item.substr(dash + 1));
            // Reversed ranges fail, and a range is limited to a million frames so one item cannot
            // fill the set without bound. "10-12" inserts 10, 11 and 12.
            if (last < first || last - first > 1'000'000) {
                return false;
            }
            for (std::uint64_t f = first; f <= last; ++f) {
                frames.insert(f);
            }
        } catch (const std::exception&) {
            return false;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return true;
}

// "%door,#t,%globalKey": variables and timers as scripts write them.
struct WatchedName {
    // True for an item that began with '#', which is looked up among the timers instead of the
    // variables.
    bool timer = false;
    engine::String name;
    // The item exactly as typed, sigil included, used in the output: "%door".
    std::string label;
};

bool parseWatchList(const std::string& text, std::vector<WatchedName>& watched) {
    std::size_t start = 0;
    // An empty list watches nothing and succeeds. An empty item between commas is shorter than 2
    // and fails, but a single trailing comma ends the loop and is accepted.
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string item = text.substr(start, comma - start);
        if (item.size() < 2 || (item[0] != '%' && item[0] != '#')) {
            return false;
        }
        // The name without its sigil is the one looked up; the label keeps it.
        watched.push_back({item[0] == '#', engine::String(item.c_str() + 1), item});
        start = comma + 1;
    }
    return true;
}

// " %door=5 #t=absent": a name without an entry in its table is absent, not 0.
std::string watchedValues(const engine::Game& game, const std::vector<WatchedName>& watched) {
    std::string text;
    for (const WatchedName& w : watched) {
        const auto value =
            w.timer ? engine::findTimer(game, w.name) : engine::findVariable(game, w.name);
        // Each name adds " LABEL=VALUE" with a leading space, so the result can be appended
        // straight to the state line.
        text += " " + w.label + "=" + (value ? std::to_string(*value) : std::string("absent"));
    }
    return text;
}

int runProgram(int argc, char* argv[]) {
    CLI::App app{
        "Runs a game headless from an input script, writing chosen frames and a line of "
        "state per frame."};
    std::string scriptPath;
    std::string frameList;
    std::string outDirectory = ".";
    std::string watchList;
    bool hashes = false;
    bool traceActions = false;
    bool author = false;
    bool showCaptions = false;
    std::string wavPath;
    std::vector<std::string> gameArguments;
    app.add_option("--script", scriptPath, "input script (see the README); none: Esc at once")
        ->check(CLI::ExistingFile);
    app.add_option("--frames", frameList, "frames to write as PNG: all, or a list like 1,5,10-12");
    app.add_option("--out", outDirectory, "directory for the PNG frames")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--hash", hashes, "print a hash of each presented frame");
    app.add_flag("--trace", traceActions,
                 "print a line for each action the scripts run (and each intro film they ask "
                 "for), with the number of frames presented before it");
    app.add_flag("--author", author,
                 "author mode: encode each script's newer NAME.txt into NAME.RCS before the game "
                 "reads it, print parse errors as FILE:LINE:COLUMN: message on standard error, "
                 "and after the state line of each frame --frames names a line per object of "
                 "the current script: region N ICON COL1-COL2 ROW1-ROW2 active|inactive");
    app.add_flag("--captions", showCaptions,
                 "print caption N TEXT for each line of a sound's caption file (NAME.CAP beside "
                 "NAME.RAW) when the sound starts, N the frames shown before it");
    app.add_option("--watch", watchList,
                   "variables (%name) and timers (#name) to add to each frame's state line, "
                   "comma-separated");
    app.add_option(
        "--wav", wavPath,
        "write all the sound of the run (11025 Hz mono, virtual clock) to this WAV file");
    app.add_option("game", gameArguments, "GAME DATADIR INSTALLDIR, as for vrama")
        ->expected(3)
        ->required();
    // Returns from runProgram, with CLI11's status, on a bad option or --help.
    CLI11_PARSE(app, argc, argv);

    std::set<std::uint64_t> frames;
    bool allFrames = false;
    if (!parseFrameList(frameList, frames, allFrames)) {
        std::fprintf(stderr, "vrama-replay: bad frame list \"%s\"\n", frameList.c_str());
        // Status 2 stands for every problem found before the game starts: options, drive table,
        // script and WAV file.
        return 2;
    }
    std::vector<WatchedName> watched;
    if (!parseWatchList(watchList, watched)) {
        std::fprintf(stderr,
                     "vrama-replay: bad watch list \"%s\": names begin with %% (a variable) or "
                     "# (a timer)\n",
                     watchList.c_str());
        return 2;
    }

    std::string error;
    auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "vrama-replay: %s\n", error.c_str());
        return 2;
    }
    platform::TerminalConsole console;
    // The drive table moves into the machine; drives is not used after this.
    platform::HeadlessMachine machine(std::move(*drives), console);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(machine.files);
        !notice.empty()) {
        std::fprintf(stderr, "vrama-replay: %s\n", notice.c_str());
    }
    // Without --script no script is loaded at all.
    if (!scriptPath.empty() && !machine.loadScript(scriptPath, error)) {
        std::fprintf(stderr, "vrama-replay: %s: %s\n", scriptPath.c_str(), error.c_str());
        return 2;
    }

    // Sound is played silently against the virtual clock; --wav keeps what was mixed.
    platform::sound::HeadlessSoundKit sound(machine.clock, machine.files);
    platform::sound::WavWriter wav;
    if (!wavPath.empty()) {
        if (!wav.open(wavPath, platform::sound::HeadlessSoundKit::kMixRate, error)) {
            std::fprintf(stderr, "vrama-replay: %s\n", error.c_str());
            return 2;
        }
        // Every block the kit mixes is written straight into the WAV file.
        sound.setSink(
            [&](const std::int16_t* frames, std::size_t count) { wav.write(frames, count); });
    }
    // The context's sound points at this local kit. It is reset to null after the run, before the
    // kit goes out of scope.
    platform::context().sound = &sound;

    bool writeFailed = false;
    // Runs for every presented frame. The hash line is printed for each one, while a PNG is
    // written only for the frames --frames chose.
    machine.display.setObserver([&](const platform::Vga& vga, std::uint64_t frame) {
        if (hashes) {
            std::printf("hash %llu %s\n", static_cast<unsigned long long>(frame),
                        platform::frameHashText(vga).c_str());
        }
        if (!allFrames && frames.count(frame) == 0) {
            return;
        }
        platform::image::RgbPicture picture{platform::kScreenWidth, platform::kScreenHeight, {}};
        // Three bytes per pixel, RGB with no alpha.
        picture.rgb.resize(std::size_t{platform::kScreenWidth} * platform::kScreenHeight * 3);
        platform::renderRgb(vga, picture.rgb.data());
        char name[32];
        // The frame number is padded to five digits: frame 12 becomes frame00012.png. Larger
        // numbers widen the name.
        std::snprintf(name, sizeof name, "frame%05llu.png", static_cast<unsigned long long>(frame));
        std::string pngError;
        if (!platform::image::writePng((std::filesystem::path(outDirectory) / name).string(),
                                       picture, pngError)) {
            std::fprintf(stderr, "vrama-replay: %s\n", pngError.c_str());
            // A failed PNG does not stop the replay. It only turns the exit status into 3 at the
            // end.
            writeFailed = true;
        }
    });
    // The state line is numbered with the display's count of presented frames. It is flushed at
    // once, so a reader on a pipe sees each line as the frame happens.
    engine::setFrameObserver([&](const engine::Game& game) {
        std::printf("frame %llu position %s bearing %u row %u verb %s%s\n",
                    static_cast<unsigned long long>(machine.display.frames()), game.position.text(),
                    game.cursor.bearing, game.cursor.y, game.verb.text(),
                    watchedValues(game, watched).c_str());
        std::fflush(stdout);
    });

    if (traceActions) {
        // The number printed is the count of frames presented before the action ran.
        engine::setActionObserver([&](const char* keyword, const engine::String& argument) {
            std::printf("action %llu %s %s\n",
                        static_cast<unsigned long long>(machine.display.frames()), keyword,
                        argument.text());
        });
    }

    if (showCaptions) {
        engine::setSoundStartObserver([&](const engine::String& path) {
            platform::captions::Caption caption;
            // A sound whose caption file cannot be loaded prints nothing.
            if (!platform::captions::loadCaption(machine.files, path.view(), caption)) {
                return;
            }
            for (const std::string& line : caption.lines) {
                std::printf("caption %llu %s\n",
                            static_cast<unsigned long long>(machine.display.frames()),
                            line.c_str());
            }
            std::fflush(stdout);
        });
    }

    // The objects as an author's overlay would show them, for the frames that are written.
    std::unique_ptr<rcs::LiveScripts> liveScripts;
    if (author) {
        // Parse errors from re-encoded scripts go to standard error, under the name vrama-replay.
        liveScripts = std::make_unique<rcs::LiveScripts>(machine.files, std::cerr, "vrama-replay");
        engine::setScriptLoadObserver(liveScripts.get());
        // Region lines are printed only for the frames --frames chose, numbered from 1 on each
        // call in the order the engine lists the objects.
        engine::setObjectsObserver(
            [&](const engine::Game&, const std::vector<engine::ObjectFacts>& objects) {
                const std::uint64_t frame = machine.display.frames();
                if (!allFrames && frames.count(frame) == 0) {
                    return;
                }
                int number = 0;
                for (const engine::ObjectFacts& object : objects) {
                    std::printf("region %d %s %u-%u %u-%u %s\n", ++number, object.icon.text(),
                                object.region.x1, object.region.x2, object.region.y1,
                                object.region.y2, object.active ? "active" : "inactive");
                }
                std::fflush(stdout);
            });
    }

    // A game that goes from scene to scene without showing a frame reads no input, so no input
    // script can end it: it would run, and print, until killed.
    bool stalled = false;
    // Returning true ends the game once the limit is reached. The stalled flag then makes the exit
    // status 4.
    engine::setFramelessSceneObserver([&](std::uint64_t scenesInARow) {
        if (scenesInARow < platform::kReplayFramelessSceneLimit) {
            return false;
        }
        std::fprintf(stderr,
                     "vrama-replay: %llu scenes in a row showed no frame; the game was ended\n",
                     static_cast<unsigned long long>(scenesInARow));
        stalled = true;
        return true;
    });

    // The engine receives "vrama" as its program name, followed by the three game arguments. The
    // c_str pointers stay valid because gameArguments lives until runProgram returns.
    std::vector<const char*> engineArguments = {"vrama"};
    for (const std::string& argument : gameArguments) {
        engineArguments.push_back(argument.c_str());
    }
    const int status = engine::vramaMain(static_cast<int>(engineArguments.size()),
                                         engineArguments.data(), [] { return true; });
    // Each observer captures this function's locals by reference, so all of them are cleared as
    // soon as the engine returns.
    engine::setFrameObserver({});
    engine::setFramelessSceneObserver({});
    engine::setActionObserver({});
    engine::setObjectsObserver({});
    engine::setSoundStartObserver({});
    engine::setScriptLoadObserver(nullptr);
    // The order here: engine sound ends, the kit catches up, the context lets go of the kit, and
    // only then is the WAV file finished.
    engine::endSoundSystem();
    sound.catchUp();
    platform::context().sound = nullptr;
    if (!wavPath.empty() && !wav.finish(error)) {
        std::fprintf(stderr, "vrama-replay: %s\n", error.c_str());
        writeFailed = true;
    }
    // The mode is printed as two hex digits. The frame count is the number of frames the display
    // presented.
    std::printf("end status %d mode %02x frames %llu\n", status, machine.vga.mode(),
                static_cast<unsigned long long>(machine.display.frames()));
    // Exit status precedence: 4 for a stall, then 3 for a failed PNG or WAV, then the game's own
    // status.
    return stalled ? 4 : writeFailed ? 3 : status;
}

}  // namespace

// The whole game runs on a thread with room for the deepest script the parser accepts.
int main(int argc, char* argv[]) {
    return platform::runWithStack(
        engine::kScriptStackBytes, [&] { return runProgram(argc, argv); }, "vrama-replay", 2);
}
