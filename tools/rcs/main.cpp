// rcs: the script tool. Turns script text into the stored form the engine reads and back, and
// checks scripts with the engine's own parser and against a game's files.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/parse_context.h"
#include "platform/large_stack.h"
#include "tools/rcs/script_check.h"
#include "tools/rcs/transcode.h"

namespace {

constexpr int kFailed = 2;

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
    app.require_subcommand(1);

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
    CLI::App* check = app.add_subcommand(
        "check",
        "parse scripts (stored or plain text) and print each one's first parse error as the "
        "engine does; with --data and --install, also list the files they name that are missing");
    check->add_option("FILE", scripts, "script files")->required();
    CLI::Option* data = check->add_option("--data", dataDirectory, "the game's data directory")
                            ->check(CLI::ExistingDirectory);
    CLI::Option* install =
        check->add_option("--install", installDirectory, "the game's installation directory")
            ->check(CLI::ExistingDirectory);
    data->needs(install);
    install->needs(data);

    CLI11_PARSE(app, argc, argv);

    std::string error;
    if (encode->parsed()) {
        return report(rcs::encodeFile(input, output, force, error), error);
    }
    if (decode->parsed()) {
        return report(rcs::decodeFile(input, output, force, error), error);
    }
    std::optional<rcs::GameDirectories> game;
    if (!dataDirectory.empty()) {
        game = rcs::GameDirectories{std::filesystem::absolute(dataDirectory).string(),
                                    std::filesystem::absolute(installDirectory).string()};
    }
    return rcs::checkScripts(scripts, game, std::cout, std::cerr);
}

}  // namespace

// Checking parses every script on a thread with room for the deepest one the parser accepts.
int main(int argc, char* argv[]) {
    return platform::runWithStack(
        engine::kScriptStackBytes, [&] { return runProgram(argc, argv); }, "rcs", kFailed);
}
