#include "tools/rcs/script_check.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <utility>

#include "engine/script/parse_context.h"
#include "engine/script/script.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "tools/rcs/game_files.h"
#include "tools/rcs/host_files.h"
#include "tools/rcs/script_form.h"

namespace rcs {

namespace {

struct CheckedScript {
    std::string path;
    std::string parseError;  // the engine's three lines, or empty
    engine::ResourceReferences resources;
};

// Parses with the engine's parser and keeps what it printed.
CheckedScript parse(const std::string& path, const std::string& bytes) {
    platform::CapturedConsole console;
    platform::Context services = platform::context();
    services.console = &console;
    platform::ContextScope scope(services);

    const auto encoding = detectForm(bytes) == ScriptForm::plain
                              ? engine::ParseContext::Encoding::plain
                              : engine::ParseContext::Encoding::scrambled;
    const std::unique_ptr<engine::Script> script = engine::parseScript(bytes, encoding);
    CheckedScript checked{path, console.text(), {}};
    script->collectResources(checked.resources);
    return checked;
}

std::set<std::string> savedGamesWritten(const std::vector<CheckedScript>& scripts) {
    std::set<std::string> names;
    for (const CheckedScript& script : scripts) {
        for (const engine::ResourceReference& reference : script.resources) {
            if (reference.kind == engine::ResourceKind::savedGameWritten) {
                names.emplace(reference.name.view());
            }
        }
    }
    return names;
}

// One line per missing file, each file once per script.
bool reportMissingFiles(const CheckedScript& script, GameFiles& files,
                        const std::set<std::string>& written, std::ostream& out) {
    std::set<std::string> reported;
    for (const engine::ResourceReference& reference : script.resources) {
        if (reference.kind == engine::ResourceKind::savedGame &&
            written.count(std::string(reference.name.view())) != 0) {
            continue;
        }
        for (const MissingFile& missing : files.missing(reference)) {
            if (reported.insert(missing.hostPath).second) {
                out << script.path << ": missing " << missing.what << " (" << missing.hostPath
                    << ")\n";
            }
        }
    }
    return !reported.empty();
}

}  // namespace

int checkScripts(const std::vector<std::string>& paths, const std::optional<GameDirectories>& game,
                 std::ostream& out, std::ostream& errors) {
    bool unreadable = false;
    std::vector<CheckedScript> scripts;
    for (const std::string& path : paths) {
        std::string bytes;
        std::string error;
        if (!readWholeFile(path, bytes, error)) {
            errors << "rcs: " << error << "\n";
            unreadable = true;
            continue;
        }
        if (bytes.size() > engine::kMaxScriptBytes) {
            errors << "rcs: " << path << " is too large to be a script\n";
            unreadable = true;
            continue;
        }
        scripts.push_back(parse(path, bytes));
    }

    bool problems = false;
    std::unique_ptr<GameFiles> files;
    if (game) {
        files = std::make_unique<GameFiles>(game->data, game->install);
    }
    const std::set<std::string> written = savedGamesWritten(scripts);
    for (const CheckedScript& script : scripts) {
        if (!script.parseError.empty()) {
            // A script with an error is only partly built: its names are not looked up.
            out << script.path << ":\n" << script.parseError;
            problems = true;
        } else if (files) {
            problems = reportMissingFiles(script, *files, written, out) || problems;
        }
    }
    out.flush();
    if (unreadable) {
        return kCheckUnreadable;
    }
    return problems ? kCheckFoundProblems : kCheckClean;
}

}  // namespace rcs
