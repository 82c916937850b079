// rcs: the script tool. Turns script text into the stored form the engine reads and back, and
// checks scripts with the engine's own parser and against a game's files.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/language/parse_context.h"
#include "platform/large_stack.h"
#include "tools/rcs/script_check.h"
#include "tools/rcs/transcode.h"

namespace {

// Exit status for a failed encode or decode and for unusable arguments; the outcomes of check come
// from checkScripts.
constexpr int kFailed = 2;

// Turns a command's success and its message into the process exit status, printing the message on
// failure.
int report(bool ok, const std::string& error) {
    if (!ok) {
        std::cerr << "rcs: " << error << "\n";
        return kFailed;
    }
    return 0;
}

int runProgram(int argc, char* argv[]) {
    CLI::App app{
        "Script tool: stores script text as the engine reads it, turns it back into "
        "text, and checks scripts."};
    // Exactly one of the three subcommands must be given.
    app.require_subcommand(1);

    // Shared by encode and decode; only one subcommand is ever parsed, so they never hold two
    // commands' values at once.
    std::string input;
    std::string output;
    bool force = false;
    CLI::App* encode = app.add_subcommand("encode", "plain script text to a stored script file");
    encode->add_option("IN", input, "plain text script")->required();
    encode->add_option("OUT", output, "stored script file to write (.RCS)")->required();
    encode->add_flag("--force", force, "encode even input that is a stored script already");

    CLI::App* decode = app.add_subcommand("decode", "stored script file to plain text");
    decode->add_option("IN", input, "stored script file (.RCS)")->required();
    decode->add_option("OUT", output, "plain text file to write")->required();
    decode->add_flag("--force", force, "decode even input that is plain text");

    std::vector<std::string> scripts;
    std::string dataDirectory;
    std::string installDirectory;
    std::string gameName;
    CLI::App* check = app.add_subcommand(
        "check",
        "parse scripts (stored or plain text) and name each one's first parse error; with --data "
        "and --install, also every file they name that is missing or that the game cannot show; "
        "with --game too, walk the game from its start position. One line per problem, "
        "FILE:LINE:COLUMN: message; exit status 1 when there is any");
    check->add_option("FILE", scripts, "script files (none needed with --game)");
    CLI::Option* data = check->add_option("--data", dataDirectory, "the game's data directory")
                            ->check(CLI::ExistingDirectory);
    CLI::Option* install =
        check->add_option("--install", installDirectory, "the game's installation directory")
            ->check(CLI::ExistingDirectory);
    CLI::Option* game = check->add_option(
        "--game", gameName,
        "the game's name: check every script the game reaches from its start position through "
        "journey and position, and name the installed scripts nothing reaches");
    // --data and --install go together or not at all, and --game needs both, since a walk looks up
    // scripts through the mounted drives.
    data->needs(install);
    install->needs(data);
    game->needs(data);

    // Returns from runProgram with CLI11's status on a parse error or on --help, before any
    // command runs.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    if (encode->parsed()) {
        return report(rcs::encodeFile(input, output, force, error), error);
    }
    if (decode->parsed()) {
        return report(rcs::decodeFile(input, output, force, error), error);
    }
    // Reaching here means check was chosen, as exactly one subcommand is required and the other
    // two have already returned.
    if (scripts.empty() && gameName.empty()) {
        std::cerr << "rcs: check needs script files, or --game with --data and --install\n";
        return kFailed;
    }
    std::optional<rcs::GameDirectories> directories;
    if (!dataDirectory.empty()) {
        // Made absolute now, so the drives are mounted on fixed directories and the host paths
        // printed in problems are absolute.
        directories = rcs::GameDirectories{std::filesystem::absolute(dataDirectory).string(),
                                           std::filesystem::absolute(installDirectory).string(),
                                           std::nullopt};
        if (!gameName.empty()) {
            // The name is set only with --game; without it the name stays empty and checkScripts
            // does no walk.
            directories->name = gameName;
        }
    }
    // Script paths stay as given, and the same absolute-path rule is not applied to them.
    return rcs::checkScripts(scripts, directories, std::cout, std::cerr);
}

}  // namespace

// Checking parses every script on a thread with room for the deepest one the parser accepts.
int main(int argc, char* argv[]) {
    return platform::runWithStack(
        engine::kScriptStackBytes, [&] { return runProgram(argc, argv); }, "rcs", kFailed);
}
